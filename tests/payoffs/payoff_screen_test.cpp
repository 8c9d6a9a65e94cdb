/*
 * Tests the payoff screen's free functions: the fixed instruction and house-percentage texts, the
 * horse list line, the finisher box chosen for a post, the reading of the six track payoff boxes,
 * the "$2 bet pays" block printed into an open job, and the read of the bettor roster by number.
 * FinisherBoxTest builds its own horse table and passes it in. TwoDollarPayoffsTest resets the
 * shared printer around each test and records every finished job. RosterByNumberTest writes the
 * bettors file to the fixture's drive and checks the global state, the file context and the open
 * files after each read.
 */
#include "payoffs/payoff_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "common/file_names.h"
#include "common/records.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/testing/recording_printer.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

using platform::Files;
using platform::Printer;
using platform::RecordingPrinter;

// ------------------------------------------------------------ texts

TEST(PayoffScreenTexts, InstructionsAtTheLoadAreEightTextsWithABlankLineBetween)
{
    // The comparison is exact, so any change in wording, spacing or the CRLF pairs between the
    // eight texts fails the test.
    EXPECT_EQ(payoffscreen::loadInstructions(),
              QStringLiteral(
                  "If using track payoffs, enter $ amounts in payoff fields now and click Use Track Payoff\r\n\r\n"
                  "Enter house percentage(optional)in House % field and press enter - e.g. enter 10 for 10 percent"
                  "\r\n\r\n"
                  "Click on race number\r\n\r\n"
                  "Click on Winning horse and click 'ENTER WINNER'\r\n\r\n"
                  "Click on Place horse and click 'ENTER PLACE'\r\n\r\n"
                  "Click on Show horse and click 'ENTER SHOW'\r\n\r\n"
                  "Then click 'CALCULATE PAYOFF'\r\n\r\n"
                  "You can request printing of amounts bet and paid for all winning bettors when clicking Pay Winner. "
                  "Printing will occur after clicking return to Main Menu."));
}

TEST(PayoffScreenTexts, InstructionsWhileWinnersArePaidAreFourTextsWithABlankLineBetween)
{
    EXPECT_EQ(payoffscreen::payingInstructions(),
              QStringLiteral("Click on a WINNING BETTOR from the WINNING BETTOR list\r\n\r\n"
                             "Click on PAY WINNER to payoff the selected bettor\r\n\r\n"
                             "Continue until all winning bettors are paid\r\n\r\n"
                             "$BET should = $PAID, plus or minus a few cents because of rounding, when all bettors "
                             "have been paid. When using track payoff, bets made versus bets paid will usually not "
                             "be equal."));
}

// The box text goes between "is " and " %" untouched: an empty box gives two spaces before "%",
// and surrounding spaces are kept, not trimmed.
TEST(PayoffScreenTexts, HousePercentMessageShowsTheBoxAsTyped)
{
    EXPECT_EQ(payoffscreen::housePercentMessage(QString()), QStringLiteral("House percentage is  %"));
    EXPECT_EQ(payoffscreen::housePercentMessage(QStringLiteral("10")), QStringLiteral("House percentage is 10 %"));
    EXPECT_EQ(payoffscreen::housePercentMessage(QStringLiteral(" 12.5 ")),
              QStringLiteral("House percentage is  12.5  %"));
}

TEST(PayoffScreenTexts, HorseListLineRightAlignsTheNumberInThreeCharacters)
{
    // The number is padded on the left to three characters and followed by one space and the name.
    // Longer numbers such as "1234" are not cut, and an empty post gives three pad spaces plus the
    // separator.
    struct Case {
        const char* number;
        const char* name;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"7", "SEA BISCUIT", "  7 SEA BISCUIT"},
        {"12", "WAR ADMIRAL", " 12 WAR ADMIRAL"},
        {"1A", "SECRETARIAT", " 1A SECRETARIAT"},
        {"123", "X", "123 X"},
        {"1234", "LONG NUMBER", "1234 LONG NUMBER"},
        // A post without a horse.
        {"", "", "    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(horseListLine(QString::fromLatin1(c.number), QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.line));
    }
}

// ------------------------------------------------------------ finisher box

// Ten horses on posts 1 to 10, numbered as their posts except post 9
// ("2B"); posts 2, 5 and 9 run as coupled entry "3", post 4 has pool "03",
// post 6 an empty pool text; posts 11 to 21 are empty.
class FinisherBoxTest : public ::testing::Test {
protected:
    // Column 1 holds the post, 2 the pool text, 3 the horse number and 4 the name; rows and
    // columns are 1-based.
    void SetUp() override
    {
        horses_.resize(PostCount, 4);
        const QStringList names = {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN"};
        for (int post = 1; post <= PostCount; ++post) {
            // True only for posts 1 to 10, because names has ten entries.
            const bool horse = post <= names.size();
            horses_(post, 1) = FieldValue::text(QString::number(post));
            horses_(post, 2) = FieldValue::text(QStringLiteral("0"));
            horses_(post, 3) = FieldValue::text(horse ? QString::number(post) : QString());
            horses_(post, 4) = FieldValue::text(horse ? names.at(post - 1) : QString());
        }
        // These overrides run after the loop so they replace the defaults it wrote.
        horses_(9, 3) = FieldValue::text(QStringLiteral("2B"));
        for (int post : {2, 5, 9}) horses_(post, 2) = FieldValue::text(QStringLiteral("3"));
        horses_(4, 2) = FieldValue::text(QStringLiteral("03"));
        horses_(6, 2) = FieldValue::text(QString());
    }

    Table2<FieldValue> horses_;
};

// In these cases a pool of "0" or an empty pool gives the caller's selected line at size 14. Any
// other pool gives every post whose pool text equals it, as "number-name," in post order, at size
// 8. Post 4 shows that even a lone horse is listed this way.
TEST_F(FinisherBoxTest, AnOwnInterestShowsTheSelectedLineAndACoupledEntryAllItsHorses)
{
    struct Case {
        int post;
        const char* text;  // nullptr: the selected line
        int fontSize;
    };
    const std::vector<Case> cases = {
        {1, nullptr, 14},
        {6, nullptr, 14},   // an empty pool text counts as 0
        {15, nullptr, 14},  // a post without a horse
        // Every horse of the entry in post order, the finisher included.
        {5, "2-TWO,5-FIVE,2B-NINE,", 8},
        {2, "2-TWO,5-FIVE,2B-NINE,", 8},
        // Pool numbers are matched as stored: "03" is an entry of its own.
        {4, "4-FOUR,", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.post);
        // Each post gets a different selected text, so a match proves the exact text passed in
        // came back.
        const QString selected = QStringLiteral("selected line of post %1").arg(c.post);
        const FinisherBox box = finisherBox(c.post, selected, horses_);
        EXPECT_EQ(box.text, c.text ? QString::fromLatin1(c.text) : selected);
        EXPECT_EQ(box.fontSize, c.fontSize);
    }
}

// ------------------------------------------------------------ track payoffs

TEST(ReadTrackPayoffs, EachBoxMustHoldDigitsWithAtMostOneDecimalPoint)
{
    struct Case {
        const char* text;
        std::optional<double> amount;  // none: refused
    };
    // Spaces around the digits are trimmed, but a tab, a sign, an exponent, a comma, a second
    // point, a lone point or a non-ASCII digit refuses the box.
    const std::vector<Case> cases = {
        {"5.20", 5.2},
        {" 3 ", 3},
        {".5", 0.5},
        {"5.", 5},
        {"12", 12},
        {"0", 0},
        {"  10.40  ", 10.4},
        {"", std::nullopt},
        {" ", std::nullopt},
        {".", std::nullopt},
        {"$5.20", std::nullopt},
        {"5,20", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-2", std::nullopt},
        {"+2", std::nullopt},
        {"1e3", std::nullopt},
        {"5 20", std::nullopt},
        {"5.20a", std::nullopt},
        {"\t5", std::nullopt},
        {"\xd9\xa5", std::nullopt},  // an Arabic-Indic five
    };
    // Each text in each of the six boxes, the others holding 1.
    for (const Case& c : cases) {
        // Every case is tried in all six boxes, with the others holding "1", so a bad text in any
        // one box must refuse the whole read.
        for (int box = 0; box < 6; ++box) {
            SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in box " << box);
            std::array<QString, 6> boxes;
            boxes.fill(QStringLiteral("1"));
            boxes[box] = QString::fromUtf8(c.text);
            const std::optional<std::array<double, 6>> read = readTrackPayoffs(boxes);
            // ASSERT here ends the whole test at the first mismatch instead of reading past a
            // missing value.
            ASSERT_EQ(read.has_value(), c.amount.has_value());
            if (!read) continue;
            // The boxes that were not changed must still read as 1, which proves the amounts are
            // not shifted between positions.
            for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ((*read)[i], i == box ? *c.amount : 1);
        }
    }
}

TEST(ReadTrackPayoffs, AmountsComeInTheOrderOfTheBoxes)
{
    // The boxes are win, place and show of the winner, then those of the place horse and the show
    // horse; the amounts keep that order.
    const auto read = readTrackPayoffs({"5.20", "3.40", "2.60", "4.00", "3.00", "2.10"});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, (std::array<double, 6>{5.2, 3.4, 2.6, 4, 3, 2.1}));
}

// ------------------------------------------------------------ $2 bet pays

// A line with each text placed at its 1-based column after `start`.
QString placed(const QString& start, const std::vector<std::pair<int, QString>>& items)
{
    // The line only grows, so each item starts exactly at its column. For example, "  5 SEA
    // BISCUIT" has 15 characters and is padded to 44, so "$5.20" starts at column 45.
    QString line = start;
    for (const auto& [column, text] : items) {
        // leftJustified does not truncate, so a line already past column - 1 would push the text
        // right; this check reports that instead.
        EXPECT_LE(line.size(), column - 1) << "overlap at column " << column;
        line = line.leftJustified(column - 1, u' ') + text;
    }
    return line;
}

class TwoDollarPayoffsTest : public ::testing::Test {
protected:
    // Printer state is shared, so resetting it before and after each test keeps an open job or
    // recorded lines from leaking between tests.
    void SetUp() override { Printer::reset(); }
    void TearDown() override { Printer::reset(); }

    RecordingPrinter printer_;
};

TEST_F(TwoDollarPayoffsTest, FourLinesContinueTheOpenJob)
{
    // This opens a job with one line already in it. The block must then be added to that job and
    // not start a new one.
    Printer::item(QStringLiteral("the last payment's block"));
    Printer::endLine();

    // There are three finisher texts and six amounts. The first horse takes win, place and show,
    // the second place and show, and the third show only. This matches the columns 45, 55 and 65
    // checked below.
    printTwoDollarPayoffs({"  5 SEA BISCUIT", "1-WAR ADMIRAL,1A-SEATTLE SLEW,", "  3 SECRETARIAT"},
                          {"$5.20", "$3.40", "$2.60", "$4.00", "$3.00", "$2.10"});
    // jobs() counts only finished jobs, so 0 with the job still open shows that the call did not
    // end it.
    EXPECT_EQ(printer_.jobs(), 0);
    EXPECT_TRUE(Printer::jobOpen());
    Printer::endDoc();
    ASSERT_EQ(printer_.jobs(), 1);
    EXPECT_EQ(printer_.textLines(0),
              (QStringList{
                  "the last payment's block",
                  "$2 bet pays                                 Win       Place     Show",
                  placed("  5 SEA BISCUIT", {{45, "$5.20"}, {55, "$3.40"}, {65, "$2.60"}}),
                  placed("1-WAR ADMIRAL,1A-SEATTLE SLEW,", {{55, "$4.00"}, {65, "$3.00"}}),
                  placed("  3 SECRETARIAT", {{65, "$2.10"}}),
              }));
}

// ------------------------------------------------------------ roster by number

const QString BettorsFile = QStringLiteral("C:\\Quintavel\\Bettors");

// A roster of five. Before each read, rows 2 and 4 hold what another screen
// left there.
class RosterByNumberTest : public test::DriveFixture {
protected:
    // Two and a half thousand are not involved: MaxBettors of 5 sizes BettorTable to the five rows
    // that rows() reports.
    void SetUp() override
    {
        DriveFixture::SetUp();
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(10);
        s.MaxBettors = FieldValue::number(5);
        s.sizeCapacityTables();
    }

    // Rows 2 and 4 and a "Menu" file context are written before every read. Each case then proves
    // the read clears every row and sets its own context.
    static void leaveOtherScreensState()
    {
        ProgramState& s = state();
        s.BettorTable(2, 1) = FieldValue::number(2);
        s.BettorTable(2, 2) = FieldValue::text(QStringLiteral("OLD"));
        s.BettorTable(4, 1) = FieldValue::number(77);
        s.BettorTable(4, 2) = FieldValue::text(QStringLiteral("STALE"));
        setFileContext(QStringLiteral("Menu"));
    }

    // "number name" of every entry.
    static QStringList rows()
    {
        const Table2<FieldValue>& t = state().BettorTable;
        QStringList out;
        // A cleared entry shows as "0 ": the number 0, the space and an empty name.
        for (int row = 1; row <= t.rows(); ++row) out << t(row, 1).toText() + u' ' + t(row, 2).toText();
        return out;
    }
};

TEST_F(RosterByNumberTest, EntryNHoldsBettorNAndNothingLeftByAnotherScreen)
{
    struct Case {
        const char* name;
        QByteArray file;  // "<missing>": no file
        int error;
        QStringList rows;
        QStringList leftOut;
    };
    // All five rows are cleared, which is what a missing or empty file leaves.
    const QStringList none = {"0 ", "0 ", "0 ", "0 ", "0 "};
    const std::vector<Case> cases = {
        {"numbers out of file order", "3,\"CLARK\"\r\n1,\"AnyBettor\"\r\n5,\"EVANS\"\r\n", 0,
         {"1 AnyBettor", "0 ", "3 CLARK", "0 ", "5 EVANS"}, {}},
        {"empty file", "", 0, none, {}},
        {"numbers outside 1 to MaxBettors are left out and the read goes on",
         "0,\"ZERO\"\r\n2,\"BAKER\"\r\n6,\"SIX\"\r\n-1,\"MINUS\"\r\n0.5,\"HALF\"\r\n5.5,\"FIVE AND A HALF\"\r\n"
         "999,\"NINES\"\r\n1e300,\"HUGE\"\r\n4,\"DAVIS\"\r\n",
         0, {"0 ", "2 BAKER", "0 ", "4 DAVIS", "0 "},
         {"0", "6", "-1", "0.5", "5.5", "999", QStringLiteral("1") + QString(300, u'0')}},
        {"missing file", "<missing>", err::FileNotFound, none, {}},
        {"number that is not a number", "1,\"A\"\r\nabc,\"B\"\r\n3,\"C\"\r\n", err::TypeMismatch,
         {"1 A", "0 ", "0 ", "0 ", "0 "}, {}},
        {"number too large to hold", "1,\"A\"\r\n1e999,\"B\"\r\n", err::Overflow, {"1 A", "0 ", "0 ", "0 ", "0 "}, {}},
        {"record cut short", "1,\"A\"\r\n2\r\n", err::InputPastEndOfFile, {"1 A", "0 ", "0 ", "0 ", "0 "}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This removes the file left by the previous case, so "<missing>" really leaves no file.
        if (fileExists(BettorsFile)) Files::remove(BettorsFile);
        if (c.file != "<missing>") writeFile(BettorsFile, c.file);
        leaveOtherScreensState();

        QStringList leftOut;
        LoadStatus read = LoadStatus::complete();
        // Failures come back through the LoadStatus and never as a raised error. Rows read before
        // a failure stay filled, and every file is closed even after an error.
        EXPECT_EQ(test::errorOf([&] { read = readRosterByNumber(state(), state(), &leftOut); }), 0);
        EXPECT_EQ(read.error(), c.error);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(leftOut, c.leftOut);
        EXPECT_EQ(fileContext(), QStringLiteral("Bettors Input"));
        EXPECT_TRUE(Files::openFiles().isEmpty());
    }
}

// The skipped numbers are joined with ", " in the order the file lists them.
TEST_F(RosterByNumberTest, TheLeftOutNumbersAreNamedInOneMessage)
{
    writeFile(BettorsFile, "1,\"AnyBettor\"\r\n0,\"ZERO\"\r\n7,\"SEVEN\"\r\n");
    QStringList leftOut;
    ASSERT_TRUE(readRosterByNumber(state(), state(), &leftOut).isComplete());
    EXPECT_EQ(leftOutBettorsMessage(leftOut),
              QStringLiteral("Bettor numbers outside 1 to the maximum number of bettors cannot be paid here: 0, 7"));

    // The caller may not want the list.
    ASSERT_TRUE(readRosterByNumber(state(), state(), nullptr).isComplete());
    EXPECT_EQ(rows(), (QStringList{"1 AnyBettor", "0 ", "0 ", "0 ", "0 "}));
}

}  // namespace
}  // namespace qv
