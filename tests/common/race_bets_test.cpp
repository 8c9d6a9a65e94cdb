#include "common/race_bets.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/records.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"
#include "ui/error_report.h"

namespace qv {
namespace {

using platform::Drives;
using platform::Files;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::ScriptedDialogs;
using test::errorOf;

// ------------------------------------------------------------ tables

TEST(Tables, IndexesOutsideTheBoundsAreSubscriptErrors)
{
    // The cases fix the valid index ranges. PoolTable takes rows 1 to 22 and columns 1 to 5,
    // HorseTable goes up to row 21, and PoolGroups has 10 rows. RaceSuffix takes 1 to 12 and
    // PoolColours takes 0 to 9. BetTable has no rows until sizeCapacityTables runs, so even (1,1)
    // fails.
    ProgramState s;
    struct Case { const char* name; std::function<void()> access; int expected; };
    const std::vector<Case> cases = {
        {"PoolTable(1,1)", [&] { s.PoolTable(1, 1); }, 0},
        {"PoolTable(22,5)", [&] { s.PoolTable(22, 5); }, 0},
        {"PoolTable(0,1)", [&] { s.PoolTable(0, 1); }, err::SubscriptOutOfRange},
        {"PoolTable(23,1)", [&] { s.PoolTable(23, 1); }, err::SubscriptOutOfRange},
        {"PoolTable(1,0)", [&] { s.PoolTable(1, 0); }, err::SubscriptOutOfRange},
        {"PoolTable(1,6)", [&] { s.PoolTable(1, 6); }, err::SubscriptOutOfRange},
        {"HorseTable(21,4)", [&] { s.HorseTable(21, 4); }, 0},
        {"HorseTable(22,1)", [&] { s.HorseTable(22, 1); }, err::SubscriptOutOfRange},
        {"PoolGroups(10,2)", [&] { s.PoolGroups(10, 2); }, 0},
        {"PoolGroups(11,1)", [&] { s.PoolGroups(11, 1); }, err::SubscriptOutOfRange},
        {"RaceSuffix(1)", [&] { s.RaceSuffix(1); }, 0},
        {"RaceSuffix(12)", [&] { s.RaceSuffix(12); }, 0},
        {"RaceSuffix(0)", [&] { s.RaceSuffix(0); }, err::SubscriptOutOfRange},
        {"RaceSuffix(13)", [&] { s.RaceSuffix(13); }, err::SubscriptOutOfRange},
        {"PoolColours(0)", [&] { s.PoolColours(0); }, 0},
        {"PoolColours(-1)", [&] { s.PoolColours(-1); }, err::SubscriptOutOfRange},
        {"PoolColours(10)", [&] { s.PoolColours(10); }, err::SubscriptOutOfRange},
        {"unsized BetTable(1,1)", [&] { s.BetTable(1, 1); }, err::SubscriptOutOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.access), c.expected);
    }
}

TEST(Tables, CapacityTablesAreSizedFromTheSettingsAndEmptied)
{
    ProgramState s;
    // A capacity may be a number or text that reads as a number; both are accepted here.
    s.MaxBets = FieldValue::number(5);
    s.MaxBettors = FieldValue::text(QStringLiteral("3"));
    s.sizeCapacityTables();
    s.BetTable(5, 4) = 7;
    s.BettorTable(3, 2) = FieldValue::text(QStringLiteral("x"));
    // Sizing a second time does not keep contents: the cells set just above come back as 0 and as
    // empty.
    s.sizeCapacityTables();  // sizing again empties them

    struct Size { const char* name; int rows; int cols; int expectedRows; int expectedCols; };
    // BetTable and the refund tables follow MaxBets (5), while the bettor tables follow MaxBettors
    // (3). The column counts are fixed per table. RefundTypes is one-dimensional, so its upper and
    // lower bounds stand in the row and column slots here: 5 and 1.
    const std::vector<Size> sizes = {
        {"BetTable", s.BetTable.rows(), s.BetTable.cols(), 5, 4},
        {"RefundRows", s.RefundRows.rows(), s.RefundRows.cols(), 5, 5},
        {"RefundTypes", s.RefundTypes.upper(), s.RefundTypes.lower(), 5, 1},
        {"BettorTable", s.BettorTable.rows(), s.BettorTable.cols(), 3, 2},
        {"SortedBettors", s.SortedBettors.rows(), s.SortedBettors.cols(), 3, 6},
        {"WinningTickets", s.WinningTickets.rows(), s.WinningTickets.cols(), 3, 7},
        {"PayoffList", s.PayoffList.rows(), s.PayoffList.cols(), 3, 3},
        {"ImportedBettors", s.ImportedBettors.rows(), s.ImportedBettors.cols(), 3, 2},
        {"BettorNumberMap", s.BettorNumberMap.rows(), s.BettorNumberMap.cols(), 3, 2},
    };
    for (const auto& z : sizes) {
        SCOPED_TRACE(z.name);
        EXPECT_EQ(z.rows, z.expectedRows);
        EXPECT_EQ(z.cols, z.expectedCols);
    }
    EXPECT_EQ(s.BetTable(5, 4), 0.0f);
    EXPECT_TRUE(s.BettorTable(3, 2).isEmpty());
    EXPECT_EQ(errorOf([&] { s.BetTable(6, 1); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { s.BettorTable(4, 1); }), err::SubscriptOutOfRange);
}

TEST(Tables, CapacityThatIsNotANumberOrNegativeFails)
{
    struct Case { FieldValue bets; FieldValue bettors; int expected; };
    // Text that is not a number fails with TypeMismatch, and that includes empty text. A negative
    // capacity fails with SubscriptOutOfRange.
    const std::vector<Case> cases = {
        {FieldValue::text(QStringLiteral("abc")), FieldValue::number(3), err::TypeMismatch},
        {FieldValue::number(5), FieldValue::text(QString()), err::TypeMismatch},
        {FieldValue::number(-1), FieldValue::number(3), err::SubscriptOutOfRange},
        {FieldValue::number(5), FieldValue::number(-3), err::SubscriptOutOfRange},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        ProgramState s;
        s.MaxBets = cases[i].bets;
        s.MaxBettors = cases[i].bettors;
        EXPECT_EQ(errorOf([&] { s.sizeCapacityTables(); }), cases[i].expected);
    }
}

// ------------------------------------------------------------ file names

TEST(RaceSuffix, NamesRacesOneToTwelve)
{
    // The loop covers every race, and the two literal checks pin the exact form: a leading blank
    // and no zero padding. Any other race number is out of range.
    for (int race = 1; race <= RaceCount; ++race)
        EXPECT_EQ(raceSuffix(race), QStringLiteral(" Race") + QString::number(race));
    EXPECT_EQ(raceSuffix(1), QStringLiteral(" Race1"));
    EXPECT_EQ(raceSuffix(12), QStringLiteral(" Race12"));
    for (int race : {0, 13, -1}) {
        SCOPED_TRACE(race);
        EXPECT_EQ(errorOf([&] { raceSuffix(race); }), err::SubscriptOutOfRange);
    }
}

class RaceFilesTest : public test::DriveFixture {};

TEST_F(RaceFilesTest, DoubledSeparatorNamesTheSameFileAndRacesDiffer)
{
    // The path is DataPath, then the file name, then the race suffix.
    const QString race1 = raceFilePath(state(), names::Bets, 1);
    EXPECT_EQ(race1, QStringLiteral("C:\\Quintavel\\Bets Race1"));
    writeFile(race1, "1,1,1,1\r\n");

    // With a doubled trailing backslash, DataPath must still reach the same host file and read the
    // same bytes.
    state().DataPath = QStringLiteral("C:\\Quintavel\\\\");
    const QString doubled = raceFilePath(state(), names::Bets, 1);
    EXPECT_EQ(Drives::hostPath(doubled), Drives::hostPath(race1));
    EXPECT_EQ(platform::InputFile(doubled).data(), QByteArray("1,1,1,1\r\n"));

    state().DataPath = QStringLiteral("C:\\Quintavel\\");
    // Race 10's name begins with race 1's name, yet it must map to another host file. Working out
    // a path creates no file.
    const QString race10 = raceFilePath(state(), names::Bets, 10);
    EXPECT_EQ(race10, QStringLiteral("C:\\Quintavel\\Bets Race10"));
    EXPECT_NE(Drives::hostPath(race10), Drives::hostPath(race1));
    EXPECT_FALSE(fileExists(race10));
}

// ------------------------------------------------------------ file error report

// A failure raised with none is titled with the text the last step left by
// the time of the report, not with what the file context held when it was
// met; a failure with a title of its own keeps it. The title is then the
// file context.
TEST(FileErrorReport, ShowsTheErrorInAnOkBoxTitledWithItsStepOrTheTextTheLastStepLeft)
{
    struct Case {
        const char* name;
        RuntimeError failure;
        QString title;
    };
    // The context is set to "Bettors output" here and then moved to "Horses input" in each case.
    // An untitled failure is therefore reported under the context at report time, not under the
    // context at the moment it was raised.
    resetState();
    setFileContext(QStringLiteral("Bettors output"));
    const Case cases[] = {
        {"raised with none", RuntimeError(err::FileNotFound), QStringLiteral("Horses input")},
        {"titled by its step", RuntimeError(err::FileNotFound, QStringLiteral("Bets input")),
         QStringLiteral("Bets input")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFileContext(QStringLiteral("Horses input"));
        EXPECT_EQ(reportTitle(c.failure), c.title);
        ScriptedDialogs dialogs;
        // The message text is a blank, the error number, a blank and the error's text. Reporting
        // the failure leaves the file context set to the title it was shown under.
        dialogs.expectMessage(c.title, QStringLiteral(" 53 File not found"), MsgButtons::OK, MsgAnswer::OK);
        FileErrorReport(c.failure);
        EXPECT_EQ(dialogs.remaining(), 0);
        EXPECT_EQ(fileContext(), c.title);
    }
    EXPECT_EQ(fileErrorText(RuntimeError(err::SubscriptOutOfRange)), QStringLiteral(" 9 Subscript out of range"));
}

// ------------------------------------------------------------ bets load

class RaceBetsTest : public test::DriveFixture {
protected:
    // Every RaceBetsTest starts on race 1 with room for 5 bets and 5 bettors, and the tables are
    // sized from those numbers.
    void SetUp() override
    {
        DriveFixture::SetUp();
        state().CurrentRace = FieldValue::number(1);
        state().MaxBets = FieldValue::number(5);
        state().MaxBettors = FieldValue::number(5);
        state().sizeCapacityTables();
    }

    static QString betsPath() { return QStringLiteral("C:\\Quintavel\\Bets Race1"); }
    static QString backupPath() { return QStringLiteral("C:\\Quintavel\\Betsbackup Race1"); }

    // Every PoolTable money cell (columns 1 to 4) and the odds column: the
    // rows given hold these amounts, every other cell is the number 0.
    static void expectPools(const std::map<int, std::vector<double>>& rows)
    {
        // PoolTotalsRow is the totals row, 22 in these cases. Every cell must hold a number, so a
        // load has to overwrite any text left in the odds column with the number 0.
        for (int r = 1; r <= PoolTotalsRow; ++r) {
            const auto it = rows.find(r);
            for (int c = 1; c <= 5; ++c) {
                SCOPED_TRACE(testing::Message() << "PoolTable(" << r << "," << c << ")");
                const FieldValue& cell = state().PoolTable(r, c);
                const double expected = (it != rows.end() && c <= 4) ? it->second[static_cast<size_t>(c - 1)] : 0;
                EXPECT_TRUE(cell.isNumber());
                EXPECT_EQ(cell.toNumber(), expected);
            }
        }
    }

    // Reads a bet row's four items as floats: bettor, post, kind and amount.
    static std::vector<float> betRow(int r)
    {
        const auto& t = state().BetTable;
        return {t(r, 1), t(r, 2), t(r, 3), t(r, 4)};
    }

    // Both journals must be open on this race's files, and those two files must be the only ones
    // open.
    static void expectJournalsOpen()
    {
        const BetJournals& j = betJournals();
        ASSERT_TRUE(j.live && j.live->isOpen());
        ASSERT_TRUE(j.backup && j.backup->isOpen());
        EXPECT_EQ(j.live->drivePath(), betsPath());
        EXPECT_EQ(j.backup->drivePath(), backupPath());
        EXPECT_EQ(Files::openFiles(), (QStringList{betsPath(), backupPath()})) << "nothing else left open";
    }
};

TEST_F(RaceBetsTest, SumsTheBetsIntoPools)
{
    // Each record reads bettor, post, kind and amount. Kind 1, 2 and 3 go to pool columns 1, 2 and
    // 3, and column 4 holds the post's total. For post 3 that is win 2 plus place 1, giving
    // {2,1,0,3}. For post 4 it is show 5. Row 22 sums the posts: {2,1,5,8}.
    const QByteArray bets = "5,3,1,2\r\n7,3,2,1\r\n5,4,3,5\r\n";
    writeFile(betsPath(), bets);
    writeFile(backupPath(), bets);
    // Leftovers of an earlier race must not count.
    state().PoolTable(10, 1) = FieldValue::number(99);
    state().PoolTable(3, 5) = FieldValue::text(QStringLiteral(" 4/ 1"));

    ScriptedDialogs dialogs;  // no box expected
    EXPECT_TRUE(LoadRaceBets(state(), state()).isComplete());

    // NextBet is one past the number of records loaded.
    EXPECT_EQ(state().NextBet, 4);
    EXPECT_EQ(betRow(1), (std::vector<float>{5, 3, 1, 2}));
    EXPECT_EQ(betRow(2), (std::vector<float>{7, 3, 2, 1}));
    EXPECT_EQ(betRow(3), (std::vector<float>{5, 4, 3, 5}));
    expectPools({{3, {2, 1, 0, 3}}, {4, {0, 0, 5, 5}}, {22, {2, 1, 5, 8}}});

    expectJournalsOpen();
    // The last step of the load, opening the backup for appending, leaves its own name as the file
    // context.
    EXPECT_EQ(fileContext(), QStringLiteral("Betsbackup Append"));
    EXPECT_EQ(readFile(betsPath()), bets);
    EXPECT_EQ(readFile(backupPath()), bets);

    // The journals take the next bet at their end.
    writeBetRecord(*betJournals().live, {9, 2, 1, 2.5f});
    writeBetRecord(*betJournals().backup, {9, 2, 1, 2.5f});
    EXPECT_EQ(readFile(betsPath()), bets + "9,2,1,2.5\r\n");
    EXPECT_EQ(readFile(backupPath()), bets + "9,2,1,2.5\r\n");
}

TEST_F(RaceBetsTest, EmptyFileGivesNoBetsAndNoOdds)
{
    // A file with no bytes and a file of blank lines both load zero records. ComputeWinOdds then
    // writes empty odds text for every post when the pool total is 0.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\n\r\n")}) {
        SCOPED_TRACE(testing::Message() << bytes.size() << " bytes");
        writeFile(betsPath(), bytes);
        writeFile(backupPath(), bytes);
        ScriptedDialogs dialogs;
        EXPECT_TRUE(LoadRaceBets(state(), state()).isComplete());
        EXPECT_EQ(state().NextBet, 1);
        expectPools({});
        expectJournalsOpen();

        ComputeWinOdds(state());
        for (int post = 1; post <= PostCount; ++post) {
            SCOPED_TRACE(post);
            EXPECT_TRUE(textEquals(state().PoolTable(post, 5), QString()));
        }
    }
}

// A missing bets file is created empty and the load goes on; an existing
// backup is kept byte for byte.
TEST_F(RaceBetsTest, MissingBetsFileIsCreatedAndBackupKept)
{
    struct Case { const char* name; bool backupExists; };
    for (const Case& c : {Case{"backup with records", true}, Case{"no backup", false}}) {
        SCOPED_TRACE(c.name);
        const QByteArray backup = "5,3,1,2\r\n7,4,1,3\r\n";
        if (c.backupExists)
            writeFile(backupPath(), backup);

        ScriptedDialogs dialogs;
        EXPECT_TRUE(LoadRaceBets(state(), state()).isComplete());

        // readFile gives "<missing>" for an absent file, so an empty result shows the file was
        // created. With no backup present, an empty backup is created as well.
        EXPECT_EQ(readFile(betsPath()), QByteArray());
        EXPECT_EQ(readFile(backupPath()), c.backupExists ? backup : QByteArray());
        EXPECT_EQ(state().NextBet, 1);
        expectPools({});
        expectJournalsOpen();

        // Closing and removing both files lets the next case start with neither file present.
        closeBetJournals();
        QFile::remove(hostPath(betsPath()));
        QFile::remove(hostPath(backupPath()));
    }
}

// The load shows no box: its failure carries the title the screen reports
// it under, and the file context is left there.
TEST_F(RaceBetsTest, HandsBackFailuresTitledWithTheFileContext)
{
    struct Case {
        const char* name;
        QByteArray bets;
        QString title;
        QString text;
        double nextBet;  // what was read before the failure
    };
    // Failures met while reading the file carry "Bets Input", with a capital I. The open step uses
    // "Bets input", as the next tests show.
    const QString input = QStringLiteral("Bets Input");
    // NextBet shows how far the reader got. A bad item or a short record stops before its row
    // counts. A bad post or a pool sum past a float fails after the record was already stored, so
    // NextBet also moves past that record: for example, "win bet on post 23" gives 3.
    const std::vector<Case> cases = {
        {"item not a number", "5,3,1,2\r\nabc,3,1,2\r\n", input, " 13 Type mismatch", 2},
        {"quoted text item", "5,3,1,\"x\"\r\n", input, " 13 Type mismatch", 1},
        {"short last record", "5,3,1,2\r\n7,3,2\r\n", input, " 62 Input past end of file", 2},
        {"more records than MaxBets", "1,1,1,1\r\n2,1,1,1\r\n3,1,1,1\r\n4,1,1,1\r\n5,1,1,1\r\n6,1,1,1\r\n", input,
         " 9 Subscript out of range", 6},
        {"win bet on post 23", "5,3,1,2\r\n5,23,1,2\r\n", input, " 9 Subscript out of range", 3},
        {"win bet on post 0", "5,0,1,2\r\n", input, " 9 Subscript out of range", 2},
        {"show bet on post -1", "5,-1,3,2\r\n", input, " 9 Subscript out of range", 2},
        {"amount too large to hold", "5,3,1,2\r\n6,3,1,1e999\r\n", input, " 6 Overflow", 2},
        {"amount beyond a float", "5,3,1,1e39\r\n", input, " 6 Overflow", 1},
        {"pool summed past a float", "5,3,1,3e38\r\n6,3,1,3e38\r\n", input, " 6 Overflow", 3},
        {"quote left open to the end", "5,3,1,2\r\n\"SMI\r\n", input, " 62 Input past end of file", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(betsPath(), c.bets);
        writeFile(backupPath(), c.bets);
        ScriptedDialogs dialogs;
        const LoadStatus read = LoadRaceBets(state(), state());
        ASSERT_TRUE(read.isFailed());
        EXPECT_EQ(fileErrorText(read.failure()), c.text);
        EXPECT_EQ(read.failure().context(), c.title);
        EXPECT_EQ(fileContext(), c.title);
        EXPECT_EQ(state().NextBet, c.nextBet);
        // After an overflow the pools still hold the last finite sums, never an infinity.
        for (int r = 1; r <= PoolTotalsRow; ++r)
            for (int col = 1; col <= 4; ++col)
                EXPECT_TRUE(std::isfinite(state().PoolTable(r, col).toNumber())) << r << "," << col;
        // The bets file stays open as the failed read left it, the journals
        // closed.
        EXPECT_EQ(Files::openFiles(), QStringList{betsPath()});
        EXPECT_EQ(errorOf([&] { Files::remove(betsPath()); }), err::PermissionDenied);
        closeBetJournals();
        EXPECT_TRUE(Files::openFiles().isEmpty());
    }
}

TEST_F(RaceBetsTest, MissingDataDirectoryFailsAsPathNotFound)
{
    // When the data directory is missing, the open step fails under its own title and leaves
    // nothing open.
    state().DataPath = QStringLiteral("C:\\Nowhere\\");
    ScriptedDialogs dialogs;
    const LoadStatus read = LoadRaceBets(state(), state());
    EXPECT_EQ(read.error(), err::PathNotFound);
    EXPECT_EQ(read.failure().context(), QStringLiteral("Bets input"));
    EXPECT_TRUE(Files::openFiles().isEmpty());
}

// Records that are not win, place or show bets, and records on the totals
// row, are kept as read but join no pool.
TEST_F(RaceBetsTest, OtherKindsAndTheTotalsRowJoinNoPool)
{
    // Kind 4 and records on post 22 are stored in BetTable and counted in NextBet. Only
    // "6,2,1,2.5" reaches a pool.
    writeFile(betsPath(), "5,3,4,7\r\n5,22,1,3\r\n6,2,1,2.5\r\n6,22,3,1\r\n");
    ScriptedDialogs dialogs;
    EXPECT_TRUE(LoadRaceBets(state(), state()).isComplete());
    EXPECT_EQ(state().NextBet, 5);
    EXPECT_EQ(betRow(1), (std::vector<float>{5, 3, 4, 7}));
    EXPECT_EQ(betRow(2), (std::vector<float>{5, 22, 1, 3}));
    EXPECT_EQ(betRow(4), (std::vector<float>{6, 22, 3, 1}));
    expectPools({{2, {2.5, 0, 0, 2.5}}, {22, {2.5, 0, 0, 2.5}}});
}

// A part record at the end of the bets file is no record: the backup that
// holds that record whole holds one record more, which the load's notice
// tells and which keeps a rewrite from the bets file off the backup. A last
// whole record without its line end is a record.
TEST_F(RaceBetsTest, APartRecordCountsForNothingAgainstTheBackup)
{
    const QByteArray whole = "5,3,1,2\r\n7,4,1,1\r\n";
    // The bets file ends in a cut-off record while the backup holds it whole: 2 records against 3.
    writeFile(betsPath(), whole + "12,1,");
    writeFile(backupPath(), whole + "12,1,1,2\r\n");
    ScriptedDialogs noBoxes;
    const LoadStatus load = LoadRaceBets(state(), state());
    EXPECT_TRUE(load.isComplete());
    EXPECT_TRUE(load.partRecord().has_value());
    // The load still completes, but its notice reports the backup holding one record more than the
    // live file.
    EXPECT_EQ(load.notice(), backupAheadMessage(betsPair(state(), 1), 2, 3, BackupAheadAt::Load));
    EXPECT_EQ(state().NextBet, 3);

    try {
        // Rewriting the pair from the loaded table would drop the backup's third record, so the
        // rewrite is refused with BackupAhead and the backup keeps its bytes.
        rewriteBetsPair(state(), 1, betTableRecords(state(), state()));
        ADD_FAILURE() << "the rewrite was not refused";
    } catch (const PairError& e) {
        EXPECT_EQ(e.kind(), PairError::Kind::BackupAhead);
    }
    EXPECT_EQ(readFile(backupPath()), whole + "12,1,1,2\r\n");

    // The same record, whole but without a line end, now counts. The pair agrees, no notice is
    // given, and NextBet is 4.
    writeFile(betsPath(), whole + "12,1,1,2");
    const LoadStatus wholeLast = LoadRaceBets(state(), state());
    EXPECT_TRUE(wholeLast.isComplete());
    EXPECT_FALSE(wholeLast.partRecord().has_value());
    EXPECT_FALSE(wholeLast.notice().has_value());
    EXPECT_EQ(state().NextBet, 4);
    closeBetJournals();
}

// In strict mode an open file cannot be rewritten; a second load closes the
// journals it opened before.
TEST_F(RaceBetsTest, SecondLoadWhileTheJournalsAreOpen)
{
    writeFile(betsPath(), "5,3,1,2\r\n");
    writeFile(backupPath(), "5,3,1,2\r\n");
    ScriptedDialogs dialogs;
    EXPECT_TRUE(LoadRaceBets(state(), state()).isComplete());
    expectJournalsOpen();
    // A record appended through the live journal must be read by the second load, which gives post
    // 4 a place bet of 3. That second load has to close and reopen the journals first.
    writeBetRecord(*betJournals().live, {6, 4, 2, 3});
    EXPECT_TRUE(LoadRaceBets(state(), state()).isComplete());
    EXPECT_EQ(state().NextBet, 3);
    expectPools({{3, {2, 0, 0, 2}}, {4, {0, 3, 0, 3}}, {22, {2, 3, 0, 5}}});
    expectJournalsOpen();
}

TEST_F(RaceBetsTest, LoadsTheCurrentRacesFiles)
{
    // Only the current race's files are read: race 1's two records are ignored. Race 10's backup
    // is created empty.
    state().CurrentRace = FieldValue::number(10);
    writeFile(QStringLiteral("C:\\Quintavel\\Bets Race10"), "5,3,1,4\r\n");
    writeFile(betsPath(), "5,3,1,2\r\n5,3,1,2\r\n");
    ScriptedDialogs dialogs;
    EXPECT_TRUE(LoadRaceBets(state(), state()).isComplete());
    EXPECT_EQ(state().NextBet, 2);
    expectPools({{3, {4, 0, 0, 4}}, {22, {4, 0, 0, 4}}});
    EXPECT_EQ(betJournals().live->drivePath(), QStringLiteral("C:\\Quintavel\\Bets Race10"));
    EXPECT_EQ(betJournals().backup->drivePath(), QStringLiteral("C:\\Quintavel\\Betsbackup Race10"));
    EXPECT_EQ(readFile(QStringLiteral("C:\\Quintavel\\Betsbackup Race10")), QByteArray());
}

// Records as a hand-edited or damaged file may hold them: each load must
// leave exactly these bet rows (the rows after them empty, however full the
// table was before), pool sums, next bet number and failure, and count the
// file's records as the backup check does (the backup holds 9, so the
// notice tells the live count).
TEST_F(RaceBetsTest, UnusualRecordsGiveTheseTablesAndCounts)
{
    // With room for 6 bets, the cases reach "every row taken" and "one record too many". The error
    // numbers match the message texts above: 62 is input past end of file, 9 is subscript out of
    // range, 6 is overflow and 13 is type mismatch.
    state().MaxBets = FieldValue::number(6);
    state().sizeCapacityTables();
    struct Case {
        const char* name;
        QByteArray bets;
        int error;   // 0: a complete load
        double nextBet;
        std::vector<std::vector<float>> rows;
        std::map<int, std::vector<double>> pools;
        int liveRecords;  // for a complete load
    };
    const float big = 3e38f;
    // Cases with notable results: posts are rounded halves to even, so 2.5 gives 2, 3.5 gives 4,
    // 21.5 and 22.5 give the totals row, which joins no pool, and 0.5 and 22.6 fail. A post is
    // converted only for kinds 1 to 3, so 1e10 fails only on those kinds. Kinds are compared
    // without rounding, so 1.5 or 1.0000001 join no pool. inf and nan are read as text.
    const std::vector<Case> cases = {
        {"last line without a line end", "5,3,1,2\r\n7,4,2,1.5", 0, 3, {{5, 3, 1, 2}, {7, 4, 2, 1.5f}},
         {{3, {2, 0, 0, 2}}, {4, {0, 1.5, 0, 1.5}}, {22, {2, 1.5, 0, 3.5}}}, 2},
        {"line feeds only", "5,3,1,2\n7,3,3,4\n", 0, 3, {{5, 3, 1, 2}, {7, 3, 3, 4}},
         {{3, {2, 0, 4, 6}}, {22, {2, 0, 4, 6}}}, 2},
        {"blank lines, blanks and an end-of-file mark", "\r\n  \r\n5,3,1,2\r\n\r\n \t\r\n7,3,1,1\n\x1a", 0, 3,
         {{5, 3, 1, 2}, {7, 3, 1, 1}}, {{3, {3, 0, 0, 3}}, {22, {3, 0, 0, 3}}}, 5},
        {"lines of carriage returns only", "\r5,3,1,2\r\r\n\r\n\r\r7,3,1,1\r\n\r", 0, 3,
         {{5, 3, 1, 2}, {7, 3, 1, 1}}, {{3, {3, 0, 0, 3}}, {22, {3, 0, 0, 3}}}, 2},
        {"blanks at the start of a line", "5,3,1,2\r\n 7,3,1,1\r\n\t6,3,1,1\n", 0, 4,
         {{5, 3, 1, 2}, {7, 3, 1, 1}, {6, 3, 1, 1}}, {{3, {4, 0, 0, 4}}, {22, {4, 0, 0, 4}}}, 3},
        {"a mark between records", "5,3,1,2\r\n\x1a" "7,3,1,1\r\n", 0, 3, {{5, 3, 1, 2}, {7, 3, 1, 1}},
         {{3, {3, 0, 0, 3}}, {22, {3, 0, 0, 3}}}, 2},
        {"a record across lines", "5,3\r\n1,2\r\n", 0, 2, {{5, 3, 1, 2}}, {{3, {2, 0, 0, 2}}, {22, {2, 0, 0, 2}}}, 2},
        {"two records on one line", "5,3,1,2,7,4,1,1\r\n", 0, 3, {{5, 3, 1, 2}, {7, 4, 1, 1}},
         {{3, {2, 0, 0, 2}}, {4, {1, 0, 0, 1}}, {22, {3, 0, 0, 3}}}, 1},
        {"blanks and quotes around numbers", " 5 , 3 ,\"1\", 2 \r\n", 0, 2, {{5, 3, 1, 2}},
         {{3, {2, 0, 0, 2}}, {22, {2, 0, 0, 2}}}, 1},
        {"exponents and signs", "5e0,+3,1,25e-1\r\n", 0, 2, {{5, 3, 1, 2.5f}},
         {{3, {2.5, 0, 0, 2.5}}, {22, {2.5, 0, 0, 2.5}}}, 1},
        {"an empty kind joins no pool", "5,3,,2\r\n", 0, 2, {{5, 3, 0, 2}}, {}, 1},
        {"an empty item at a line end", "5,3,\r\n1,2\r\n", 62, 2, {{5, 3, 0, 1}, {2, 0, 0, 0}}, {}, 0},
        {"kinds that are not whole", "5,3,1.5,2\r\n5,3,1.0000001,2\r\n5,3,0.9999999,2\r\n", 0, 4,
         {{5, 3, 1.5f, 2}, {5, 3, 1.0000001f, 2}, {5, 3, 0.9999999f, 2}}, {}, 3},
        {"posts rounded halves to even", "5,2.5,1,1\r\n5,3.5,2,2\r\n5,1.4999,3,4\r\n", 0, 4,
         {{5, 2.5f, 1, 1}, {5, 3.5f, 2, 2}, {5, 1.4999f, 3, 4}},
         {{1, {0, 0, 4, 4}}, {2, {1, 0, 0, 1}}, {4, {0, 2, 0, 2}}, {22, {1, 2, 4, 7}}}, 3},
        {"posts rounded onto the totals row", "5,21.5,1,1\r\n5,22.5,2,2\r\n5,3,1,1\r\n", 0, 4,
         {{5, 21.5f, 1, 1}, {5, 22.5f, 2, 2}, {5, 3, 1, 1}}, {{3, {1, 0, 0, 1}}, {22, {1, 0, 0, 1}}}, 3},
        {"post rounded to 0", "5,3,1,1\r\n5,0.5,1,1\r\n", 9, 3, {{5, 3, 1, 1}, {5, 0.5f, 1, 1}},
         {{3, {1, 0, 0, 1}}, {22, {1, 0, 0, 1}}}, 0},
        {"post rounded to 23", "5,22.6,3,1\r\n", 9, 2, {{5, 22.6f, 3, 1}}, {}, 0},
        {"post beyond a whole number", "5,3,1,1\r\n5,1e10,2,1\r\n", 6, 3, {{5, 3, 1, 1}, {5, 1e10f, 2, 1}},
         {{3, {1, 0, 0, 1}}, {22, {1, 0, 0, 1}}}, 0},
        {"post beyond a whole number on another kind", "5,1e10,4,1\r\n5,-1e10,0,1\r\n", 0, 3,
         {{5, 1e10f, 4, 1}, {5, -1e10f, 0, 1}}, {}, 2},
        {"negative and zero amounts", "5,3,1,-2\r\n6,3,1,1\r\n6,3,2,-0\r\n6,3,3,0\r\n", 0, 5,
         {{5, 3, 1, -2}, {6, 3, 1, 1}, {6, 3, 2, 0}, {6, 3, 3, 0}}, {{3, {-1, 0, 0, -1}}, {22, {-1, 0, 0, -1}}}, 4},
        {"largest amounts", "5,3,1,3e38\r\n5,4,1,-3e38\r\n5,4,1,3e38\r\n5,5,4,3.4028234e38\r\n", 0, 5,
         {{5, 3, 1, big}, {5, 4, 1, -big}, {5, 4, 1, big}, {5, 5, 4, 3.4028234e38f}},
         {{3, {big, 0, 0, big}}, {22, {big, 0, 0, big}}}, 4},
        {"largest amount in a pool", "5,5,2,3.4028234e38\r\n", 0, 2, {{5, 5, 2, 3.4028234e38f}},
         {{5, {0, 3.4028234e38f, 0, 3.4028234e38f}}, {22, {0, 3.4028234e38f, 0, 3.4028234e38f}}}, 1},
        {"a post's money summed past a float", "5,3,1,3e38\r\n5,3,2,3e38\r\n", 6, 3, {{5, 3, 1, big}, {5, 3, 2, big}},
         {{3, {big, 0, 0, big}}, {22, {big, 0, 0, big}}}, 0},
        {"small amounts, then money summed past a float", "5,3,1,2\r\n5,4,3,-1\r\n5,3,1,3e38\r\n5,3,1,3e38\r\n", 6, 5,
         {{5, 3, 1, 2}, {5, 4, 3, -1}, {5, 3, 1, big}, {5, 3, 1, big}},
         {{3, {2 + big, 0, 0, 2 + big}}, {4, {0, 0, -1, -1}}, {22, {2 + big, 0, -1, 2 + big - 1}}}, 0},
        {"amounts just below 1e30 in all", "5,3,1,5e29\r\n5,4,2,-4.99999e29\r\n5,4,2,-1\r\n", 0, 4,
         {{5, 3, 1, 5e29f}, {5, 4, 2, -4.99999e29f}, {5, 4, 2, -1}},
         {{3, {5e29f, 0, 0, 5e29f}}, {4, {0, -4.99999e29f - 1, 0, -4.99999e29f - 1}},
          {22, {5e29f, -4.99999e29f - 1, 0, 5e29f + -4.99999e29f + -1.0f}}}, 3},
        {"a kind's money summed past a float", "5,3,2,3e38\r\n5,4,2,3e38\r\n", 6, 3, {{5, 3, 2, big}, {5, 4, 2, big}},
         {{3, {0, big, 0, big}}, {22, {0, big, 0, big}}}, 0},
        {"all money summed past a float", "5,3,1,3e38\r\n5,4,2,3e38\r\n", 6, 3, {{5, 3, 1, big}, {5, 4, 2, big}},
         {{3, {big, 0, 0, big}}, {22, {big, 0, 0, big}}}, 0},
        {"all money summed below a float", "5,3,1,-3e38\r\n5,4,3,-3e38\r\n", 6, 3, {{5, 3, 1, -big}, {5, 4, 3, -big}},
         {{3, {-big, 0, 0, -big}}, {22, {-big, 0, 0, -big}}}, 0},
        {"amount beyond a float", "5,3,1,2\r\n6,4,1,-3.5e38\r\n", 6, 2, {{5, 3, 1, 2}, {6, 4, 1, 0}},
         {{3, {2, 0, 0, 2}}, {22, {2, 0, 0, 2}}}, 0},
        {"bettor beyond a float", "5,3,1,2\r\n1e39,4,1,1\r\n", 6, 2, {{5, 3, 1, 2}}, {{3, {2, 0, 0, 2}}, {22, {2, 0, 0, 2}}}, 0},
        {"infinity is a text", "5,3,1,inf\r\n", 13, 1, {{5, 3, 1, 0}}, {}, 0},
        {"NaN is a text", "5,nan,1,1\r\n", 13, 1, {{5, 0, 0, 0}}, {}, 0},
        {"more digits than a plain decimal", "5,3,1,1234567890123456789\r\n", 0, 2, {{5, 3, 1, 1234567890123456789.0f}},
         {{3, {1234567890123456789.0f, 0, 0, 1234567890123456789.0f}},
          {22, {1234567890123456789.0f, 0, 0, 1234567890123456789.0f}}}, 1},
        {"a failed item leaves the row as read", "5,3,1,2\r\n7,4,x,1\r\n", 13, 2, {{5, 3, 1, 2}, {7, 4, 0, 0}},
         {{3, {2, 0, 0, 2}}, {22, {2, 0, 0, 2}}}, 0},
        {"a record cut short", "5,3,1,2\r\n7,4\r\n", 62, 2, {{5, 3, 1, 2}, {7, 4, 0, 0}},
         {{3, {2, 0, 0, 2}}, {22, {2, 0, 0, 2}}}, 0},
        {"a part record at the end is left out", "5,3,1,2\r\n7,4", 0, 2, {{5, 3, 1, 2}},
         {{3, {2, 0, 0, 2}}, {22, {2, 0, 0, 2}}}, 1},
        {"every row taken", "1,1,1,1\r\n2,2,1,1\r\n3,3,1,1\r\n4,4,1,1\r\n5,5,1,1\r\n6,6,1,1\r\n", 0, 7,
         {{1, 1, 1, 1}, {2, 2, 1, 1}, {3, 3, 1, 1}, {4, 4, 1, 1}, {5, 5, 1, 1}, {6, 6, 1, 1}},
         {{1, {1, 0, 0, 1}}, {2, {1, 0, 0, 1}}, {3, {1, 0, 0, 1}}, {4, {1, 0, 0, 1}}, {5, {1, 0, 0, 1}},
          {6, {1, 0, 0, 1}}, {22, {6, 0, 0, 6}}}, 6},
        {"one record too many", "1,1,1,1\r\n2,2,1,1\r\n3,3,1,1\r\n4,4,1,1\r\n5,5,1,1\r\n6,6,1,1\r\n7,7,1,1", 9, 7,
         {{1, 1, 1, 1}, {2, 2, 1, 1}, {3, 3, 1, 1}, {4, 4, 1, 1}, {5, 5, 1, 1}, {6, 6, 1, 1}},
         {{1, {1, 0, 0, 1}}, {2, {1, 0, 0, 1}}, {3, {1, 0, 0, 1}}, {4, {1, 0, 0, 1}}, {5, {1, 0, 0, 1}},
          {6, {1, 0, 0, 1}}, {22, {6, 0, 0, 6}}}, 0},
    };
    // The backup always holds 9 records, so every complete load carries a notice that gives the
    // live count.
    const QByteArray backup = QByteArray("1,1,1,1\r\n").repeated(9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeBetJournals();
        writeFile(betsPath(), c.bets);
        writeFile(backupPath(), backup);
        // Every row is filled with 9 first, so the check below proves the load empties the rows it
        // does not fill.
        for (int r = 1; r <= 6; ++r)
            for (int col = 1; col <= 4; ++col) state().BetTable(r, col) = 9;
        ScriptedDialogs dialogs;
        const LoadStatus read = LoadRaceBets(state(), state());
        EXPECT_EQ(read.error(), c.error);
        if (read.isFailed()) {
            EXPECT_EQ(read.failure().context(), QStringLiteral("Bets Input"));
        } else {
            ASSERT_TRUE(read.notice().has_value());
            // The live count follows lines rather than loaded records. A record split over two
            // lines counts 2, two records on one line count 1, and lines holding only blanks or
            // the end-of-file mark count too.
            EXPECT_TRUE(read.notice()->contains(QStringLiteral(" holds 9 records but Bets Race1 only %1.").arg(c.liveRecords)))
                << read.notice()->toStdString();
        }
        EXPECT_EQ(state().NextBet, c.nextBet);
        for (int r = 1; r <= 6; ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r);
            const std::vector<float> expected = r <= static_cast<int>(c.rows.size())
                                                    ? c.rows[static_cast<size_t>(r - 1)]
                                                    : std::vector<float>{0, 0, 0, 0};
            EXPECT_EQ(betRow(r), expected);
        }
        expectPools(c.pools);
    }
}

// ------------------------------------------------------------ win odds

class WinOddsTest : public ::testing::Test {
protected:
    void SetUp() override { resetState(); }
};

TEST_F(WinOddsTest, OddsOfEachBettingInterest)
{
    struct Case {
        const char* name;
        double total;
        std::map<int, double> win;      // post -> win money
        std::map<int, FieldValue> pool; // post -> pool number (others empty: 0)
        std::map<int, QString> odds;    // post -> odds text (others "")
    };
    // n and t build the pool number either as a number or as numeric text; the cases show both
    // forms are accepted.
    const auto n = [](double d) { return FieldValue::number(d); };
    const auto t = [](const char* s) { return FieldValue::text(QString::fromLatin1(s)); };
    // Odds are written as " N/ 1" with a leading blank, and N is held at most at 99. Posts that
    // share a nonzero pool number in HorseTable column 2 get the odds of their summed money: 10+30
    // gives the same " 2/ 1" as 40 of 100, and that includes a coupled post with no money. A pool
    // number of 0, whether number or text, couples nothing.
    const std::vector<Case> cases = {
        {"25 of 100", 100, {{1, 25}}, {}, {{1, " 4/ 1"}}},
        {"40 of 100", 100, {{2, 40}}, {}, {{2, " 2/ 1"}}},
        {"11 of 100", 100, {{3, 11}}, {}, {{3, " 8/ 1"}}},
        {"15 of 100", 100, {{4, 15}}, {}, {{4, " 6/ 1"}}},
        {"7 of 100", 100, {{5, 7}}, {}, {{5, " 14/ 1"}}},
        {"one race", 100, {{1, 25}, {2, 40}, {3, 11}, {4, 15}, {5, 7}}, {{1, n(0)}, {2, t("0")}},
         {{1, " 4/ 1"}, {2, " 2/ 1"}, {3, " 8/ 1"}, {4, " 6/ 1"}, {5, " 14/ 1"}}},
        {"2 of 37", 37, {{6, 2}}, {}, {{6, " 19/ 1"}}},
        {"3 of 500: at most 99", 500, {{7, 3}}, {}, {{7, " 99/ 1"}}},
        {"256 of 1000", 1000, {{8, 256}}, {}, {{8, " 4/ 1"}}},
        {"coupled entry", 100, {{2, 10}, {5, 30}, {9, 60}}, {{2, n(1)}, {5, t("1")}},
         {{2, " 2/ 1"}, {5, " 2/ 1"}, {9, " 2/ 1"}}},
        {"coupled entry without money on one post", 100, {{2, 40}}, {{2, n(3)}, {21, n(3)}},
         {{2, " 2/ 1"}, {21, " 2/ 1"}}},
        // Large races: the old program's whole numbers stopped at 32767.
        {"pool 32767", 32767, {{1, 16384}, {2, 1}}, {}, {{1, " 2/ 1"}, {2, " 99/ 1"}}},
        {"pool 32768", 32768, {{1, 16384}, {2, 1}}, {}, {{1, " 2/ 1"}, {2, " 99/ 1"}}},
        {"pool 100000", 100000, {{1, 50000}, {2, 25000}}, {}, {{1, " 2/ 1"}, {2, " 4/ 1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetState();
        ProgramState& s = state();
        // Every pool cell starts as the number 0, so only the posts listed have money.
        s.PoolTable.fill(FieldValue::number(0));
        for (const auto& [post, money] : c.win) s.PoolTable(post, 1) = FieldValue::number(money);
        s.PoolTable(PoolTotalsRow, 1) = FieldValue::number(c.total);
        for (const auto& [post, pool] : c.pool) s.HorseTable(post, 2) = pool;

        ComputeWinOdds(state());
        for (int post = 1; post <= PostCount; ++post) {
            SCOPED_TRACE(testing::Message() << "post " << post);
            const auto it = c.odds.find(post);
            const FieldValue& cell = s.PoolTable(post, 5);
            EXPECT_TRUE(cell.isText());
            EXPECT_EQ(cell.toText(), it == c.odds.end() ? QString() : it->second);
        }
    }
}

// A pool number that cannot be used fails before any odds text is written.
TEST_F(WinOddsTest, BadPoolNumberFailsBeforeAnyOddsAreWritten)
{
    // Text that is not a number, empty text, and numbers outside the PoolGroups rows are all
    // refused. Every odds cell stays "before", so the pool numbers are checked before any odds are
    // written.
    struct Case { FieldValue pool; int expected; };
    const std::vector<Case> cases = {
        {FieldValue::text(QStringLiteral("x")), err::TypeMismatch},
        {FieldValue::text(QString()), err::TypeMismatch},
        {FieldValue::number(11), err::SubscriptOutOfRange},
        {FieldValue::number(-1), err::SubscriptOutOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pool.toText().toStdString());
        resetState();
        ProgramState& s = state();
        s.PoolTable(1, 1) = FieldValue::number(25);
        s.PoolTable(PoolTotalsRow, 1) = FieldValue::number(100);
        for (int post = 1; post <= PostCount; ++post)
            s.PoolTable(post, 5) = FieldValue::text(QStringLiteral("before"));
        s.HorseTable(21, 2) = c.pool;

        EXPECT_EQ(errorOf([] { ComputeWinOdds(state()); }), c.expected);
        for (int post = 1; post <= PostCount; ++post)
            EXPECT_TRUE(textEquals(s.PoolTable(post, 5), QStringLiteral("before"))) << "post " << post;
    }
}

// Money beyond the range of the whole numbers the odds are worked in is
// error 6, never a conversion without a defined result.
TEST_F(WinOddsTest, MoneyBeyondTheRangeIsAnOverflow)
{
    // Amounts too large for the whole numbers the odds are worked in, infinities and NaN all give
    // error 6. The last two lines show the largest amounts that still convert.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double interest; double total; };
    const std::vector<Case> cases = {
        {1e19, 2e19}, {1e30, 1e30}, {-1e30, 100}, {inf, inf}, {std::nan(""), 100}, {25, inf}, {25, std::nan("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interest << " of " << c.total);
        EXPECT_EQ(errorOf([&] { winOddsText(c.interest, c.total); }), err::Overflow);
    }
    // The largest amounts that still fit are worked out as usual.
    EXPECT_EQ(winOddsText(4e18, 8e18), QStringLiteral(" 2/ 1"));
    EXPECT_EQ(winOddsText(25, 1e30), QStringLiteral(" 99/ 1"));

    // A race total past the range leaves every odds text as it was.
    ProgramState& s = state();
    // An infinite race total fails with error 6 before any post's odds are touched.
    s.PoolTable(1, 1) = FieldValue::number(25);
    s.PoolTable(PoolTotalsRow, 1) = FieldValue::number(inf);
    for (int post = 1; post <= PostCount; ++post) s.PoolTable(post, 5) = FieldValue::text(QStringLiteral("before"));
    EXPECT_EQ(errorOf([] { ComputeWinOdds(state()); }), err::Overflow);
    for (int post = 1; post <= PostCount; ++post)
        EXPECT_TRUE(textEquals(s.PoolTable(post, 5), QStringLiteral("before"))) << "post " << post;
}

TEST_F(WinOddsTest, PoolGroupsAreClearedWhenNoPostIsCoupled)
{
    ProgramState& s = state();
    s.PoolTable(2, 1) = FieldValue::number(10);
    s.PoolTable(5, 1) = FieldValue::number(30);
    s.PoolTable(PoolTotalsRow, 1) = FieldValue::number(100);
    s.HorseTable(2, 2) = FieldValue::number(4);
    s.HorseTable(5, 2) = FieldValue::number(4);
    ComputeWinOdds(state());
    // PoolGroups row 4 holds the group number in column 1 and the group's summed win money in
    // column 2: 10+30.
    EXPECT_EQ(s.PoolGroups(4, 1), 4.0f);
    EXPECT_EQ(s.PoolGroups(4, 2), 40.0f);

    // When no post is coupled, every group row is cleared to 0, and post 2's money is then priced
    // alone.
    for (int post = 1; post <= PostCount; ++post) s.HorseTable(post, 2) = FieldValue::number(0);
    ComputeWinOdds(state());
    for (int k = 1; k <= s.PoolGroups.rows(); ++k)
        EXPECT_EQ(s.PoolGroups(k, 1), 0.0f) << "PoolGroups row " << k;
    EXPECT_TRUE(textEquals(s.PoolTable(2, 5), QStringLiteral(" 10/ 1")));
}

// ------------------------------------------------------------ recovery

class RecoverBetsFilesTest : public RaceBetsTest {};

TEST_F(RecoverBetsFilesTest, ActsOnlyOnAFailedOpenForReading)
{
    struct Case {
        const char* name;
        int error;
        QString context;
        bool betsExists;
        bool backupExists;
        bool acts;
    };
    // Recovery acts only on FileNotFound raised under exactly "Bets input". The read context "Bets
    // Input", an append context, an untitled failure and any other error all leave everything as
    // it was.
    const std::vector<Case> cases = {
        {"missing bets file", err::FileNotFound, QStringLiteral("Bets input"), false, true, true},
        {"both missing", err::FileNotFound, QStringLiteral("Bets input"), false, false, true},
        {"missing backup", err::FileNotFound, QStringLiteral("Bets input"), true, false, true},
        {"read context", err::FileNotFound, QStringLiteral("Bets Input"), false, true, false},
        {"append context", err::FileNotFound, QStringLiteral("Bets Append"), false, true, false},
        {"raised with none", err::FileNotFound, QString(), false, true, false},
        {"other error", err::PathNotFound, QStringLiteral("Bets input"), false, true, false},
    };
    const QByteArray bytes = "5,3,1,2\r\n";
    const QString other = QStringLiteral("C:\\Quintavel\\other");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeBetJournals();
        QFile::remove(hostPath(betsPath()));
        QFile::remove(hostPath(backupPath()));
        if (c.betsExists) writeFile(betsPath(), bytes);
        if (c.backupExists) writeFile(backupPath(), bytes);
        // An open file put in both the failedLoad and backup slots shows whether recovery empties
        // those slots and closes that file.
        writeFile(other, "");
        BetJournals& journals = betJournals();
        journals.failedLoad.emplace(other);
        journals.backup.emplace(other);
        // What the file context holds by now steers nothing: the failure's
        // own title does.
        setFileContext(c.acts ? QStringLiteral("Bets Append") : QStringLiteral("Bets input"));

        RecoverBetsFiles(state(), RuntimeError(c.error, c.context));

        EXPECT_EQ(journals.failedLoad.has_value(), !c.acts);
        EXPECT_EQ(journals.backup.has_value(), !c.acts);
        EXPECT_EQ(Files::isOpen(other), !c.acts);
        // When recovery acts, missing files are created empty and existing ones keep their bytes.
        // When it does not, missing files stay missing.
        const QByteArray missing = c.acts ? QByteArray() : QByteArray("<missing>");
        EXPECT_EQ(readFile(betsPath()), c.betsExists ? bytes : missing);
        EXPECT_EQ(readFile(backupPath()), c.backupExists ? bytes : missing);
    }
}

// The failure of a read that found the bets file missing is recovered
// after later steps moved the file context on.
TEST_F(RecoverBetsFilesTest, RecoversTheFailureOfAReadAfterTheContextMovedOn)
{
    closeBetJournals();
    QFile::remove(hostPath(betsPath()));
    QFile::remove(hostPath(backupPath()));
    std::optional<RuntimeError> failure;
    try {
        // The failure comes from a real read with both files missing, not one built by hand.
        readBetsFile(state(), 1);
    } catch (const RuntimeError& e) {
        failure = e;
    }
    ASSERT_TRUE(failure.has_value());
    // Moving the context on before recovery shows that the failure's own title is what is used.
    setFileContext(QStringLiteral("Horses input"));

    RecoverBetsFiles(state(), *failure);

    // Recovery creates both race 1 files empty.
    EXPECT_EQ(readFile(betsPath()), QByteArray());
    EXPECT_EQ(readFile(backupPath()), QByteArray());
}

}  // namespace
}  // namespace qv
