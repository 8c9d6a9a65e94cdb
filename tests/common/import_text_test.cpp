/*
 * Tests how import files are decoded and split into items. decodeImportText chooses UTF-32, UTF-16
 * or UTF-8 by a byte-order mark. Without a mark it reads the whole text as UTF-8 if that is valid,
 * and otherwise as Latin-1. readImportFile reads a file through it and closes the file.
 * ImportItemReader walks the decoded text one item at a time using item(), atEnd() and itemText(),
 * splitting on commas and line ends, and also on tabs when asked.
 */
#include "common/import_text.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

// Qt's encoder does not write a byte-order mark by default, so the cases that need one prefix the
// mark bytes themselves.
QByteArray encoded(QStringConverter::Encoding encoding, const QString& text)
{
    QStringEncoder encoder(encoding);
    return encoder(text);
}

// Sample mixes letters outside ASCII with a comma, a quoted part, a tab and CR LF. Any wrong
// decoding changes at least one character.
const QString Sample = QString::fromUtf8("Name,Łódź Müller\r\n\"Ærø, Zoë\"\tß\r\n");

TEST(DecodeImportText, ByByteOrderMarkThenAsUtf8ThenAsLatin1)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    const std::vector<Case> cases = {
        {"plain ASCII", "SMITH,JOHN\r\n", "SMITH,JOHN\r\n"},
        {"UTF-8", encoded(QStringConverter::Utf8, Sample), Sample},
        {"UTF-8 with a mark, which is dropped", "\xef\xbb\xbf" + encoded(QStringConverter::Utf8, Sample), Sample},
        {"UTF-16 LE with a mark (a spreadsheet's Unicode text)",
         "\xff\xfe" + encoded(QStringConverter::Utf16LE, Sample), Sample},
        {"UTF-16 BE with a mark", "\xfe\xff" + encoded(QStringConverter::Utf16BE, Sample), Sample},
        {"UTF-32 LE with a mark", QByteArray("\xff\xfe\x00\x00", 4) + encoded(QStringConverter::Utf32LE, Sample),
         Sample},
        {"a mark alone", "\xff\xfe", ""},
        {"Latin-1, not valid UTF-8", "M\xfcller,\xc6r\xf8\r\n", QString::fromUtf8("Müller,Ærø\r\n")},
        {"one invalid sequence makes the whole file Latin-1", "\xc3\xbc \xfc",
         QString::fromUtf8("\u00c3\u00bc \u00fc")},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeImportText(c.bytes), c.text);
    }
}

class ImportFileTest : public test::DriveFixture {};

TEST_F(ImportFileTest, ReadsTheWholeFileDecodedAndClosesIt)
{
    const QString path = QStringLiteral("C:\\Quintavel\\club.txt");
    writeFile(path, "\xff\xfe" + encoded(QStringConverter::Utf16LE, Sample));
    EXPECT_EQ(readImportFile(path), Sample);
    EXPECT_TRUE(platform::Files::openFiles().isEmpty());

    // A missing file raises FileNotFound instead of giving empty text. Even then, no file is left
    // open.
    EXPECT_EQ(test::errorOf([] { readImportFile(QStringLiteral("C:\\Quintavel\\none.txt")); }),
              err::FileNotFound);
    EXPECT_TRUE(platform::Files::openFiles().isEmpty());
}

// Items as "kind:value" (t text, n number, e empty), then "|" and whether the
// reader ends at the end of the text or on an item cut off by it.
QStringList readAll(const QString& text, ImportItemReader::Separators separators)
{
    ImportItemReader in(text, separators);
    QStringList out;
    // When item() gives no value before atEnd, the text ended inside an item. The reader must then
    // also report that it has reached the end.
    while (!in.atEnd()) {
        const std::optional<FieldValue> item = in.item();
        if (!item) {
            out << QStringLiteral("|cut off");
            EXPECT_TRUE(in.atEnd());
            return out;
        }
        // The kind letter is t for text, n for number and e for an empty item. An empty item's
        // text is empty, so it prints as "e:".
        const QChar kind = item->isText() ? u't' : item->isNumber() ? u'n' : u'e';
        out << QString(kind) + u':' + item->toText();
    }
    // Once the reader is at the end, further calls to item() keep giving no value.
    EXPECT_FALSE(in.item().has_value()) << "no item past the end";
    return out;
}

TEST(ImportItemReader, ReadsItemsAsTheDataFilesDoWithTabsAsTheCallerSays)
{
    using S = ImportItemReader::Separators;
    struct Case {
        const char* name;
        QString text;
        S separators;
        QStringList items;
    };
    // Bare items are trimmed before they are read as numbers, so " 0555 " gives 555. A quoted "5"
    // stays text while a bare 5 is a number. A trailing comma before a line end gives an empty
    // item.
    const std::vector<Case> cases = {
        {"commas and line ends", "a,b\r\nc\nd", S::Comma, {"t:a", "t:b", "t:c", "t:d"}},
        {"quoted text keeps its commas and line ends", "\"SMITH, JOHN\",\"Two\r\nLines\"", S::Comma,
         {"t:SMITH, JOHN", "t:Two\r\nLines"}},
        {"a quoted number stays text", "\"5\",5", S::Comma, {"t:5", "n:5"}},
        {"bare numbers in their number form", " 0555 ,1.50,-2", S::Comma, {"n:555", "n:1.5", "n:-2"}},
        {"empty items", "a,,b,\r\n,c", S::Comma, {"t:a", "e:", "t:b", "e:", "e:", "t:c"}},
        {"blanks and tabs around bare items go", " \t a b \t,c", S::Comma, {"t:a b", "t:c"}},
        {"a tab inside an item stays when only commas separate", "a\tb,c", S::Comma, {"t:a\tb", "t:c"}},
        {"tabs separate when asked", "a\tb\t\tc,d", S::CommaOrTab, {"t:a", "t:b", "e:", "t:c", "t:d"}},
        {"anything after a closing quote is dropped", "\"a\" x,b", S::Comma, {"t:a", "t:b"}},
        {"blank lines, leading and trailing, and an end-of-file mark",
         QStringLiteral("\r\n  \r\na\r\n\r\n \r\nb\r\n") + QChar(0x1A), S::Comma, {"t:a", "t:b"}},
        {"letters beyond the files' code page come through", QString::fromUtf8("Łódź,\"Ж\""), S::Comma,
         {QString::fromUtf8("t:Łódź"), QString::fromUtf8("t:Ж")}},
        {"a quote the text never closes is cut off", "a,\"Smi", S::Comma, {"t:a", "|cut off"}},
        {"so is one that runs over line ends", "a\r\n\"Smith\r\nb,c\r\n", S::CommaOrTab, {"t:a", "|cut off"}},
        {"blanks after a last separator hold no item", "a,  ", S::Comma, {"t:a"}},
        {"nothing at all", "", S::Comma, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readAll(c.text, c.separators), c.items);
    }
}

// A bare item too large for a number has no number text: the caller takes
// it as written, and the reader goes on with the item after it.
TEST(ImportItemReader, ItemTextIsTheItemAsTheTextHoldsIt)
{
    ImportItemReader in(QStringLiteral(" \"Smith, J\" x , 1e999 \t-1E400\r\n0555"),
                        ImportItemReader::Separators::CommaOrTab);
    QStringList texts;
    // The loop runs until item() gives no value. Only the first, quoted item is text; every later
    // item is a number, including the two that are too large.
    while (const std::optional<FieldValue> item = in.item()) {
        EXPECT_EQ(item->isNumber(), texts.size() > 0);
        // itemText gives the item as written, without quotes or surrounding blanks. So "0555"
        // keeps its leading zero even though its number is 555.
        texts << in.itemText();
    }
    EXPECT_EQ(texts, (QStringList{"Smith, J", "1e999", "-1E400", "0555"}));
}

}  // namespace
}  // namespace qv
