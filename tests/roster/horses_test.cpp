/*
 * Tests the horse-roster checks and writers for race 3: which pool texts pass, which post fails
 * first, text that cannot be stored in a record, the refusal that ranks these problems, the
 * instructions text, and the writers SaveHorseRows, RebuildHorsesFile and WriteClearedField. The
 * check tests copy the laid-out rows from designRows and edit one or two posts, so every case
 * differs from passing rows in only those posts. The write tests run on a DriveFixture whose SetUp
 * fills the horse table with known values, so each test can see which columns a writer rewrites
 * and which it keeps. File expectations are whole byte strings built with screenLine.
 */
#include "roster/horses.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/file_names.h"
#include "common/record_line.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

using test::errorOf;

// The race 3 horses file and its backup, as literal paths the tests read back after the writers
// run with race 3 current.
const QString Horses3 = QStringLiteral("C:\\Quintavel\\Horses Race3");
const QString Backup3 = QStringLiteral("C:\\Quintavel\\Horsesbackup Race3");

// The rows the screen first lays out for every post; firstFailingPool and horseRowsRefusal expect
// nothing of them, so they are a passing base for edits.
HorseRows designRows()
{
    HorseRows rows;
    // Rows are indexed from zero and posts from one, so post p sits at index p-1.
    for (int post = 1; post <= PostCount; ++post) rows[post - 1] = designRow(post);
    return rows;
}

// The line of a screen-written record.
QByteArray screenLine(const QString& post, const QString& pool, const QString& number, const QString& name)
{
    // Every field is quoted and the line ends in CR LF; for example "1","0","5","Alpha" followed
    // by CR LF. The Latin-1 bytes compare directly with readFile.
    return QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\"\r\n").arg(post, pool, number, name).toLatin1();
}

// A leading zero as in "09" passes, while blank, a leading space, two digits, a fraction, a sign
// or a letter fail.
TEST(HorseRowChecks, PoolBoxPassesOnlyForAWholeNumberFromZeroToNine)
{
    struct Case { const char* text; bool passes; };
    const std::vector<Case> cases = {
        {"0", true}, {"1", true}, {"9", true}, {"09", true},
        {"", false},  {" 1", false}, {"10", false}, {"1.5", false}, {"-1", false},
        {"A", false}, {"1A", false}, {"9.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(poolTextPasses(QString::fromLatin1(c.text)), c.passes);
    }
}

// Post 2 holds pool "3", which passes; post 9 is empty and post 15 holds "10", and both fail. The
// result is 9, the lower of the two, given as a post number and not an index.
TEST(HorseRowChecks, FirstFailingPoolIsTheLowestPost)
{
    HorseRows rows = designRows();
    EXPECT_EQ(firstFailingPool(rows), std::nullopt);
    rows[1].pool = QStringLiteral("3");
    rows[8].pool = QString();
    rows[14].pool = QStringLiteral("10");
    EXPECT_EQ(firstFailingPool(rows), 9);
}

// A failing text is reported with its post as "Post N: " followed by the problem. Only the exact
// lowercase zzz in the name is refused; capitals, a blank, a fourth z or zzz as the number pass.
TEST(HorseRowChecks, NumberOrNameThatCannotBeStoredNamesItsPost)
{
    // Quotes, line feeds and carriage returns all share this one message.
    const QString quoteOrBreak = recordTextProblemMessage();
    struct Case { const char* name; int post; QString number; QString horse; std::optional<QString> message; };
    const std::vector<Case> cases = {
        {"plain texts", 5, QStringLiteral("5A"), QStringLiteral("SMITH, JOHN's"), std::nullopt},
        {"letters of the files' code page", 9, QStringLiteral("9"), QString::fromUtf8("Café Müller ÿ"), std::nullopt},
        {"quote in name", 5, QStringLiteral("5"), QStringLiteral("Dr \"Fager\""), "Post 5: " + quoteOrBreak},
        {"quote in number", 12, QStringLiteral("1\""), QStringLiteral("Beta"), "Post 12: " + quoteOrBreak},
        {"line break in name", 21, QStringLiteral("9"), QStringLiteral("Two\nLines"), "Post 21: " + quoteOrBreak},
        {"carriage return in number", 1, QStringLiteral("1\r"), QStringLiteral("Alpha"), "Post 1: " + quoteOrBreak},
        {"name outside the code page", 7, QStringLiteral("7"), QString::fromUtf8("Łódź"),
         QString::fromUtf8("Post 7: The character Ł cannot be stored in the Horses file - please remove it")},
        {"number outside the code page", 3, QString::fromUtf8("3Ж"), QStringLiteral("Gamma"),
         QString::fromUtf8("Post 3: The character Ж cannot be stored in the Horses file - please remove it")},
        {"a character beyond the Basic Multilingual Plane is named whole", 4, QStringLiteral("4"),
         QString::fromUtf8("Lucky 🐎"),
         QString::fromUtf8("Post 4: The character 🐎 cannot be stored in the Horses file - please remove it")},
        // The loads take the quoted name "zzz", exactly so, for an empty
        // post; other spellings are horses like any other.
        {"name that marks an empty post", 6, QStringLiteral("6"), QStringLiteral("zzz"),
         QStringLiteral("Post 6: The name zzz marks an empty post in the Horses file - please change it")},
        {"the marker on the last post", 21, QStringLiteral("21"), EmptySlotName, "Post 21: " + emptySlotNameProblem()},
        {"the marker in capitals", 6, QStringLiteral("6"), QStringLiteral("ZZZ"), std::nullopt},
        {"the marker with a blank", 6, QStringLiteral("6"), QStringLiteral(" zzz"), std::nullopt},
        {"the removed-bettor mark", 6, QStringLiteral("6"), QStringLiteral("zzzz"), std::nullopt},
        {"the marker as a horse number", 6, QStringLiteral("zzz"), QStringLiteral("Gamma"), std::nullopt},
    };
    // Each case changes only the number and name of its one post in fresh rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HorseRows rows = designRows();
        rows[c.post - 1].number = c.number;
        rows[c.post - 1].name = c.horse;
        EXPECT_EQ(rowsTextProblem(rows), c.message);
    }
}

// The one check of UPDATE HORSES, leaving with a save and the scratch: the
// pools of all rows before any number or name, whatever post each is on.
TEST(HorseRowChecks, RefusalShowsTheFirstFailingPoolBeforeAnyTextProblem)
{
    const QString poolMessage = QStringLiteral("Pool number must be between 0 and 9");
    const QString horsesTitle = QStringLiteral("Horses");
    struct Case {
        const char* name;
        std::function<void(HorseRows&)> edit;
        std::optional<HorseRowsRefusal> refusal;
    };
    // A pool refusal carries the Horses title and its post, while a text refusal carries only its
    // message. The last case has a bad name on post 3 and a bad pool on post 12, and the pool
    // still wins.
    const std::vector<Case> cases = {
        {"rows as laid out", [](HorseRows&) {}, std::nullopt},
        {"typed rows", [](HorseRows& r) { r[0] = {"1", "2", "5A", "Alpha"}; r[20] = {"21", "9", "", ""}; },
         std::nullopt},
        {"a pool of 10", [](HorseRows& r) { r[3].pool = "10"; }, HorseRowsRefusal{poolMessage, horsesTitle, 4}},
        {"the first of two failing pools", [](HorseRows& r) { r[1].pool = "3"; r[8].pool = ""; r[14].pool = "1.5"; },
         HorseRowsRefusal{poolMessage, horsesTitle, 9}},
        {"a quote in a name", [](HorseRows& r) { r[4].name = "Dr \"Fager\""; },
         HorseRowsRefusal{"Post 5: " + recordTextProblemMessage(), std::nullopt, std::nullopt}},
        {"the empty-post name", [](HorseRows& r) { r[5].name = EmptySlotName; },
         HorseRowsRefusal{"Post 6: " + emptySlotNameProblem(), std::nullopt, std::nullopt}},
        {"a failing pool after a name that cannot be stored",
         [](HorseRows& r) { r[2].name = "Two\nLines"; r[11].pool = " 1"; },
         HorseRowsRefusal{poolMessage, horsesTitle, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HorseRows rows = designRows();
        c.edit(rows);
        EXPECT_EQ(horseRowsRefusal(rows), c.refusal);
    }
}

TEST(HorseTexts, InstructionsAreTenParagraphsSeparatedByABlankLine)
{
    resetState();
    const QString text = horsesInstructions();
    // The paragraphs are split on CR LF CR LF, so ten paragraphs mean nine blank lines between
    // them.
    const QStringList paragraphs = text.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(paragraphs.size(), 10);
    EXPECT_EQ(paragraphs[0], "Note New Procedure to get horses. Check \"Download Horses\" on our web site");
    EXPECT_EQ(paragraphs[6], "The first pool number MUST BE 1, the second pool number MUST BE 2, etc  - pool number "
                             "must be 0 to 9");
    EXPECT_EQ(paragraphs[9], "Derby, Preakness, Belmont horse files will be available from our website the evening "
                             "before the race. Click the Download button (requires an active internet connection");
}

class HorsesWriteTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        // Race 3 is current, so the writers target the Race3 files.
        state().CurrentRace = FieldValue::number(3);
        for (int race = 1; race <= RaceCount; ++race) state().RaceSuffix(race) = raceSuffix(race);
        // What the last read left in the post column, which the savers keep.
        for (int post = 1; post <= PostCount; ++post) {
            // The post column holds 100 plus the post, for example 101 for post 1. A writer that
            // keeps the column leaves 101, and one that rewrites it leaves the post itself.
            state().HorseTable(post, 1) = FieldValue::number(100 + post);
            for (int col = 2; col <= 4; ++col) state().HorseTable(post, col) = FieldValue::text(QStringLiteral("old"));
        }
    }

    // Rows 1 to 3 typed, the rest as laid out.
    static HorseRows typedRows()
    {
        HorseRows rows = designRows();
        rows[0] = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("Alpha")};
        rows[1] = {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("Beta, Jr")};
        // Row 3 has a blank post and a blank name, which show whether blanks are written as they
        // stand.
        rows[2] = {QString(), QStringLiteral("1"), QStringLiteral("1A"), QString()};
        return rows;
    }
};

TEST_F(HorsesWriteTest, SaveWritesFileAndBackupWithNumbersPaddedToTwoCharacters)
{
    std::vector<int> written;
    // The callback runs once for each post written, which makes 21 calls in all.
    SaveHorseRows(state(), state(), typedRows(), [&](int post) { written.push_back(post); });

    // Save pads the number to two characters with a trailing blank: "5" becomes "5 ", and the
    // laid-out " " becomes "  ". "12" and "1A" are already two characters and stay as they are.
    QByteArray expected = screenLine("1", "0", "5 ", "Alpha") + screenLine("2", "1", "12", "Beta, Jr") +
                          screenLine("", "1", "1A", "");
    for (int post = 4; post <= PostCount; ++post) expected += screenLine(QString::number(post), "0", "  ", " ");
    EXPECT_EQ(readFile(Horses3), expected);
    EXPECT_EQ(readFile(Backup3), expected);
    EXPECT_EQ(written.size(), 21u);
    // The context is left naming the backup, so the backup was the last file written.
    EXPECT_EQ(fileContext(), "Horsesbackup output");

    // The table keeps the number as typed and the post as last read.
    const ProgramState& s = state();
    // The table keeps 101 in the post column and the unpadded "5", so padding only touches the
    // file.
    EXPECT_EQ(s.HorseTable(1, 1).rawNumber(), 101);
    EXPECT_EQ(s.HorseTable(1, 2).rawText(), "0");
    EXPECT_EQ(s.HorseTable(1, 3).rawText(), "5");
    EXPECT_EQ(s.HorseTable(1, 4).rawText(), "Alpha");
    EXPECT_EQ(s.HorseTable(4, 3).rawText(), " ");
}

TEST_F(HorsesWriteTest, RebuildWritesTheHorsesFileAloneWithNumbersAsTheyStand)
{
    RebuildHorsesFile(state(), state(), typedRows(), {});

    QByteArray expected = screenLine("1", "0", "5", "Alpha") + screenLine("2", "1", "12", "Beta, Jr") +
                          screenLine("", "1", "1A", "");
    // Rebuild writes numbers unpadded, so the laid-out " " stays one blank here, where Save wrote
    // two.
    for (int post = 4; post <= PostCount; ++post) expected += screenLine(QString::number(post), "0", " ", " ");
    EXPECT_EQ(readFile(Horses3), expected);
    // Rebuild writes no backup at all.
    EXPECT_FALSE(fileExists(Backup3));
    EXPECT_EQ(state().HorseTable(2, 4).rawText(), "Beta, Jr");
    EXPECT_EQ(state().HorseTable(2, 1).rawNumber(), 102);
}

TEST_F(HorsesWriteTest, FailedSaveNamesTheFileBeingWritten)
{
    // The data folder does not exist, so the first open fails with PathNotFound, and the context
    // shows that the main Horses file was attempted first. The table still holds "old" after the
    // failure, so none of the rows reached it.
    state().DataPath = QStringLiteral("C:\\Missing\\");
    EXPECT_EQ(errorOf([] { SaveHorseRows(state(), state(), designRows(), {}); }), err::PathNotFound);
    EXPECT_EQ(fileContext(), "Horses output");
    EXPECT_EQ(state().HorseTable(1, 4).rawText(), "old");
}

TEST_F(HorsesWriteTest, ClearWritesBarePostsAndEmptyHorsesIntoFileAndTable)
{
    // The backup is filled beforehand so the test can show that clearing leaves it untouched.
    writeFile(Backup3, "kept");
    WriteClearedField(state(), state());

    QByteArray expected;
    // A cleared line leaves the post unquoted, sets the pool to "0" and leaves the number and name
    // empty, unlike the fully quoted lines of screenLine.
    for (int post = 1; post <= PostCount; ++post) expected += QByteArray::number(post) + ",\"0\",\"\",\"\"\r\n";
    EXPECT_EQ(readFile(Horses3), expected);
    EXPECT_EQ(readFile(Backup3), "kept");
    EXPECT_EQ(fileContext(), "Horses output");
    for (int post = 1; post <= PostCount; ++post) {
        SCOPED_TRACE(post);
        const ProgramState& s = state();
        // The post column turns from 100 plus the post into a number equal to the post.
        EXPECT_TRUE(s.HorseTable(post, 1).isNumber());
        EXPECT_EQ(s.HorseTable(post, 1).rawNumber(), post);
        EXPECT_EQ(s.HorseTable(post, 2).rawText(), "0");
        EXPECT_EQ(s.HorseTable(post, 3).rawText(), "");
        EXPECT_EQ(s.HorseTable(post, 4).rawText(), "");
    }
    // The message starts with a blank before the race suffix.
    EXPECT_EQ(clearedMessage(state()), " Race3 Horse file cleared");
}

}  // namespace
}  // namespace qv
