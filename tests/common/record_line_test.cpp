/*
 * Tests for writing records as comma-separated lines ending in CR LF, for checking which texts a
 * record file can store, and for reading items back one at a time from such a file. Every writer
 * is measured against formatRecordLine: an append must add the formatted bytes after whatever the
 * buffer held, and a value that fails with Overflow must leave the buffer as it was.
 * RecordFileTest writes bytes to one data file and opens it, and reads go through readItem,
 * readNumberItem, ItemReader and BetsFileReader. The round-trip tests write a record, read it back
 * and write it again byte for byte. Errors are compared by number through errorOf, which gives 0
 * when nothing is thrown.
 */
#include "common/record_line.h"

#include <gtest/gtest.h>

#include "support/values.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "common/bets_reader.h"
#include "common/records.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

using platform::Files;
using test::errorOf;

// The one path every fixture test writes, opens and reads back; each case rewrites it from
// scratch.
const QString DataFile = QStringLiteral("C:\\Quintavel\\records");

// Short builders for expected values, so each case in the tables fits on one line.
FieldValue num(double d) { return FieldValue::number(d); }
FieldValue txt(const QString& t) { return FieldValue::text(t); }
FieldValue none() { return FieldValue::empty(); }


// Text is quoted, numbers are bare, an empty item is nothing between commas, and every line ends
// in CR LF. Singles are written to at most seven significant digits, so 2/3 gives 0.6666667.
TEST(FormatRecordLine, WritesItemsOfEachKind)
{
    using I = RecordItem;
    // Each case pairs the items with the exact bytes expected for them.
    struct Case { std::vector<RecordItem> items; QByteArray expected; };
    // The last two cases show the replacements: each double quote becomes an apostrophe, and each
    // CR or LF becomes one blank, so "a\r\nb\nc" gives a, two blanks, b, one blank, c. Texts are
    // written one byte per character, so the é in Café is the single byte E9.
    const std::vector<Case> cases = {
        {{I::textItem("ABC"), I::single(2.5f), I::empty(), I::numberItem(20000)}, "\"ABC\",2.5,,20000\r\n"},
        {{I::single(0.1f)}, "0.1\r\n"},  // never 0.100000001
        {{I::single(0.25f), I::numberItem(0.5), I::single(-0.75f)}, "0.25,0.5,-0.75\r\n"},
        {{I::single(2.0f / 3.0f), I::single(1234567.0f)}, "0.6666667,1234567\r\n"},
        {{I::single(12), I::single(3), I::single(1), I::single(2)}, "12,3,1,2\r\n"},
        {{I::textItem("SMITH, JOHN")}, "\"SMITH, JOHN\"\r\n"},
        {{I::textItem(QString()), I::empty()}, "\"\",\r\n"},
        {{I::empty(), I::empty(), I::empty()}, ",,\r\n"},
        {{I::textItem(QStringLiteral("Caf\u00e9"))}, "\"Caf\xe9\"\r\n"},
        {{I::value(num(3)), I::value(txt("x")), I::value(none())}, "3,\"x\",\r\n"},
        // The backstop: nothing a text holds can break the record.
        {{I::textItem("say \"hi\"")}, "\"say 'hi'\"\r\n"},
        {{I::textItem("a\r\nb\nc")}, "\"a  b c\"\r\n"},
    };
    for (const auto& c : cases) {
        // The expected bytes name the trace, so a failure shows which line was wanted.
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(formatRecordLine(c.items), c.expected);
    }
}

// A bet record's line is the general line of its four single-precision
// items, whatever values the record holds: whole numbers of every length,
// both zeros, signs, fractions, and values no bet holds.
TEST(FormatRecordLine, BetRecordLineIsTheLineOfItsFourSingles)
{
    // Covers whole numbers of one to eight digits, 16777216 (2^24) and the float just above it,
    // both zeros, fractions, a value near the largest float, and values no bet would hold.
    const float values[] = {0.0f,      -0.0f,       1,           7,          21,       32767,     99999,
                            9999999,   -9999999,    10000000,    -10000000,  12345678, 16777216,  16777218,
                            1e20f,     -3,          2.5f,        0.01f,      0.1f,     1000,      999.99f,
                            1.0e-7f,   2.0f / 3.0f, 1234567.5f,  9999998.5f, -0.5f,    65536,     3.4e38f};
    for (const float a : values) {
        // Each value is tried with a post of 1 and again as the post itself, so the post field
        // meets every value as well.
        for (const float b : {1.0f, a}) {
            // Fields in order are bettor, post, kind, amount; the kind stays 3 while the other
            // three take the value under test.
            const BetRecord r{a, b, 3, a};
            SCOPED_TRACE(testing::Message() << "value=" << a);
            // The reference line is built from the four fields in bettor, post, kind, amount
            // order, which holds betRecordLine to that order and to single-precision formatting.
            const QByteArray line = formatRecordLine({RecordItem::single(r.bettor), RecordItem::single(r.post),
                                                      RecordItem::single(r.kind), RecordItem::single(r.amount)});
            EXPECT_EQ(betRecordLine(r), line);
            // Added to a buffer that holds lines already, the same bytes follow them.
            QByteArray buffer("1,2,3,4\r\n");
            appendBetRecordLine(buffer, r);
            EXPECT_EQ(buffer, "1,2,3,4\r\n" + line);
        }
    }
    // A value no float holds has no line: error 6, and a buffer keeps only
    // what it held, however many items were written before the bad one.
    const float inf = std::numeric_limits<float>::infinity();
    // Each record puts the bad value in a different field: the bettor first, then the amount last,
    // then the kind between the good ones.
    for (const BetRecord& bad : {BetRecord{inf, 1, 1, 2}, BetRecord{12, 3, 1, std::nanf("")},
                                 BetRecord{12, 3, -inf, 2}}) {
        QByteArray buffer("1,2,3,4\r\n");
        EXPECT_THROW(appendBetRecordLine(buffer, bad), RuntimeError);
        EXPECT_EQ(buffer, "1,2,3,4\r\n");
        // The try block checks the error number itself, which EXPECT_THROW cannot; ADD_FAILURE
        // catches the case where betRecordLine returns instead of throwing.
        try {
            betRecordLine(bad);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::Overflow);
        }
    }
    // A negative zero is written as 0 with no sign, and 10000000 as eight digits with no exponent.
    EXPECT_EQ(betRecordLine(BetRecord{12, 3, 1, 2}), QByteArray("12,3,1,2\r\n"));
    EXPECT_EQ(betRecordLine(BetRecord{-0.0f, 10000000, 2, 2.5f}), QByteArray("0,10000000,2,2.5\r\n"));
}

// A line added to a buffer is the line formatRecordLine gives for the same
// items, after what the buffer held; a roster line among them. A value too
// large to write leaves the buffer as it was, whichever item it is.
TEST(FormatRecordLine, AnAppendedLineIsTheFormattedLine)
{
    // Includes an empty text, a quote, a line break, characters beyond Latin-1 and a comma with
    // blanks around it; whatever the formatter makes of these, the append must give the same
    // bytes.
    const QString texts[] = {QString(), QStringLiteral("SMITH"), QStringLiteral("O\"NEIL"),
                             QStringLiteral("TWO\r\nLINES"), QStringLiteral("\u00c9MILE \u4e2d"),
                             QStringLiteral(" A,B ")};
    // Spans both zeros, 32767, fractions, 1e15, a whole number past a double's exact integers,
    // 1e-300 and 2/3.
    const double numbers[] = {0, -0.0, 1, 32767, -2.5, 0.1, 1e15, 123456789012345678.0, 1e-300, 2.0 / 3.0};
    for (const QString& text : texts) {
        for (const double number : numbers) {
            SCOPED_TRACE(testing::Message() << "text=" << text.toStdString() << " number=" << number);
            // The number items are tried at both precisions; the text item and the
            // default-constructed item stay the same.
            for (const Precision p : {Precision::Double, Precision::Single}) {
                QByteArray buffer("held\r\n");
                appendRecordLine(buffer, {RecordItem::numberItem(number, p), RecordItem::textItem(text),
                                          RecordItem(), RecordItem::numberItem(number, p)});
                EXPECT_EQ(buffer, "held\r\n" + formatRecordLine({RecordItem::numberItem(number, p),
                                                                RecordItem::textItem(text), RecordItem(),
                                                                RecordItem::numberItem(number, p)}));
            }
            // A bettor record is its number followed by its name, and its line is checked against
            // the formatter at numberItem's default precision.
            const BettorRecord bettor{FieldValue::number(number), FieldValue::text(text)};
            QByteArray roster("1,\"AnyBettor\"\r\n");
            appendBettorRecordLine(roster, bettor);
            EXPECT_EQ(roster, "1,\"AnyBettor\"\r\n" +
                                  formatRecordLine({RecordItem::numberItem(number), RecordItem::textItem(text)}));
            EXPECT_EQ(bettorRecordLine(bettor), roster.mid(15));
        }
    }
    const double inf = std::numeric_limits<double>::infinity();
    // Each bad double is tried as the second item after a good text, and as a bettor's number
    // ahead of its name.
    for (const double bad : {inf, -inf, std::nan("")}) {
        QByteArray buffer("held\r\n");
        EXPECT_THROW(appendRecordLine(buffer, {RecordItem::textItem(QStringLiteral("X")), RecordItem::numberItem(bad)}),
                     RuntimeError);
        EXPECT_EQ(buffer, "held\r\n");
        // The same buffer is reused, so this check also relies on the first throw having left it
        // untouched.
        EXPECT_THROW(appendBettorRecordLine(buffer, {FieldValue::number(bad), FieldValue::text(QStringLiteral("X"))}),
                     RuntimeError);
        EXPECT_EQ(buffer, "held\r\n");
    }
}

// Numbers are written as plainNumberText writes them, at either precision:
// whole numbers near the edges of a float's exact range, both zeros and
// values that must be rounded to their significant digits.
TEST(FormatRecordLine, WritesEveryNumberAsItsPlainText)
{
    // One value with its expected text at each precision; an empty single text means the write
    // must fail.
    struct Case {
        double value;
        QByteArray single;  // at single precision
        QByteArray wide;    // at double precision
    };
    // 12345678 is exact in a float but written to seven digits as 12345680; 16777217 has no float,
    // becomes 16777216, and is written as 16777220; 9999999.5 ties and rounds to the float
    // 10000000. At double precision 1e300 is written out in full, with no exponent.
    const std::vector<Case> cases = {
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {7, "7", "7"},
        {-40, "-40", "-40"},
        {9999999, "9999999", "9999999"},
        {-9999999, "-9999999", "-9999999"},
        {10000000, "10000000", "10000000"},
        {12345678, "12345680", "12345678"},
        {16777217, "16777220", "16777217"},
        {123456789012, "123456800000", "123456789012"},
        {2.5, "2.5", "2.5"},
        {-0.5, "-0.5", "-0.5"},
        {9999999.5, "10000000", "9999999.5"},
        {1e300, "", "1" + QByteArray(300, '0')},  // beyond a float: error 6 at single precision
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        for (const Precision p : {Precision::Single, Precision::Double}) {
            const QByteArray expected = p == Precision::Single ? c.single : c.wide;
            const std::vector<RecordItem> items = {RecordItem::numberItem(c.value, p)};
            // An empty expectation means Overflow, and the text checks are skipped for that
            // precision.
            if (expected.isEmpty()) {
                EXPECT_EQ(errorOf([&] { formatRecordLine(items); }), err::Overflow);
                continue;
            }
            EXPECT_EQ(formatRecordLine(items), expected + "\r\n");
            // Ties the line's number text to plainNumberText, converted to Latin-1 bytes because
            // the line holds bytes.
            EXPECT_EQ(formatRecordLine(items), plainNumberText(c.value, p).toLatin1() + "\r\n");
        }
    }
}

// Empty text, commas, apostrophes, é, symbols and outer blanks are all accepted. Any double quote,
// CR or LF anywhere is refused, and every refusal gets the one message from
// recordTextProblemMessage.
TEST(RecordTextProblem, RefusesQuotesAndLineBreaks)
{
    for (const QString& ok : {QString(), QStringLiteral("SMITH, JOHN"), QStringLiteral("O'Brien"),
                              QStringLiteral("Caf\u00e9"), QStringLiteral("  $5 & 10%  ")}) {
        SCOPED_TRACE(ok.toStdString());
        EXPECT_FALSE(recordTextProblem(ok).has_value());
    }
    for (const QString& bad : {QStringLiteral("say \"hi\""), QStringLiteral("\""), QStringLiteral("a\rb"),
                               QStringLiteral("a\nb"), QStringLiteral("line\r\n")}) {
        SCOPED_TRACE(bad.toStdString());
        const auto problem = recordTextProblem(bad);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(*problem, recordTextProblemMessage());
    }
}

// unstorableCharacter gives the first character outside Latin-1. Beyond the Basic Multilingual
// Plane it gives both surrogate halves as one character, and a lone half it gives by itself.
// storableTextProblem puts that character and the given file name into its message.
TEST(StorableTextProblem, RefusesWhatTheSingleByteFilesCannotHoldAndNamesTheCharacter)
{
    struct Case {
        const char* name;
        QString text;
        // nullopt when no character is outside Latin-1.
        std::optional<QString> character;
        // nullopt when the text can be stored as it is.
        std::optional<QString> message;
    };
    const QString quoteOrBreak = recordTextProblemMessage();
    // In the last two cases the quote-or-break message wins over the character message, even in Ł
    // followed by CR LF, where Ł stands first, while unstorableCharacter still reports Ł.
    const std::vector<Case> cases = {
        {"empty", QString(), std::nullopt, std::nullopt},
        {"every Latin-1 letter", QString::fromUtf8("Ærø Façade ÿ µ ß"), std::nullopt, std::nullopt},
        {"first character outside Latin-1", QString::fromUtf8("Łódź"), QString::fromUtf8("Ł"),
         QString::fromUtf8("The character Ł cannot be stored in the Horses file - please remove it")},
        {"the first of several", QString::fromUtf8("Ab€Ж"), QString::fromUtf8("€"),
         QString::fromUtf8("The character € cannot be stored in the Horses file - please remove it")},
        {"both halves of a character beyond the Basic Multilingual Plane", QString::fromUtf8("x🐎y"),
         QString::fromUtf8("🐎"),
         QString::fromUtf8("The character 🐎 cannot be stored in the Horses file - please remove it")},
        {"a lone half", QString(QChar(0xD83D)), QString(QChar(0xD83D)),
         QString(QStringLiteral("The character ") + QChar(0xD83D) +
                 QStringLiteral(" cannot be stored in the Horses file - please remove it"))},
        {"a quote comes first", QString::fromUtf8("\"Ł\""), QString::fromUtf8("Ł"), quoteOrBreak},
        {"a line break comes first", QString::fromUtf8("Ł\r\n"), QString::fromUtf8("Ł"), quoteOrBreak},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unstorableCharacter(c.text), c.character);
        EXPECT_EQ(storableTextProblem(c.text, QStringLiteral("Horses")), c.message);
    }
}

// The post a bet record names, rounded as a table index is (halves to the
// even one); any value that does not round to 1 to 21 names none.
TEST(RecordPost, OnlyValuesRoundingToOneOfTheTwentyOnePosts)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float post; std::optional<int> expected; };
    // Ties go to the even number: 1.5 gives 2 and 2.5 gives 2. So 0.5 rounds to 0 and 21.5 to 22,
    // and both fall outside. A negative zero is 0 and names no post, and so do huge values,
    // infinity and NaN.
    const std::vector<Case> cases = {
        {1, 1},              {21, 21},             {1.4f, 1},            {1.5f, 2},
        {2.5f, 2},           {0.6f, 1},            {20.5f, 20},          {21.4f, 21},
        {0.5f, std::nullopt}, {21.5f, std::nullopt}, {0, std::nullopt},  {-0.0f, std::nullopt},
        {-1, std::nullopt},  {22, std::nullopt},   {1e30f, std::nullopt}, {-1e30f, std::nullopt},
        {inf, std::nullopt}, {std::numeric_limits<float>::quiet_NaN(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "post=" << c.post);
        EXPECT_EQ(recordPost(c.post), c.expected);
    }
}

// Adds to DriveFixture's writeFile and readFile an input file held open between calls.
class RecordFileTest : public test::DriveFixture {
protected:
    void TearDown() override
    {
        // The input is closed before the drive fixture's own teardown runs.
        in_.reset();
        DriveFixture::TearDown();
    }

    // Closes any earlier handle before rewriting the file, so each case reads its own bytes from
    // the first one.
    void openInput(const QByteArray& bytes)
    {
        in_.reset();
        writeFile(DataFile, bytes);
        in_.emplace(DataFile);
    }
    // Valid only after openInput and before closeInput or the next openInput.
    platform::InputFile& in() { return *in_; }
    void closeInput() { in_.reset(); }

    // The bytes that write() puts in a fresh file.
    QByteArray written(const std::function<void(platform::AppendFile&)>& write)
    {
        // The file is emptied first because AppendFile adds after existing bytes, so the result
        // holds only what write put there.
        Files::replaceWhole(DataFile, QByteArray());
        platform::AppendFile file(DataFile);
        write(file);
        file.close();
        return readFile(DataFile);
    }

    // One record read back from the file, which holds nothing after it.
    template <typename Record>
    static Record readBack(Record (*read)(ItemReader&))
    {
        platform::InputFile file(DataFile);
        ItemReader reader(file);
        const Record r = read(reader);
        EXPECT_TRUE(reader.atEnd());
        return r;
    }

private:
    // Kept optional so one test can close the file and reopen it for each case.
    std::optional<platform::InputFile> in_;
};

// Bare items lose their surrounding blanks and become numbers when they parse as one, and text
// otherwise. Quoted items are always text, and blanks outside the quotes are dropped. Blank lines,
// lines of blanks, a final 0x1A byte and a missing last line end add no items.
TEST_F(RecordFileTest, ReadsItemsOfEachKind)
{
    struct Case { const char* name; QByteArray bytes; std::vector<FieldValue> items; };
    const std::vector<Case> cases = {
        {"quoted comma", "\"SMITH, JOHN\",5\r\n", {txt("SMITH, JOHN"), num(5)}},
        {"empty items", "1,,3\r\n", {num(1), none(), num(3)}},
        {"empty first and last", ",2,\r\n", {none(), num(2), none()}},
        {"quoted empty text", "\"\",\"x\"\r\n", {txt(""), txt("x")}},
        {"number forms", ".25,-1.5,1e3,0.1,20000\r\n", {num(0.25), num(-1.5), num(1000), num(0.1), num(20000)}},
        {"bare text", "  abc  , 12 ,Kentucky Derby\r\n", {txt("abc"), num(12), txt("Kentucky Derby")}},
        {"blanks around quotes", " \"a b\" , \"c\"\r\n", {txt("a b"), txt("c")}},
        {"LF only", "1,2\n\"x\",4\n", {num(1), num(2), txt("x"), num(4)}},
        {"CR LF", "1,2\r\n\"x\",4\r\n", {num(1), num(2), txt("x"), num(4)}},
        {"no final line end", "1,\"2\"", {num(1), txt("2")}},
        {"blank lines around", "\r\n\r\n1,2\r\n\r\n\r\n", {num(1), num(2)}},
        {"LF blank lines around", "\n\n1,2\n\n", {num(1), num(2)}},
        {"lines of blanks", " \t\r\n1,2\r\n  \r\n3\r\n   \r\n", {num(1), num(2), num(3)}},
        {"end-of-file mark", "1\r\n\x1a", {num(1)}},
        {"Latin-1", "\"Caf\xe9\",Jos\xe9\r\n", {txt(QStringLiteral("Caf\u00e9")), txt(QStringLiteral("Jos\u00e9"))}},
        {"empty file", "", {}},
        {"only line ends", "\r\n\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openInput(c.bytes);
        for (size_t i = 0; i < c.items.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "item " << i + 1);
            // Checked before the first item only: even after leading blank lines, endOfFile must
            // see that an item remains.
            if (i == 0) {
                EXPECT_FALSE(endOfFile(in()));
            }
            // sameValue compares kind and value, so a number 5 and a text "5" differ.
            EXPECT_TRUE(test::sameValue(readItem(in()), c.items[i]));
        }
        // After the last item the file is at its end, and one more readItem must fail with
        // InputPastEndOfFile.
        EXPECT_TRUE(endOfFile(in()));
        EXPECT_EQ(errorOf([&] { readItem(in()); }), err::InputPastEndOfFile);
        closeInput();
    }
}

// Items are taken one at a time across line ends: a short line takes the
// rest of its record from the next line and every later record shifts.
TEST_F(RecordFileTest, ItemsAreTakenAcrossLineEnds)
{
    // The first line has three items, so record a takes 4 from the second line. Record b takes 5,
    // 6, 7 and 8, which leaves only 9, 10 and 11.
    writeFile(DataFile, "1,2,3\r\n4,5,6,7\r\n8,9,10,11\r\n");
    BetsFileReader reader(DataFile, QString());
    const BetRecord a = reader.next();
    EXPECT_EQ((std::vector<float>{a.bettor, a.post, a.kind, a.amount}), (std::vector<float>{1, 2, 3, 4}));
    ASSERT_FALSE(reader.atEnd());
    const BetRecord b = reader.next();
    EXPECT_EQ((std::vector<float>{b.bettor, b.post, b.kind, b.amount}), (std::vector<float>{5, 6, 7, 8}));
    ASSERT_FALSE(reader.atEnd());
    // atEnd was false because items remain, yet three are too few for a record, so next fails past
    // the end.
    EXPECT_EQ(errorOf([&] { reader.next(); }), err::InputPastEndOfFile);
}

// A quoted item that the end of the file cuts off is a record cut short,
// whichever reader takes it; a quote closed at the very end is read as usual.
TEST_F(RecordFileTest, QuoteLeftOpenAtTheEndOfTheFileIsPastTheEnd)
{
    // itemsBefore counts the good items read before the cut one; asNumbers reads them with
    // readNumberItem, as a bet's numbers are read.
    struct Case { const char* name; QByteArray bytes; int itemsBefore; bool asNumbers; };
    // In "quote open across line ends" the line breaks inside the open quote do not close the
    // item, so the quote runs to the end of the file.
    const std::vector<Case> cases = {
        {"roster name cut", "1,\"AnyBettor\"\r\n2,\"SMI", 3, false},
        {"quote open across line ends", "1,\"abc\r\n2,3\r\n", 1, false},
        {"a lone quote", "\"", 0, false},
        {"bet amount cut", "5,3,1,\"2", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openInput(c.bytes);
        for (int i = 0; i < c.itemsBefore; ++i) {
            if (c.asNumbers) {
                readNumberItem(in());
            } else {
                readItem(in());
            }
        }
        EXPECT_EQ(errorOf([&] { c.asNumbers ? (void)readNumberItem(in()) : (void)readItem(in()); }),
                  err::InputPastEndOfFile);
        // Even after the failure, the file is left at its end.
        EXPECT_TRUE(endOfFile(in()));
        closeInput();
    }
    // A quote closed at the very last byte, with no line end after it, reads as an ordinary text.
    openInput("1,\"SMITH\"");
    EXPECT_TRUE(test::sameValue(readItem(in()), num(1)));
    EXPECT_TRUE(test::sameValue(readItem(in()), txt("SMITH")));
    EXPECT_TRUE(endOfFile(in()));
}

// A number too large for a double is never taken as infinity (a save would
// write it back as a text no read accepts). A quoted one stays a text until
// it is read as a number; one too small to hold is 0.
TEST_F(RecordFileTest, NumberTooLargeToHoldIsAnOverflow)
{
    // In order: two bare numbers beyond a double, the same one quoted, one that is too small and
    // reads as 0, and the largest double.
    const QByteArray bytes = "1e999,-1e999,\"1e999\",1e-999,1.7976931348623157e308\r\n";
    openInput(bytes);
    EXPECT_EQ(errorOf([&] { readItem(in()); }), err::Overflow);
    EXPECT_EQ(errorOf([&] { readItem(in()); }), err::Overflow);
    // readItem leaves the quoted 1e999 as text, so no Overflow is raised here.
    EXPECT_TRUE(test::sameValue(readItem(in()), txt("1e999")));
    EXPECT_TRUE(test::sameValue(readItem(in()), num(0)));
    EXPECT_TRUE(test::sameValue(readItem(in()), num(1.7976931348623157e308)));
    closeInput();

    openInput(bytes);
    EXPECT_EQ(errorOf([&] { readNumberItem(in()); }), err::Overflow);
    EXPECT_EQ(errorOf([&] { readNumberItem(in()); }), err::Overflow);
    // readNumberItem converts the quoted text, so it fails here where readItem did not.
    EXPECT_EQ(errorOf([&] { readNumberItem(in()); }), err::Overflow);
    EXPECT_EQ(readNumberItem(in()), 0);
    EXPECT_EQ(readNumberItem(in()), 1.7976931348623157e308);
    EXPECT_TRUE(endOfFile(in()));
    closeInput();

    // A bet record holds single-precision numbers: beyond a float is too large.
    writeFile(DataFile, "5,3,1,1e39\r\n");
    BetsFileReader reader(DataFile, QString());
    EXPECT_EQ(errorOf([&] { reader.next(); }), err::Overflow);
}

// Every bare item is taken as the general parser takes its text (the same
// value to the last bit, the sign of a zero included, or a text), and the
// one-item reads of a long file (numberOrNone, skip) find and fail as
// numberIn(readItem()) does, quoted or bare.
TEST_F(RecordFileTest, ItemsReadAsTheGeneralParserReadsThem)
{
    // Mixes texts that strict decimal rules would refuse, such as "2." and "+3", with leading
    // zeros, long digit runs, 9007199254740993, which no double holds exactly, values out of
    // range, and texts that are not numbers at all.
    const std::vector<QByteArray> texts = {
        "0",   "-0",   "7",  "0007", "2.",  "-.5", ".25", "+3",  "1e3",  "0.1", "123456789012345",
        "1234567890123456", "9007199254740993", "99999999999999.9", "1.000000000000001", "-12.50",
        "1e999", "1e-999", "-", ".",  "1.2.3", "12a", "0x1F", "5e",  "- 5",  "N/A",
        "000000000000000000001", "123456789012345678901234567890", "1.23456789012345678901234567890",
        "-99999999999999999999.5", "12345678901234.5", "1234567890123.45",
    };
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // parseNumberText over the raw bytes is the reference: number says whether the text
        // parses, and tooLarge whether its value came out infinite.
        double parsed = 0;
        const bool number = parseNumberText(text.constData(), text.constData() + text.size(), &parsed);
        const bool tooLarge = number && !std::isfinite(parsed);

        // Each text is written bare and then quoted on one line, and the quoted copy must always
        // read back as that same text.
        openInput(text + ",\"" + text + "\"\r\n");
        if (tooLarge) {
            EXPECT_EQ(errorOf([&] { readItem(in()); }), err::Overflow);
        } else {
            const FieldValue bare = readItem(in());
            EXPECT_EQ(bare.isNumber(), number);
            if (number) {
                // The sign is checked apart from the value because EXPECT_EQ treats -0 and 0 as
                // equal.
                EXPECT_EQ(std::signbit(bare.rawNumber()), std::signbit(parsed));
                EXPECT_EQ(bare.rawNumber(), parsed);
            }
        }
        EXPECT_TRUE(test::sameValue(readItem(in()), txt(QString::fromLatin1(text))));
        closeInput();

        openInput(text + ",\"" + text + "\"\r\n");
        // An ItemReader over the open file; numberOrNone gives nullopt for an item that is not a
        // number.
        ItemReader reader(in());
        if (tooLarge) {
            EXPECT_EQ(errorOf([&] { reader.numberOrNone(); }), err::Overflow);
        } else {
            EXPECT_EQ(reader.numberOrNone(), number ? std::optional<double>(parsed) : std::nullopt);
        }
        // The quoted copy gives the same result as the bare item, so numberOrNone converts quoted
        // text too.
        EXPECT_EQ(reader.numberOrNone(), number ? std::optional<double>(parsed) : std::nullopt);
        closeInput();

        openInput(text + ",\"" + text + "\"\r\n");
        ItemReader skipping(in());
        // skip fails only where the bare item is too large, the quoted copy then skips cleanly,
        // and a third skip is past the end.
        EXPECT_EQ(errorOf([&] { skipping.skip(); }), tooLarge ? err::Overflow : 0);
        EXPECT_EQ(errorOf([&] { skipping.skip(); }), 0);
        EXPECT_TRUE(skipping.atEnd());
        EXPECT_EQ(errorOf([&] { skipping.skip(); }), err::InputPastEndOfFile);
        closeInput();
    }
}

TEST_F(RecordFileTest, ReadNumberItemConvertsOrFails)
{
    // In order: a bare number, a quoted number, an empty item, a bare text, an empty quoted text
    // and a quoted text.
    openInput("7,\"8\",,abc,\"\",\"x\"\r\n");
    EXPECT_EQ(readNumberItem(in()), 7);
    EXPECT_EQ(readNumberItem(in()), 8);
    // An empty item reads as 0, but the empty quoted text two items later is a type mismatch.
    EXPECT_EQ(readNumberItem(in()), 0);
    EXPECT_EQ(errorOf([&] { readNumberItem(in()); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([&] { readNumberItem(in()); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([&] { readNumberItem(in()); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([&] { readNumberItem(in()); }), err::InputPastEndOfFile);
}

// A number item as text, read where every reader meets it: first in the
// file, after another item, last on its line, and as a bet's amount (a
// single-precision number). Each place must accept and refuse the same
// texts with the same values and errors.
TEST_F(RecordFileTest, NumberTextsReadAlikeWhereverTheItemStands)
{
    // Matches errorOf's result when nothing is thrown.
    constexpr int Ok = 0;
    struct Case {
        QByteArray text;
        int error;          // of readNumberItem; Ok when it reads `value`
        double value;
        int singleError;    // of a bet's amount when it differs from `error`
    };
    const double big = 123456789012345.0;
    // An empty or blank item reads as 0, while a quoted empty text is a mismatch. No spelling of
    // NaN or infinity is accepted, 1e-999 reads as 0, and 3.5e38 fits a double but overflows a
    // bet's single-precision amount.
    const std::vector<Case> cases = {
        {"7", Ok, 7, Ok},
        {"0", Ok, 0, Ok},
        {"-0", Ok, -0.0, Ok},
        {"-7", Ok, -7, Ok},
        {"+7", Ok, 7, Ok},
        {"007", Ok, 7, Ok},
        {"1.", Ok, 1, Ok},
        {".5", Ok, 0.5, Ok},
        {"-.5", Ok, -0.5, Ok},
        {"0.1", Ok, 0.1, Ok},
        {"2.675", Ok, 2.675, Ok},
        {"1.2345678901234", Ok, 1.2345678901234, Ok},
        {"123456789012345", Ok, big, Ok},
        {"1234567890123456", Ok, 1234567890123456.0, Ok},
        {"12345678901234567890", Ok, 12345678901234567890.0, Ok},
        {"0.000000000000001", Ok, 1e-15, Ok},
        {"0.0000000000000001", Ok, 1e-16, Ok},
        {"1e3", Ok, 1000, Ok},
        {"1E3", Ok, 1000, Ok},
        {"1e+3", Ok, 1000, Ok},
        {"2.5e-1", Ok, 0.25, Ok},
        {" 12 ", Ok, 12, Ok},
        {"\t3\t", Ok, 3, Ok},
        {"", Ok, 0, Ok},
        {"   ", Ok, 0, Ok},
        {"\"8\"", Ok, 8, Ok},
        {"\"\"", err::TypeMismatch, 0, Ok},
        {"\" 9 \"", Ok, 9, Ok},
        {"1 2", err::TypeMismatch, 0, Ok},
        {"--1", err::TypeMismatch, 0, Ok},
        {"1-", err::TypeMismatch, 0, Ok},
        {"-", err::TypeMismatch, 0, Ok},
        {".", err::TypeMismatch, 0, Ok},
        {"1.2.3", err::TypeMismatch, 0, Ok},
        {"1e", err::TypeMismatch, 0, Ok},
        {"0x10", err::TypeMismatch, 0, Ok},
        {"abc", err::TypeMismatch, 0, Ok},
        {"nan", err::TypeMismatch, 0, Ok},
        {"NaN", err::TypeMismatch, 0, Ok},
        {"inf", err::TypeMismatch, 0, Ok},
        {"-inf", err::TypeMismatch, 0, Ok},
        {"infinity", err::TypeMismatch, 0, Ok},
        {"1e999", err::Overflow, 0, Ok},
        {"-1e999", err::Overflow, 0, Ok},
        {"1e-999", Ok, 0, Ok},
        {"3.4e38", Ok, 3.4e38, Ok},
        {"3.5e38", Ok, 3.5e38, err::Overflow},
        {"-1e39", Ok, -1e39, err::Overflow},
        {"1.7976931348623157e308", Ok, 1.7976931348623157e308, err::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // An Ok in singleError means the bet reader gives the same result as readNumberItem, so
        // only rows whose float result differs set it.
        const int singleError = c.singleError != Ok ? c.singleError : c.error;
        // Runs one read and checks its error; on success it also checks the value and the sign of
        // a zero.
        const auto expectNumber = [&](const std::function<double()>& read, int error) {
            double got = 0;
            EXPECT_EQ(errorOf([&] { got = read(); }), error);
            if (error == Ok) {
                EXPECT_EQ(got, c.value);
                EXPECT_EQ(std::signbit(got), std::signbit(c.value));
            }
        };
        {
            SCOPED_TRACE("first in the file");
            openInput(c.text + ",5\r\n");
            expectNumber([&] { return readNumberItem(in()); }, c.error);
            if (c.error == Ok) {
                // Reading the 5 next shows the reader stopped at the right comma.
                EXPECT_EQ(readNumberItem(in()), 5);
            }
            closeInput();
        }
        {
            SCOPED_TRACE("after another item, last on its line");
            // Here the item ends at a line end, and the 5 comes from the next line.
            openInput("4," + c.text + "\r\n5\r\n");
            EXPECT_EQ(readNumberItem(in()), 4);
            expectNumber([&] { return readNumberItem(in()); }, c.error);
            if (c.error == Ok) {
                EXPECT_EQ(readNumberItem(in()), 5);
            }
            closeInput();
        }
        {
            SCOPED_TRACE("after another item, last in the file");
            openInput("4," + c.text);
            EXPECT_EQ(readNumberItem(in()), 4);
            // Nothing after the last comma of a file is no item at all.
            const bool nothing = c.text.trimmed().isEmpty();
            expectNumber([&] { return readNumberItem(in()); }, nothing ? err::InputPastEndOfFile : c.error);
            // endOfFile is checked only where a real item was read successfully.
            if (c.error == Ok && !nothing) {
                EXPECT_TRUE(endOfFile(in()));
            }
            closeInput();
        }
        {
            SCOPED_TRACE("a bet's amount");
            writeFile(DataFile, "12,3,1," + c.text + "\r\n");
            BetsFileReader reader(DataFile, QString());
            BetRecord r;
            // This form of next fills r in place and takes a callback, here one that does nothing.
            EXPECT_EQ(errorOf([&] { reader.next(r, [] {}); }), singleError);
            if (singleError == Ok) {
                // The amount is compared with the expected value narrowed to float, because a bet
                // record holds singles.
                EXPECT_EQ(r.amount, static_cast<float>(c.value));
                EXPECT_TRUE(reader.atEnd());
            }
        }
    }
}

TEST_F(RecordFileTest, WriteRecordAppendsExactBytes)
{
    // The file already holds a line, so the new record must follow it with its own CR LF, with é
    // as one byte and 0.1f as 0.1.
    writeFile(DataFile, "1,2\r\n");
    platform::AppendFile file(DataFile);
    writeRecord(file, {RecordItem::textItem(QStringLiteral("Caf\u00e9")), RecordItem::single(0.1f)});
    file.close();
    EXPECT_EQ(readFile(DataFile), QByteArray("1,2\r\n\"Caf\xe9\",0.1\r\n"));
}

// Each record kind: the writer's exact bytes, read back, written again byte
// for byte.
TEST_F(RecordFileTest, BetRecordRoundTrip)
{
    struct Case { BetRecord record; QByteArray bytes; };
    // Amounts cover a whole number, a half, 0.1 and a five-digit value with a fraction.
    const std::vector<Case> cases = {
        {{12, 3, 1, 2}, "12,3,1,2\r\n"},
        {{12, 3, 1, 2.5f}, "12,3,1,2.5\r\n"},
        {{1999, 21, 3, 0.1f}, "1999,21,3,0.1\r\n"},
        {{7, 4, 2, 12345.5f}, "7,4,2,12345.5\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        // ASSERT ends the case on a mismatch, because the read-back would otherwise check a
        // different line.
        ASSERT_EQ(written([&](platform::AppendFile& file) { writeBetRecord(file, c.record); }), c.bytes);
        BetRecord r;
        {
            BetsFileReader reader(DataFile, QString());
            r = reader.next();
            EXPECT_TRUE(reader.atEnd());
        }
        EXPECT_EQ(r.bettor, c.record.bettor);
        EXPECT_EQ(r.post, c.record.post);
        EXPECT_EQ(r.kind, c.record.kind);
        EXPECT_EQ(r.amount, c.record.amount);
        // The record read back, written again, must give the same bytes as the original.
        EXPECT_EQ(written([&](platform::AppendFile& file) { writeBetRecord(file, r); }), c.bytes);
    }
}

// Fields in order are post, pool, number and name. The cases show each writer's quoting: Setup
// writes two numbers and two empty texts, Screen quotes all four fields, ScreenClear leaves the
// post bare and quotes the rest, CardImport leaves only the pool bare, and AsHeld writes each
// field as its kind.
TEST_F(RecordFileTest, HorseRecordRoundTripForEachWriter)
{
    struct Case {
        const char* name;
        HorseWriter writer;
        HorseRecord record;
        QByteArray bytes;
        HorseRecord readBack;
    };
    // Quoted items come back as texts, so a record written by Screen from numbers reads back as
    // four texts.
    const std::vector<Case> cases = {
        {"setup", HorseWriter::Setup, emptyHorseRecord(1), "1,0,\"\",\"\"\r\n", {num(1), num(0), txt(""), txt("")}},
        {"setup post 21", HorseWriter::Setup, emptyHorseRecord(21), "21,0,\"\",\"\"\r\n",
         {num(21), num(0), txt(""), txt("")}},
        {"screen", HorseWriter::Screen, {txt("1"), txt("2"), txt("14"), txt("SEA BISCUIT")},
         "\"1\",\"2\",\"14\",\"SEA BISCUIT\"\r\n", {txt("1"), txt("2"), txt("14"), txt("SEA BISCUIT")}},
        {"screen from numbers", HorseWriter::Screen, {num(3), num(0), none(), txt("SMITH, JOHN")},
         "\"3\",\"0\",\"\",\"SMITH, JOHN\"\r\n", {txt("3"), txt("0"), txt(""), txt("SMITH, JOHN")}},
        {"screen clear", HorseWriter::ScreenClear, {num(5), txt(""), txt(""), txt("")}, "5,\"\",\"\",\"\"\r\n",
         {num(5), txt(""), txt(""), txt("")}},
        {"card import", HorseWriter::CardImport, {txt("4"), txt("3"), txt("12"), txt(QStringLiteral("Caf\u00e9"))},
         "\"4\",3,\"12\",\"Caf\xe9\"\r\n", {txt("4"), num(3), txt("12"), txt(QStringLiteral("Caf\u00e9"))}},
        {"as held", HorseWriter::AsHeld, {txt("4"), num(3), txt("12"), num(7)}, "\"4\",3,\"12\",7\r\n",
         {txt("4"), num(3), txt("12"), num(7)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The line comes from horseRecordLine and is written straight to the file.
        ASSERT_EQ(written([&](platform::AppendFile& file) { file.write(horseRecordLine(c.record, c.writer)); }), c.bytes);
        const HorseRecord r = readBack(&readHorseRecord);
        EXPECT_TRUE(test::sameValue(r.post, c.readBack.post));
        EXPECT_TRUE(test::sameValue(r.pool, c.readBack.pool));
        EXPECT_TRUE(test::sameValue(r.number, c.readBack.number));
        EXPECT_TRUE(test::sameValue(r.name, c.readBack.name));
        // Rewriting the read-back record with the same writer gives the original bytes, even where
        // reading turned numbers into texts.
        EXPECT_EQ(written([&](platform::AppendFile& file) { file.write(horseRecordLine(r, c.writer)); }), c.bytes);
    }
}

// A bettor line is a bare number and a quoted name; the apostrophe stays as it is and é is written
// as one byte.
TEST_F(RecordFileTest, BettorRecordRoundTrip)
{
    struct Case { BettorRecord record; QByteArray bytes; };
    const std::vector<Case> cases = {
        {{num(1), txt("AnyBettor")}, "1,\"AnyBettor\"\r\n"},
        {{num(2), txt(QStringLiteral("Jos\u00e9 O'Neil"))}, "2,\"Jos\xe9 O'Neil\"\r\n"},
        {{num(999), txt("zzzz")}, "999,\"zzzz\"\r\n"},
        {{num(0), txt("zzz")}, "0,\"zzz\"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        ASSERT_EQ(written([&](platform::AppendFile& file) { file.write(bettorRecordLine(c.record)); }), c.bytes);
        const BettorRecord r = readBack(&readBettorRecord);
        EXPECT_TRUE(test::sameValue(r.number, c.record.number));
        EXPECT_TRUE(test::sameValue(r.name, c.record.name));
        // The number and name read back must write out the same bytes again.
        EXPECT_EQ(written([&](platform::AppendFile& file) { file.write(bettorRecordLine(r)); }), c.bytes);
    }
}

}  // namespace
}  // namespace qv
