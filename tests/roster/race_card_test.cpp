#include "roster/race_card.h"
#include "roster/screens/roster_commands.h"

#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "support/fault_steps.h"
#include "support/screen_fixture.h"
#include "support/values.h"
#include "ui/error_report.h"

namespace qv {
namespace {

using platform::Files;
using platform::MsgAnswer;
using platform::MsgButtons;

const QString CardPath = QStringLiteral("C:\\Quintavel\\derbyday.txt");
const QString Success = QStringLiteral("Download successful. Check track program for last minute changes.");
const QString BelowRange = QStringLiteral("Invalid post position - download error");
const QString AboveRange = QStringLiteral("Invalid post position-download error");

QString horsesPath(int race) { return "C:\\Quintavel\\Horses Race" + QString::number(race); }

// One line of a race card: post code, an item the import ignores, horse
// number and name.
struct CardLine {
    QString code;
    QString number;
    QString name;
};

// A race's block of 21 lines; line j has the code "PP" followed by j, so its
// post is j, and an empty name unless set.
std::vector<CardLine> emptyBlock()
{
    std::vector<CardLine> block;
    for (int j = 1; j <= 21; ++j) block.push_back({"PP" + QString::number(j), QString(), QString()});
    return block;
}

// Every post filled: horse number j, name "R<race> HORSE <j>".
std::vector<CardLine> fullBlock(int race)
{
    std::vector<CardLine> block = emptyBlock();
    for (int j = 1; j <= 21; ++j) {
        block[j - 1].number = QString::number(j);
        block[j - 1].name = "R" + QString::number(race) + " HORSE " + QString::number(j);
    }
    return block;
}

QString cardText(const std::vector<CardLine>& lines, const QString& lineEnd = QStringLiteral("\r\n"))
{
    QString text;
    for (const CardLine& l : lines)
        text += "\"" + l.code + "\",\"5-2\",\"" + l.number + "\",\"" + l.name + "\"" + lineEnd;
    return text;
}

QByteArray cardBytes(const std::vector<CardLine>& lines, const QByteArray& lineEnd = "\r\n")
{
    return cardText(lines, QString::fromLatin1(lineEnd)).toLatin1();
}

QByteArray encoded(QStringConverter::Encoding encoding, const QString& text)
{
    QStringEncoder encoder(encoding);
    return encoder(text);
}

std::vector<CardLine> fullCard(int races)
{
    std::vector<CardLine> lines;
    for (int race = 1; race <= races; ++race) {
        const std::vector<CardLine> block = fullBlock(race);
        lines.insert(lines.end(), block.begin(), block.end());
    }
    return lines;
}

QByteArray record(const QString& post, int pool, const QString& number, const QString& name)
{
    return "\"" + post.toLatin1() + "\"," + QByteArray::number(pool) + ",\"" + number.toLatin1() + "\",\"" +
           name.toLatin1() + "\"\r\n";
}

const QByteArray EmptySlot = "\"\",0,\"\",\"zzz\"\r\n";

// The horses file of a race: rows given by post, the others empty slots.
QByteArray horsesFile(const std::map<int, QByteArray>& rows)
{
    QByteArray bytes;
    for (int post = 1; post <= 21; ++post) {
        const auto it = rows.find(post);
        bytes += it == rows.end() ? EmptySlot : it->second;
    }
    return bytes;
}

QByteArray fullField(int race, int lines = 21)
{
    std::map<int, QByteArray> rows;
    for (int j = 1; j <= lines; ++j)
        rows[j] = record(QString::number(j), 0, QString::number(j), "R" + QString::number(race) + " HORSE " + QString::number(j));
    return horsesFile(rows);
}

// A field the screen saved before the import.
QByteArray oldField(int race) { return "\"1\",\"0\",\"1 \",\"OLD HORSE OF RACE " + QByteArray::number(race) + "\"\r\n"; }

class RaceCardTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // As on a visit of the horses screen.
        ProgramState& s = state();
        test::visitRace(3);
        s.PrintReceipts = FieldValue::text(QStringLiteral("yes"));
        for (int race = 1; race <= RaceCount; ++race) {
            writeFile(horsesPath(race), oldField(race));
            writeFile("C:\\Quintavel\\Horsesbackup Race" + QString::number(race), oldField(race));
        }
    }

    void expectFinal(const QString& text) { dialogs().expectMessage(platform::programTitle(), text, MsgButtons::OK, MsgAnswer::OK); }
    void expectHorses(const QString& text) { dialogs().expectMessage("Horses", text, MsgButtons::OK, MsgAnswer::OK); }
    void expectReport(const QString& context, int error)
    {
        dialogs().expectMessage(context, fileErrorText(RuntimeError(error)), MsgButtons::OK, MsgAnswer::OK);
    }

    // Runs the import of a card holding one race's block.
    bool importRace1(const std::vector<CardLine>& block)
    {
        writeFile(CardPath, cardBytes(block));
        return RunRaceCardImport();
    }

    static void expectOldFields(int fromRace)
    {
        for (int race = fromRace; race <= RaceCount; ++race) {
            SCOPED_TRACE(race);
            EXPECT_EQ(readFile(horsesPath(race)), oldField(race));
        }
    }

    static void expectFilesClosed()
    {
        EXPECT_TRUE(Files::openFiles().isEmpty());
    }
};

TEST_F(RaceCardTest, AFullCardReplacesTheFieldsOfAllTwelveRaces)
{
    writeFile(CardPath, cardBytes(fullCard(12)));
    expectFinal(Success);

    EXPECT_TRUE(RunRaceCardImport());

    for (int race = 1; race <= RaceCount; ++race) {
        SCOPED_TRACE(race);
        EXPECT_EQ(readFile(horsesPath(race)), fullField(race));
        // No backup twin is written.
        EXPECT_EQ(readFile("C:\\Quintavel\\Horsesbackup Race" + QString::number(race)), oldField(race));
    }
    EXPECT_EQ(fileContext(), "Write updated horses");
    expectFilesClosed();
}

TEST_F(RaceCardTest, TheCardIsFoundWhateverItsLineEndsAndLetterCase)
{
    struct Case {
        QString name;
        QByteArray lineEnd;
    };
    const std::vector<Case> cases = {
        {"derbyday.txt", "\n"}, {"DERBYDAY.TXT", "\r\n"}, {"Derbyday.Txt", "\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        for (int race = 1; race <= RaceCount; ++race) writeFile(horsesPath(race), oldField(race));
        const QString path = "C:\\Quintavel\\" + c.name;
        writeFile(path, cardBytes(fullCard(12), c.lineEnd));
        expectFinal(Success);

        EXPECT_TRUE(RunRaceCardImport());

        for (int race = 1; race <= RaceCount; ++race) EXPECT_EQ(readFile(horsesPath(race)), fullField(race));
        ASSERT_TRUE(QFile::remove(hostPath(path)));
    }
}

TEST_F(RaceCardTest, TheCardIsReadInTheEncodingItWasSavedIn)
{
    // Names with letters of the files' code page, which the horses files
    // hold as single bytes.
    std::vector<CardLine> card = fullCard(12);
    card[0].name = QString::fromUtf8("Café Olé");
    card[21 * 11 + 20].name = QString::fromUtf8("Smørrebrød");
    const QString text = cardText(card);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"Latin-1", text.toLatin1()},
        {"UTF-8", encoded(QStringConverter::Utf8, text)},
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbf" + encoded(QStringConverter::Utf8, text)},
        {"UTF-16 LE with a byte-order mark", "\xff\xfe" + encoded(QStringConverter::Utf16LE, text)},
        {"UTF-16 BE with a byte-order mark", "\xfe\xff" + encoded(QStringConverter::Utf16BE, text)},
    };
    QByteArray race1 = fullField(1);
    race1.replace("R1 HORSE 1\"", "Caf\xe9 Ol\xe9\"");
    QByteArray race12 = fullField(12);
    race12.replace("R12 HORSE 21\"", "Sm\xf8rrebr\xf8" "d\"");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int race = 1; race <= RaceCount; ++race) writeFile(horsesPath(race), oldField(race));
        writeFile(CardPath, c.bytes);
        expectFinal(Success);

        EXPECT_TRUE(RunRaceCardImport());

        EXPECT_EQ(readFile(horsesPath(1)), race1);
        for (int race = 2; race <= 11; ++race) EXPECT_EQ(readFile(horsesPath(race)), fullField(race));
        EXPECT_EQ(readFile(horsesPath(12)), race12);
        expectFilesClosed();
    }
}

TEST_F(RaceCardTest, ACharacterTheHorsesFilesCannotHoldChangesNoRace)
{
    struct Case {
        const char* name;
        int race;
        int line;
        CardLine cardLine;
        int post;  // the post named, 0 when the card imports
        QString character;
    };
    const std::vector<Case> cases = {
        {"in a name", 7, 5, {"PP5", "5", QString::fromUtf8("Łódź Express")}, 5, QString::fromUtf8("Ł")},
        {"in a horse number", 12, 21, {"PP21", QString::fromUtf8("21Ж"), "LAST"}, 21, QString::fromUtf8("Ж")},
        {"on a line that fills another post", 2, 15, {"AB3", "3", QString::fromUtf8("Dvořák")}, 3,
         QString::fromUtf8("ř")},
        {"in the post code's stored part", 1, 12, {QString::fromUtf8("PP1€"), "12", "TWELVE"}, 1,
         QString::fromUtf8("€")},
        // Texts that are not stored do not count.
        {"in the code's letters before the post", 3, 4, {QString::fromUtf8("ŁŁ4"), "4", "FOUR"}, 0, {}},
        {"on a line of a horse not in the field", 4, 6, {"AE", "6", QString::fromUtf8("Łódź")}, 0, {}},
        {"on a line without a name", 5, 8, {"PP8", QString::fromUtf8("8Ж"), ""}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int race = 1; race <= RaceCount; ++race) writeFile(horsesPath(race), oldField(race));
        std::vector<CardLine> card = fullCard(12);
        card[21 * (c.race - 1) + c.line - 1] = c.cardLine;
        writeFile(CardPath, encoded(QStringConverter::Utf8, cardText(card)));
        if (c.post == 0) {
            expectFinal(Success);
            EXPECT_TRUE(RunRaceCardImport());
            EXPECT_EQ(readFile(horsesPath(12)), fullField(12));
            continue;
        }
        expectHorses(QStringLiteral("Race card not loaded: race %1 post %2 holds the character %3, which the horses "
                                    "files cannot store. No race was changed - correct derbyday.txt and download "
                                    "again.")
                         .arg(c.race)
                         .arg(c.post)
                         .arg(c.character));

        EXPECT_FALSE(RunRaceCardImport());

        dialogs().verifyDone();
        expectOldFields(1);
        expectFilesClosed();
    }
}

// A bare item reads as a number, and one too large to hold (1e999) has no
// text to stage: the import hands the failure back under the staging step's
// title, its screen shows it and, the card never having been staged whole,
// no race is changed.
TEST_F(RaceCardTest, AnItemTooLargeToStageIsReportedAndChangesNoRace)
{
    struct Case {
        const char* name;
        QString line;  // race 4, line 6, as the card holds it
    };
    const std::vector<Case> cases = {
        {"as the post code", "1e999,\"5-2\",\"6\",\"SIX\""},
        {"as the horse number", "\"PP6\",\"5-2\",1e999,\"SIX\""},
        {"as the name", "\"PP6\",\"5-2\",\"6\",-1E999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = cardText(fullCard(12)).split(QStringLiteral("\r\n"));
        lines[21 * 3 + 5] = c.line;
        writeFile(CardPath, lines.join(QStringLiteral("\r\n")).toLatin1());
        // The failure's box alone: no success is announced.
        expectReport("input derbyday file", err::Overflow);

        EXPECT_FALSE(RunRaceCardImport());

        dialogs().verifyDone();
        expectOldFields(1);
        expectFilesClosed();
    }
}

TEST_F(RaceCardTest, InvalidPostsAreNotReportedForACardThatIsRefused)
{
    std::vector<CardLine> card = fullCard(12);
    card[4] = {"ABC", "5", "FIVE"};                       // race 1: an invalid post
    card[21 * 8] = {"PP1", "1", QString::fromUtf8("Ωmega")};  // race 9: a name the files cannot hold
    writeFile(CardPath, encoded(QStringConverter::Utf8, cardText(card)));
    expectHorses(QString::fromUtf8("Race card not loaded: race 9 post 1 holds the character Ω, which the horses "
                                   "files cannot store. No race was changed - correct derbyday.txt and download "
                                   "again."));

    EXPECT_FALSE(RunRaceCardImport());

    expectOldFields(1);
}

TEST_F(RaceCardTest, PostCodesPlaceTheHorsesOrLeaveTheirSlotsEmpty)
{
    std::vector<CardLine> block = emptyBlock();
    auto set = [&](int line, const QString& code, const QString& number, const QString& name) {
        block[line - 1] = {code, number, name};
    };
    set(2, "PP2", "2", "");              // no name: slot 2 empty
    set(4, "AB4", "4", "DELTA");         // two letters and the post
    set(5, "AE", "5", "ECHO");           // also eligible, not in the field
    set(6, "MTO", "6", "FOXTROT");       // "MTO" as it stands in the file
    set(7, "XY7", "  7", "GOLF");        // leading blanks of the number go
    set(8, "8", "8", "HOTEL");           // a code too short: the whole code
    set(9, "ZZ9 ", "9A", "INDIA");       // only the one character after the two letters
    set(12, "AB12", "12", "LIMA");       // two characters from line 10 on
    set(13, "XXAE", "13", "MIKE");       // "AE" after the post is taken
    set(15, "AB3", "15", "PAPA");        // another line's row: row 3 filled, slot 15 left as it was
    set(21, "AB21", "21", "UNIFORM");
    expectFinal(Success);

    EXPECT_TRUE(importRace1(block));

    EXPECT_EQ(readFile(horsesPath(1)), horsesFile({
                                           {3, record("3", 0, "15", "PAPA")},
                                           {4, record("4", 0, "4", "DELTA")},
                                           {7, record("7", 0, "7", "GOLF")},
                                           {8, record("8", 0, "8", "HOTEL")},
                                           {9, record("9", 9, "9A", "INDIA")},
                                           {12, record("12", 0, "12", "LIMA")},
                                           {21, record("21", 0, "21", "UNIFORM")},
                                       }));
    expectOldFields(2);  // a card of one race
}

TEST_F(RaceCardTest, AnInvalidPostIsReportedAndItsSlotLeftEmpty)
{
    struct Case {
        int line;
        QString code;
        QString message;
    };
    const std::vector<Case> cases = {
        {5, "ABC", BelowRange},   // a letter where the post stands
        {10, "AB0", BelowRange},  // "0"
        {2, "", BelowRange},      // no code at all
        {11, "AB22", AboveRange},
        {14, "AB99", AboveRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        std::vector<CardLine> block = emptyBlock();
        block[c.line - 1] = {c.code, "7", "SEVEN"};
        block[20] = {"PP21", "21", "LAST"};  // the import goes on after the message
        expectHorses(c.message);
        expectFinal(Success);

        EXPECT_TRUE(importRace1(block));

        EXPECT_EQ(readFile(horsesPath(1)), horsesFile({{21, record("21", 0, "21", "LAST")}}));
    }
}

TEST_F(RaceCardTest, CoupledEntriesGetTheirPoolsFromTheSuffixes)
{
    struct Case {
        const char* what;
        QStringList numbers;  // posts 1, 2, ... in order
        std::vector<int> pools;
    };
    const std::vector<Case> cases = {
        {"1A and 1B", {"1A", "1B", "2"}, {1, 1, 0}},
        {"the partner without a suffix joins", {"1", "1A", "5"}, {1, 1, 0}},
        {"suffix B alone", {"2B", "2"}, {2, 2}},
        {"no suffixed partner", {"1", "2", "3"}, {0, 0, 0}},
        {"entry without a partner", {"4", "3A", "5"}, {0, 3, 0}},
        {"only the first plain partner", {"1", "1A", "1"}, {1, 1, 0}},
        {"lower-case suffix is no entry", {"1a", "1"}, {0, 0}},
        {"three characters below 10", {"01A", "1"}, {1, 1}},
        {"suffix of a longer number", {"101A", "1"}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CardLine> block = emptyBlock();
        std::map<int, QByteArray> rows;
        for (int i = 0; i < c.numbers.size(); ++i) {
            const QString post = QString::number(i + 1);
            block[i] = {"PP" + post, c.numbers[i], "HORSE " + post};
            rows[i + 1] = record(post, c.pools[i], c.numbers[i], "HORSE " + post);
        }
        expectFinal(Success);

        EXPECT_TRUE(importRace1(block));

        EXPECT_EQ(readFile(horsesPath(1)), horsesFile(rows));
    }
}

TEST_F(RaceCardTest, AnEntryWithoutAPoolOfZeroToNineStaysPoolZeroAndIsNamed)
{
    std::vector<CardLine> card = fullCard(3);
    card[21 * 2 + 0].number = "12A";  // race 3, posts 1, 3 and 5
    card[21 * 2 + 2].number = "12B";
    card[21 * 2 + 4].number = "10B";
    // Post 2 is numbered "2", the last digit of pool 12: it stays on its own too.
    writeFile(CardPath, cardBytes(card));
    expectFinal(Success + "\r\n" +
                "Coupled entries not pooled (pool number outside 0 to 9): race 3 horse 12A, race 3 horse 12B, "
                "race 3 horse 10B - set their pools by hand.");

    EXPECT_TRUE(RunRaceCardImport());

    std::map<int, QByteArray> rows;
    for (int j = 1; j <= 21; ++j)
        rows[j] = record(QString::number(j), 0, card[42 + j - 1].number, "R3 HORSE " + QString::number(j));
    EXPECT_EQ(readFile(horsesPath(3)), horsesFile(rows));
}

TEST_F(RaceCardTest, ADoubleQuoteInANumberOrNameBecomesAnApostrophe)
{
    // Items without quotes may hold a double quote.
    writeFile(CardPath, "PP1,5-2,5,BIG \"RED\" ONE\r\n"
                        "PP2,5-2,7\",SEVEN\r\n");
    expectFinal("Race card ended inside race 1 - its missing posts were left empty. "
                "Check track program for last minute changes.");

    EXPECT_TRUE(RunRaceCardImport());

    EXPECT_EQ(readFile(horsesPath(1)),
              horsesFile({{1, record("1", 0, "5", "BIG 'RED' ONE")}, {2, record("2", 0, "7'", "SEVEN")}}));
}

TEST_F(RaceCardTest, ACardOfFewerRacesLeavesTheLaterRacesUntouched)
{
    writeFile(CardPath, cardBytes(fullCard(3)));
    expectFinal(Success);

    EXPECT_TRUE(RunRaceCardImport());

    for (int race = 1; race <= 3; ++race) EXPECT_EQ(readFile(horsesPath(race)), fullField(race));
    expectOldFields(4);
    expectFilesClosed();
}

TEST_F(RaceCardTest, ACardEndingInsideABlockFillsTheRestWithEmptySlotsAndSaysSo)
{
    struct Case {
        const char* what;
        QByteArray tail;  // after three full races and four lines of race 4
    };
    const std::vector<Case> cases = {
        {"at a line end", ""},
        {"inside a line", "\"PP5\",\"5-2\""},
    };
    const QString message = "Race card ended inside race 4 - its missing posts were left empty. "
                            "Check track program for last minute changes.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CardLine> card = fullCard(4);
        card.resize(3 * 21 + 4);
        writeFile(CardPath, cardBytes(card) + c.tail);
        expectFinal(message);

        EXPECT_TRUE(RunRaceCardImport());

        for (int race = 1; race <= 3; ++race) EXPECT_EQ(readFile(horsesPath(race)), fullField(race));
        EXPECT_EQ(readFile(horsesPath(4)), fullField(4, 4));
        expectOldFields(5);
    }
}

TEST_F(RaceCardTest, AnEmptyCardChangesNothingAndEndsLikeAShortCard)
{
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\n\r\n")}) {
        writeFile(CardPath, bytes);
        // It ends at a block boundary like a card of fewer races.
        expectFinal(Success);

        EXPECT_TRUE(RunRaceCardImport());

        expectOldFields(1);
    }
}

TEST_F(RaceCardTest, AMissingCardIsReportedAndNothingIsWritten)
{
    expectHorses("Race card file derbyday.txt not found in the data directory. "
                 "Check \"Download Horses\" on our web site for how to get it.");
    expectReport("derbyday input", err::FileNotFound);

    EXPECT_FALSE(RunRaceCardImport());

    expectOldFields(1);
    expectFilesClosed();
}

TEST_F(RaceCardTest, AMissingDataDirectoryIsOnlyReported)
{
    state().DataPath = QStringLiteral("C:\\Elsewhere\\");
    expectReport("derbyday input", err::PathNotFound);

    EXPECT_FALSE(RunRaceCardImport());
}

TEST_F(RaceCardTest, AFileFailureStopsTheImportWhereItHappened)
{
    writeFile(CardPath, cardBytes(fullCard(12)));
    // A reader holding race 2's file open blocks its replacement.
    std::optional<platform::InputFile> held(std::in_place, horsesPath(2));
    expectReport("Write updated horses", err::PermissionDenied);

    EXPECT_FALSE(RunRaceCardImport());

    held.reset();
    EXPECT_EQ(readFile(horsesPath(1)), fullField(1));
    expectOldFields(2);
    expectFilesClosed();
}

// An import that fails at any step of writing race r's field has given
// races 1 to r - 1 their new fields, leaves race r and the later races with
// their old ones, never a half-written file, and ends without the success
// message. A card of three races is enough to show it.
TEST_F(RaceCardTest, FailedStepLeavesEveryRaceAWholeFieldAndEndsWithoutSuccess)
{
    bool imported = false;
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            for (int race = 1; race <= RaceCount; ++race) writeFile(horsesPath(race), oldField(race));
            writeFile(CardPath, cardBytes(fullCard(3)));
            if (failing) {
                expectReport("Write updated horses", failing->error);
            } else {
                expectFinal(Success);
            }
        },
        [&] { imported = RunRaceCardImport(); },
        [&](const test::FailedStep& failed, int) {
            dialogs().verifyDone();
            EXPECT_FALSE(imported);
            const int failedRace = failed.path.section(QStringLiteral("Race"), -1).toInt();
            ASSERT_GE(failedRace, 1);
            for (int race = 1; race <= RaceCount; ++race) {
                SCOPED_TRACE(race);
                EXPECT_EQ(readFile(horsesPath(race)), race < failedRace && race <= 3 ? fullField(race) : oldField(race));
            }
            expectFilesClosed();
        });
}

// The import itself shows nothing: its messages come back in the order
// they arose, the invalid posts of each race before the race is written,
// followed by the failure that ended it, titled by its step.
TEST_F(RaceCardTest, TheImportHandsBackItsMessagesAndFailureWithoutABox)
{
    std::vector<CardLine> card = fullCard(3);
    card[4] = {"ABC", "5", "FIVE"};            // race 1
    card[21 + 10] = {"AB22", "11", "ELEVEN"};  // race 2
    card[42 + 2] = {"AB0", "3", "THREE"};      // race 3, never reached
    writeFile(CardPath, cardBytes(card));
    std::optional<platform::InputFile> held(std::in_place, horsesPath(2));

    const RaceCardImport result = importRaceCard(state());

    held.reset();
    dialogs().verifyDone();
    EXPECT_EQ(result.messages, (QStringList{BelowRange, AboveRange}));
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->number(), err::PermissionDenied);
    EXPECT_EQ(result.failure->context(), "Write updated horses");
    EXPECT_FALSE(result.completed());
    expectOldFields(2);
}

TEST_F(RaceCardTest, ImportRaceCardRunsTheImport)
{
    writeFile(CardPath, cardBytes(fullCard(12)));
    expectFinal(Success);

    ImportRaceCard();

    EXPECT_EQ(readFile(horsesPath(12)), fullField(12));
}

}  // namespace
}  // namespace qv
