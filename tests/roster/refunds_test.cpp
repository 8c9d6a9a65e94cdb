/*
 * Tests of the refund pieces and of the two refunds, scratching a post and deleting a bettor. The
 * free tests check refundLines, scratchPostAnswer and the question texts alone. The fixture tests
 * write the bets pair (through BetPairFixture) and the roster file, run ScratchPostBets or
 * DeleteBettorBets on the shared state(), then check both files, BetTable, PoolTable and the lines
 * the RecordingPrinter caught. Failure tests inject file faults with forEachFailedStep or a
 * FileFaultPlan, a failing printer or a bad roster, and check the outcome the result reports and
 * that nothing else changed.
 */
#include "roster/refunds.h"

#include <QDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/race_bets.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/testing/failing_printer.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/recording_printer.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/bet_pair_fixture.h"
#include "support/drive_fixture.h"
#include "support/fault_steps.h"
#include "support/values.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::Printer;
using platform::RecordingPrinter;
using platform::ScriptedDialogs;
using Outcome = RefundResult::Outcome;

// The roster file that SetUp writes with four records; one test removes it to make the roster read
// fail.
const QString Bettors = QStringLiteral("C:\\Quintavel\\Bettors");

// A printed refund line: the name in 20 characters, the total at the next
// print zone (column 28).
QString refundLine(const QString& name, const QString& total)
{
    // leftJustified pads but does not cut, so the total starts at index 28 only for names under 28
    // characters. "SMITH-JOHN" (10) gets 18 blanks; "A NAME LONGER THAN TWENTY" (25) gets 3.
    return name.leftJustified(28, QLatin1Char(' ')) + total;
}

QStringList listHead(const QString& title)
{
    // The four lines printed before the first refund line: the title, a blank, the column heading
    // and another blank. Expected lists add the font marker in front of them.
    return {title, " ", "Bettor Name                  Amount", " "};
}

// Race 3 with receipts on; the roster holds AnyBettor, SMITH-JOHN (12),
// JONES-ANN (30) and BROWN-TOM (7), in that order.
class RefundsTest : public test::BetPairFixture {
protected:
    // Each test starts on race 3 with ten bets and ten bettors allowed, and the roster written
    // before any refund reads it.
    void SetUp() override
    {
        BetPairFixture::SetUp();
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(10);
        s.MaxBettors = FieldValue::number(10);
        // Called after both maxima are set. With MaxBets at 10, a bets file of 11 records fails to
        // load with SubscriptOutOfRange, as a later test shows.
        s.sizeCapacityTables();
        writeFile(Bettors, "1,\"AnyBettor\"\r\n12,\"SMITH-JOHN\"\r\n30,\"JONES-ANN\"\r\n7,\"BROWN-TOM\"\r\n");
    }

    // The lines of the refund list, the job ended here when it is still open.
    QStringList printed()
    {
        // The refund list is left open by printRefundList, so ending the job here makes its lines
        // part of the recorded job. With no job at all the result is empty.
        if (Printer::jobOpen()) Printer::endDoc();
        if (printer.jobs() == 0) return {};
        return printer.lines(printer.jobs() - 1);
    }

    // Records each print job's lines. Tests compare jobs() before and after a refund to show that
    // no list was printed.
    RecordingPrinter printer;
};

// Bettor 30's bets come first in the file; bettor 99 is on no roster row.
const std::vector<BetRecord> OnPost4 = {
    {30, 4, 2, 1},  // JONES-ANN, $1 to place on post 4
    {12, 4, 1, 2},  // SMITH-JOHN, $2 to win on post 4
    {30, 6, 1, 3},  // JONES-ANN, $3 to win on post 6
    {12, 4, 3, 5},  // SMITH-JOHN, $5 to show on post 4
    {99, 4, 1, 4},  // no such bettor
};

// ------------------------------------------------------------ the pieces

TEST(RefundLinesTest, RosterLinesInRosterOrderThenEachStrangerInTheOrderFirstStaked)
{
    using Roster = std::vector<BettorEntry>;
    using Stakes = std::vector<std::pair<double, double>>;
    // Bettor 1 (AnyBettor) stakes nothing in any case, so it never gets a line.
    const Roster roster = {{1, "AnyBettor"}, {12, "SMITH"}, {30, "JONES"}, {7, "BROWN"}};
    struct Case {
        const char* what;
        Roster roster;
        Stakes stakes;  // bettor number, amount
        std::vector<std::pair<QString, double>> expected;
    };
    // Each case lists stakes as (bettor number, amount) pairs. For example, in "a total of 0":
    // bettor 7 stakes 0 and bettor 30 stakes 4 then -4, so only SMITH's 2.5 is left.
    const std::vector<Case> cases = {
        {"roster order, not stake order", roster, {{30, 1}, {12, 2}, {30, 3}, {12, 5}},
         {{"SMITH", 7}, {"JONES", 4}}},
        {"a total of 0 gives no line", roster, {{7, 0}, {12, 2.5}, {30, 4}, {30, -4}}, {{"SMITH", 2.5}}},
        {"no stakes at all", roster, {}, {}},
        {"a stranger follows the roster's lines", roster, {{99, 4}, {12, 2}}, {{"SMITH", 2}, {"Bettor 99", 4}}},
        {"two strangers in the order the stakes first show them", roster,
         {{99, 1}, {55, 2}, {12, 1}, {99, 3}, {55, 0.5}},
         {{"SMITH", 1}, {"Bettor 99", 4}, {"Bettor 55", 2.5}}},
        {"a stranger whose stakes add up to 0 gives no line", roster, {{99, 5}, {55, 1}, {99, -5}},
         {{"Bettor 55", 1}}},
        {"a number held by two rows is listed once, on its first row, and is no stranger",
         {{12, "SMITH"}, {30, "JONES"}, {12, "SMITH AGAIN"}}, {{12, 2}, {30, 1}, {12, 5}},
         {{"SMITH", 7}, {"JONES", 1}}},
        {"strangers' numbers as plain texts", {}, {{12.5, 1}, {1234567, 2}, {0, 3}},
         {{"Bettor 12.5", 1}, {"Bettor 1234567", 2}, {"Bettor 0", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Names come from the roster row; a number on no row is named "Bettor " followed by the
        // number as plain text.
        const std::vector<RefundLine> lines = refundLines(c.roster, c.stakes);
        ASSERT_EQ(lines.size(), c.expected.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].name, c.expected[i].first);
            EXPECT_EQ(lines[i].total, c.expected[i].second);
        }
    }
    // A total beyond range has no line: error 6.
    EXPECT_EQ(test::errorOf([] { refundLines({}, {{99, 1e308}, {99, 1e308}}); }), err::Overflow);
}

// The overload that sums the amounts of the bets the predicate accepts rather than given stakes.
TEST(RefundLinesTest, BetsPickedByThePredicateAreTheStakes)
{
    const std::vector<BettorEntry> roster = {{1, "AnyBettor"}, {12, "SMITH"}, {30, "JONES"}, {7, "BROWN"}};
    // Post is compared as a float, the type BetRecord holds.
    const auto onPost4 = [](const BetRecord& b) { return b.post == 4.0f; };
    struct Case {
        const char* what;
        std::vector<BetRecord> bets;
        std::vector<std::pair<QString, double>> expected;
    };
    // With OnPost4: SMITH's 2 + 5 = 7, JONES's 1 (her 3 is on post 6), then stranger 99's 4.
    const std::vector<Case> cases = {
        {"roster order, not bet order; other posts left out; the stranger last", OnPost4,
         {{"SMITH", 7}, {"JONES", 1}, {"Bettor 99", 4}}},
        {"no bet on the post", {{12, 6, 1, 2}, {99, 6, 1, 2}}, {}},
        {"a total of 0 gives no line", {{7, 4, 1, 0}, {12, 4, 1, 2.5}}, {{"SMITH", 2.5}}},
        {"no bets at all", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<RefundLine> lines = refundLines(roster, c.bets, onPost4);
        ASSERT_EQ(lines.size(), c.expected.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].name, c.expected[i].first);
            EXPECT_EQ(lines[i].total, c.expected[i].second);
        }
    }
}

// Only a leading number counts, and a half rounds to the even neighbour. "7.5" gives 8, "6.5"
// gives 6, "12 horses" gives 12, and "abc" or "" gives 0.
TEST(ScratchPostAnswerTest, LeadingNumberRoundedHalfToEven)
{
    struct Case { QString answer; int post; };
    const std::vector<Case> cases = {
        {"", 0}, {"0", 0}, {"abc", 0}, {"4", 4}, {"7.5", 8}, {"6.5", 6}, {"8.4", 8},
        {"12 horses", 12}, {"22", 22}, {"-3", -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        EXPECT_EQ(scratchPostAnswer(c.answer), c.post);
    }
    // The post is held as a 16-bit whole number.
    EXPECT_EQ(test::errorOf([] { scratchPostAnswer(QStringLiteral("32768")); }), err::Overflow);
    // 32767 fits 16 bits, while 32768 and -32769 overflow.
    EXPECT_EQ(test::errorOf([] { scratchPostAnswer(QStringLiteral("-32769")); }), err::Overflow);
    EXPECT_EQ(scratchPostAnswer(QStringLiteral("32767")), 32767);
}

// The names are joined with no separator of their own: "Sham" + "Scratched" reads "ShamScratched".
TEST(RefundTextsTest, QuestionsAndMessagesJoinTheName)
{
    EXPECT_EQ(refund::scratchQuestion("Sham"), "Scratch Sham");
    EXPECT_EQ(refund::scratchedMessage("Sham"), "ShamScratched");
    EXPECT_EQ(refund::deleteQuestion("SMITH-JOHN"), "Delete SMITH-JOHN");
    // The invalid post box shows the report of no error at all.
    EXPECT_EQ(fileErrorText(RuntimeError(0)), " 0 ");
}

// A bold 12-point Arial is set first, so the check on the font shows that the list sets its own
// font rather than keeping the one it found. Totals are formatted as currency: 1250.5 gives
// "$1,250.50" and -2 gives "-$2.00".
TEST_F(RefundsTest, RefundListIsPrintedInSansSerif8AndLeftOpen)
{
    Printer::setFont(platform::PrintFont{QStringLiteral("Arial"), 12, true});
    printRefundList(QStringLiteral("REFUND BETS ON Sham"),
                    {{"SMITH-JOHN", 7}, {"A NAME LONGER THAN TWENTY", 1250.5}, {"JONES-ANN", -2}});
    EXPECT_TRUE(Printer::jobOpen());
    EXPECT_EQ(Printer::font(), (platform::PrintFont{QStringLiteral("MS Sans Serif"), 8, false}));

    // The recorder logs the font change as a line, ahead of the heading.
    QStringList expected = {"[font MS Sans Serif 8]"};
    expected << listHead("REFUND BETS ON Sham");
    expected << refundLine("SMITH-JOHN", "$7.00") << refundLine("A NAME LONGER THAN TWENTY", "$1,250.50")
             << refundLine("JONES-ANN", "-$2.00");
    EXPECT_EQ(printed(), expected);
}

// With MaxBets 4, only rows 1 to 4 are read. Rows 2 and 4 have bettor 0 and are skipped, even
// though row 4 holds other values, so rows 1 and 3 remain. Row 5 lies past the limit.
TEST_F(RefundsTest, BetTableRecordsSkipFreeRowsAndStopAtMaxBets)
{
    ProgramState& s = state();
    s.MaxBets = FieldValue::number(4);
    const float rows[5][4] = {{5, 1, 1, 2}, {0, 0, 0, 0}, {7, 3, 2, 4}, {0, 9, 9, 9}, {8, 1, 1, 1}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) s.BetTable(r + 1, c + 1) = rows[r][c];

    // The same state object serves both parameters.
    const std::vector<BetRecord> records = betTableRecords(state(), state());
    EXPECT_EQ(betsBytes(records), betsBytes({{5, 1, 1, 2}, {7, 3, 2, 4}}));
}

// The pair is rewritten while the journals are open. Afterwards no file is open, and an empty
// record list leaves both files empty.
TEST_F(RefundsTest, BetsPairRewriteReplacesBothFilesWithTheJournalsClosed)
{
    writeBoth(betsBytes(OnPost4));
    openBetJournals(state(), 3);

    rewriteBetsPair(state(), 3, {{30, 6, 1, 3}});

    expectBoth(betsBytes({{30, 6, 1, 3}}));
    EXPECT_TRUE(platform::Files::openFiles().isEmpty());

    rewriteBetsPair(state(), 3, {});
    expectBoth("");
}

// A rewrite that fails at any step leaves both files with their old
// records: a failed backup puts the bets file back as it was.
TEST_F(RefundsTest, FailedStepOfTheBetsPairRewriteLeavesEachFileWhole)
{
    // For each step the fault helper can fail, setup writes both files and opens the journals, the
    // action rewrites them, and the check runs with the step that failed and the error thrown.
    const QByteArray before = betsBytes(OnPost4);
    test::forEachFailedStep(
        [&] {
            writeBoth(before);
            openBetJournals(state(), 3);
        },
        [&] { rewriteBetsPair(state(), 3, {{30, 6, 1, 3}}); },
        [&](const test::FailedStep& failed, int thrown) {
            EXPECT_EQ(thrown, failed.error);
            // A failure on the bets file itself must be titled as bets output; any other step
            // belongs to the backup.
            const bool liveFailed = failed.path == BetsPath;
            EXPECT_EQ(readFile(BetsPath), before);
            EXPECT_EQ(readFile(BackupPath), before);
            EXPECT_EQ(fileContext(), liveFailed ? context::BetsOutput : context::BetsBackupOutput);
            // Only the two race 3 files may match "Bets*" afterwards, so a rewrite's temporary
            // file must not survive a failure.
            const QStringList betsFiles =
                QDir(hostPath(QStringLiteral("C:\\Quintavel"))).entryList({QStringLiteral("Bets*")}, QDir::Files);
            EXPECT_EQ(betsFiles, (QStringList{"Bets Race3", "Betsbackup Race3"})) << "no temporary file is left";
        });
}

// ------------------------------------------------------------ scratching

TEST_F(RefundsTest, ScratchListsEachBettorOnThePostAndRemovesTheirBets)
{
    writeBoth(betsBytes(OnPost4));

    // State is passed for each of the three state parameters. Post 4 is scratched under the title
    // "HORSE 4".
    const RefundResult result = ScratchPostBets(state(), state(), state(), 4, QStringLiteral("HORSE 4"));

    EXPECT_EQ(result.outcome, Outcome::Done);
    EXPECT_FALSE(result.reloadWarning);
    EXPECT_FALSE(result.printWarning);
    // The scratch ends its job itself, unlike a bare printRefundList.
    EXPECT_FALSE(Printer::jobOpen()) << "the job is ended before the screen shows anything";
    ASSERT_EQ(printer.jobs(), 1);
    QStringList expected = {"[font MS Sans Serif 8]"};
    expected << listHead("REFUND BETS ON HORSE 4") << refundLine("SMITH-JOHN", "$7.00")
             << refundLine("JONES-ANN", "$1.00") << refundLine("Bettor 99", "$4.00");
    EXPECT_EQ(printed(), expected);

    // Only JONES's bet on post 6 is off post 4. It becomes BetTable row 1, row 2 is freed and
    // NextBet points just past it.
    expectBoth(betsBytes({{30, 6, 1, 3}}));
    const ProgramState& s = state();
    EXPECT_EQ(s.BetTable(1, 1), 30.0f);
    EXPECT_EQ(s.BetTable(1, 2), 6.0f);
    EXPECT_EQ(s.BetTable(2, 1), 0.0f);
    EXPECT_EQ(s.NextBet, 2);
    // Post 4's row drops to 0. The totals row's first column holds 3, the amount of the one bet
    // left.
    EXPECT_TRUE(numberEquals(s.PoolTable(4, 4), 0));
    EXPECT_TRUE(numberEquals(s.PoolTable(PoolTotalsRow, 1), 3));
    // Post 6's row gets text again from the reload while post 4's is emptied.
    EXPECT_EQ(s.PoolTable(6, 5).toText(), " 1/ 1");
    EXPECT_EQ(s.PoolTable(4, 5).toText(), "");
    EXPECT_TRUE(platform::Files::isOpen(BetsPath)) << "the journals are open again";
}

// A backup holding more bets than the bets file refuses the scratch's and
// the deletion's rewrite: nothing is written, no refund list is printed and
// BetTable still holds the bets, as the files do.
TEST_F(RefundsTest, ARefundOverABackupHoldingMoreBetsIsRefusedAndChangesNothing)
{
    // The backup holds six records to the bets file's five, which is what the expected refusal
    // message counts.
    const QByteArray live = betsBytes(OnPost4);
    const QByteArray backup = live + betsBytes({{7, 4, 1, 2}});
    const std::vector<std::pair<const char*, std::function<RefundResult()>>> refunds = {
        {"scratch", [] { return ScratchPostBets(state(), state(), state(), 4, QStringLiteral("HORSE 4")); }},
        {"bettor deleted", [] { return DeleteBettorBets(state(), state(), 12, QStringLiteral("SMITH-JOHN")); }},
    };
    // The printer is reset each pass so the open-job check reflects this refund only.
    for (const auto& [name, refund] : refunds) {
        SCOPED_TRACE(name);
        Printer::reset();
        writeFile(BetsPath, live);
        writeFile(BackupPath, backup);

        const RefundResult result = refund();

        EXPECT_EQ(result.outcome, Outcome::Refused);
        ASSERT_TRUE(result.refusal);
        EXPECT_EQ(result.refusal->message(), backupAheadMessage(betsPair(state(), 3), static_cast<int>(OnPost4.size()),
                                                     static_cast<int>(OnPost4.size()) + 1, BackupAheadAt::Rewrite));
        EXPECT_EQ(readFile(BetsPath), live);
        EXPECT_EQ(readFile(BackupPath), backup);
        EXPECT_FALSE(Printer::jobOpen());
        // BetTable still yields all five records of the bets file.
        EXPECT_EQ(betTableRecords(state(), state()).size(), OnPost4.size());
    }
}

// A rewrite that fails before the bets file's rename changed nothing; one
// whose folder sync fails after it left the bets file changed, its backup
// behind and the change perhaps not on the disk: the result says so (not
// "changed nothing"), BetTable follows the bets file, and no list is
// printed for a refund that a power cut may undo.
TEST_F(RefundsTest, ARewriteThatFailsSaysWhetherTheBetsFileChanged)
{
    using platform::FileStep;
    // Each refund is paired with the records its rewrite keeps. Deleting bettor 12 keeps JONES's
    // two bets and stranger 99's bet.
    const QByteArray before = betsBytes(OnPost4);
    struct Refund {
        const char* name;
        std::function<RefundResult()> run;
        std::vector<BetRecord> kept;
    };
    const std::vector<Refund> refunds = {
        {"scratch", [] { return ScratchPostBets(state(), state(), state(), 4, QStringLiteral("HORSE 4")); },
         {{30, 6, 1, 3}}},
        {"bettor deleted", [] { return DeleteBettorBets(state(), state(), 12, QStringLiteral("SMITH-JOHN")); },
         {{30, 4, 2, 1}, {30, 6, 1, 3}, {99, 4, 1, 4}}},
    };
    struct Case {
        const char* name;
        FileStep step;
        Outcome outcome;
        QString report;
    };
    // A failed rename leaves the bets file untouched (Failed). A failed folder sync comes after
    // the replacement, so the file already holds the kept records (Unsure). Both report under the
    // bets output context.
    const std::vector<Case> cases = {
        {"the rename fails", FileStep::Rename, Outcome::Failed, " 70 Permission denied"},
        {"the folder sync fails", FileStep::FolderSync, Outcome::Unsure,
         " 57 Device I/O error - Bets Race3 was replaced, but the change may not be on the disk"},
    };
    for (const Refund& refund : refunds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(refund.name) + ", " + c.name);
            Printer::reset();
            writeBoth(before);
            RefundResult result;
            {
                // The plan lives in its own block so that its faults end before the files are read
                // back for the checks.
                platform::FileFaultPlan plan;
                plan.failStep(c.step, 1);
                result = refund.run();
                ASSERT_TRUE(plan.failed());
            }
            EXPECT_EQ(result.outcome, c.outcome);
            ASSERT_TRUE(result.failure);
            EXPECT_EQ(fileErrorText(*result.failure), c.report);
            EXPECT_EQ(result.failure->context(), context::BetsOutput);
            // Only the Unsure case has replaced the bets file; the backup keeps all five records
            // in both cases.
            const bool changed = c.outcome == Outcome::Unsure;
            EXPECT_EQ(readFile(BetsPath), changed ? betsBytes(refund.kept) : before);
            EXPECT_EQ(readFile(BackupPath), before) << "the backup still holds the refunded bets";
            // BetTable follows whatever the bets file now holds: 1 or 3 records after the sync
            // failure, 5 after the rename failure.
            EXPECT_EQ(betTableRecords(state(), state()).size(), changed ? refund.kept.size() : OnPost4.size());
            EXPECT_FALSE(Printer::jobOpen());
            EXPECT_EQ(printer.jobs(), 0) << "no refund list";
        }
    }
}

// No bet is on post 9. The list still prints its heading, and both files keep all five records.
TEST_F(RefundsTest, ScratchOfAPostWithoutBetsListsNoBettorAndKeepsTheRecords)
{
    writeBoth(betsBytes(OnPost4));

    EXPECT_EQ(ScratchPostBets(state(), state(), state(), 9, QStringLiteral("HORSE 9")).outcome, Outcome::Done);

    QStringList expected = {"[font MS Sans Serif 8]"};
    expected << listHead("REFUND BETS ON HORSE 9");
    EXPECT_EQ(printed(), expected);
    expectBoth(betsBytes(OnPost4));
}

// Contrast with the deletion, which prints nothing when receipts are off.
TEST_F(RefundsTest, ScratchPrintsTheListWhateverTheReceiptSetting)
{
    // Receipts are turned off for this test only.
    state().PrintReceipts = FieldValue::text(QStringLiteral("no"));
    writeBoth(betsBytes(OnPost4));

    ScratchPostBets(state(), state(), state(), 4, QStringLiteral("HORSE 4"));

    // The job stays open because printed() has not yet ended it. The line check then shows that
    // the list was printed.
    EXPECT_TRUE(Printer::jobOpen());
    EXPECT_TRUE(printed().contains(refundLine("SMITH-JOHN", "$7.00")));
}

// Rows of BettorTable past the roster file's records, as an earlier
// deletion and reload leave them, do not list a bettor a second time.
TEST_F(RefundsTest, ScratchReadsTheRosterIntoAnEmptiedTable)
{
    // Rows 6 and 7 lie past the roster file's four records. If they were kept, 12 and 30 would be
    // listed again.
    ProgramState& s = state();
    s.BettorTable(6, 1) = FieldValue::number(12);
    s.BettorTable(6, 2) = FieldValue::text(QStringLiteral("SMITH-JOHN"));
    s.BettorTable(7, 1) = FieldValue::number(30);
    s.BettorTable(7, 2) = FieldValue::text(QStringLiteral("OLD NAME"));
    writeBoth(betsBytes(OnPost4));

    ScratchPostBets(state(), state(), state(), 4, QStringLiteral("HORSE 4"));

    QStringList expected = {"[font MS Sans Serif 8]"};
    expected << listHead("REFUND BETS ON HORSE 4") << refundLine("SMITH-JOHN", "$7.00")
             << refundLine("JONES-ANN", "$1.00") << refundLine("Bettor 99", "$4.00");
    EXPECT_EQ(printed(), expected);
    // The scratch empties those rows before reading the roster into the table.
    EXPECT_TRUE(numberEquals(s.BettorTable(6, 1), 0));
    EXPECT_EQ(s.BettorTable(7, 2).toText(), "");
}

// With the roster gone, the scratch stops before printing or rewriting. The failure is handed back
// without a box, since noBoxes expects none.
TEST_F(RefundsTest, ScratchStopsBeforePrintingWhenTheRosterCannotBeRead)
{
    QFile::remove(hostPath(Bettors));
    writeBoth(betsBytes(OnPost4));
    ScriptedDialogs noBoxes;

    const RefundResult result = ScratchPostBets(state(), state(), state(), 4, QStringLiteral("HORSE 4"));

    noBoxes.verifyDone();
    EXPECT_EQ(result.outcome, Outcome::Stopped);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->number(), err::FileNotFound);
    EXPECT_EQ(result.failure->context(), context::BettorsInput);
    EXPECT_FALSE(Printer::jobOpen());
    expectBoth(betsBytes(OnPost4));
}

// A bets file read only part way would be rewritten without the records not
// read: both refunds stop before printing or writing anything and hand the
// load's failure back, titled by the read that failed, for the screen to
// report.
TEST_F(RefundsTest, BothRefundsStopWhenTheBetsCannotBeReadCompletely)
{
    // Eleven records, one past MaxBets 10, make the load fail with SubscriptOutOfRange.
    QByteArray tooMany;
    for (int i = 0; i < 11; ++i) tooMany += betRecordLine({12, 4, 1, 1});
    struct Case { const char* what; QByteArray bets; int error; };
    // A text amount fails with a type mismatch, and a quote left open runs the read past the end
    // of the file.
    const std::vector<Case> cases = {
        {"a text amount", "12,4,1,\"x\"\r\n30,6,1,3\r\n", err::TypeMismatch},
        {"a record cut off", "12,4,1,2\r\n30,6,1,\"3\r\n", err::InputPastEndOfFile},
        {"more records than MaxBets", tooMany, err::SubscriptOutOfRange},
    };
    for (const Case& c : cases) {
        for (bool scratch : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (scratch ? ", scratch" : ", delete"));
            // Ends any journals left open, since each refund opens them again, before the pair is
            // rewritten for the next pass.
            closeBetJournals();
            writeBoth(c.bets);
            ScriptedDialogs noBoxes;

            const RefundResult result =
                scratch ? ScratchPostBets(state(), state(), state(), 4, QStringLiteral("HORSE 4"))
                        : DeleteBettorBets(state(), state(), 12, QStringLiteral("SMITH-JOHN"));

            noBoxes.verifyDone();
            // Unloaded is the outcome for a failed bets read. It is titled "Bets Input", and the
            // files stay byte for byte as written.
            EXPECT_EQ(result.outcome, Outcome::Unloaded);
            ASSERT_TRUE(result.failure);
            EXPECT_EQ(result.failure->number(), c.error);
            EXPECT_EQ(result.failure->context(), QStringLiteral("Bets Input"));
            EXPECT_FALSE(Printer::jobOpen());
            closeBetJournals();
            expectBoth(c.bets);
        }
    }
}

// Once the bets pair is rewritten, a reload that fails is handed back and
// the refund counts as done.
TEST_F(RefundsTest, BothRefundsAreDoneWhenOnlyTheOddsCannotBeReloaded)
{
    for (bool scratch : {true, false}) {
        SCOPED_TRACE(scratch ? "scratch" : "delete");
        closeBetJournals();
        writeBoth(betsBytes(OnPost4));
        // The bad pool number makes only the reload after the rewrite fail, with
        // SubscriptOutOfRange.
        state().HorseTable(2, 2) = FieldValue::text(QStringLiteral("11"));  // no such pool

        const RefundResult result =
            scratch ? ScratchPostBets(state(), state(), state(), 4, QStringLiteral("HORSE 4"))
                    : DeleteBettorBets(state(), state(), 12, QStringLiteral("SMITH-JOHN"));

        // The rewrite has already happened, so the failed reload is only a warning and the outcome
        // is Done.
        EXPECT_EQ(result.outcome, Outcome::Done);
        ASSERT_TRUE(result.reloadWarning);
        EXPECT_EQ(result.reloadWarning->number(), err::SubscriptOutOfRange);
        EXPECT_FALSE(Printer::jobOpen()) << "the list's job is ended all the same";
        if (scratch)
            expectBoth(betsBytes({{30, 6, 1, 3}}));
        else
            expectBoth(betsBytes({{30, 4, 2, 1}, {30, 6, 1, 3}, {99, 4, 1, 4}}));
        printed();
    }
}

// A printer that fails when the list's job is ended: the refund stands, the
// failure is handed back for the screen to report, and nothing here shows
// a box.
TEST_F(RefundsTest, APrinterFailureAtTheEndOfTheListIsHandedBackAndTheRefundStands)
{
    for (bool scratch : {true, false}) {
        SCOPED_TRACE(scratch ? "scratch" : "delete");
        closeBetJournals();
        writeBoth(betsBytes(OnPost4));
        // The printer fails once, when the list's job is ended. That DeviceIOError comes back as a
        // print warning, not a failure.
        platform::FailingPrinter failing;
        ScriptedDialogs noBoxes;

        const RefundResult result =
            scratch ? ScratchPostBets(state(), state(), state(), 4, QStringLiteral("HORSE 4"))
                    : DeleteBettorBets(state(), state(), 12, QStringLiteral("SMITH-JOHN"));

        noBoxes.verifyDone();
        EXPECT_EQ(result.outcome, Outcome::Done);
        ASSERT_TRUE(result.printWarning);
        EXPECT_EQ(result.printWarning->number(), err::DeviceIOError);
        EXPECT_EQ(failing.calls(), 1);
        EXPECT_FALSE(Printer::jobOpen());
        EXPECT_FALSE(result.reloadWarning);
        closeBetJournals();
        if (scratch)
            expectBoth(betsBytes({{30, 6, 1, 3}}));
        else
            expectBoth(betsBytes({{30, 4, 2, 1}, {30, 6, 1, 3}, {99, 4, 1, 4}}));
    }
}

// ------------------------------------------------------------ deleting

TEST_F(RefundsTest, DeleteRefundsEveryBetOfTheBettorInThisRaceOnly)
{
    // Race 5's pair holds a bet of bettor 12 and must be untouched, because a deletion refunds
    // only the current race.
    writeBoth(betsBytes(OnPost4));
    const QByteArray race5 = betsBytes({{12, 1, 1, 10}});
    writeFile(QStringLiteral("C:\\Quintavel\\Bets Race5"), race5);
    writeFile(QStringLiteral("C:\\Quintavel\\Betsbackup Race5"), race5);

    // JONES-ANN's 1 on post 4 and 3 on post 6 give one line of $4.00.
    const RefundResult result = DeleteBettorBets(state(), state(), 30, QStringLiteral("JONES-ANN"));

    EXPECT_EQ(result.outcome, Outcome::Done);
    QStringList expected = {"[font MS Sans Serif 8]"};
    expected << listHead("REFUND BETS FOR JONES-ANN") << refundLine("JONES-ANN", "$4.00");
    EXPECT_EQ(printed(), expected);
    expectBoth(betsBytes({{12, 4, 1, 2}, {12, 4, 3, 5}, {99, 4, 1, 4}}));
    EXPECT_EQ(readFile(QStringLiteral("C:\\Quintavel\\Bets Race5")), race5);
    EXPECT_EQ(readFile(QStringLiteral("C:\\Quintavel\\Betsbackup Race5")), race5);
    // The totals row's fourth column is 11, the sum 2 + 5 + 4 of the three bets left.
    EXPECT_TRUE(numberEquals(state().PoolTable(6, 1), 0));
    EXPECT_TRUE(numberEquals(state().PoolTable(PoolTotalsRow, 4), 11));
}

TEST_F(RefundsTest, DeleteListPrintsLineFiveOnlyForATotalAndNothingWithoutReceipts)
{
    // An empty expected list means no job at all. BROWN-TOM has no bets, so only the heading
    // prints.
    struct Case { const char* what; QString receipts; double bettor; QString name; QStringList lines; };
    const std::vector<Case> cases = {
        {"no bets", "yes", 7, "BROWN-TOM", listHead("REFUND BETS FOR BROWN-TOM")},
        {"receipts off", "no", 12, "SMITH-JOHN", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closeBetJournals();
        writeBoth(betsBytes(OnPost4));
        state().PrintReceipts = FieldValue::text(c.receipts);
        // The job count before the refund shows that a refund with receipts off adds no job.
        const int jobsBefore = printer.jobs();

        EXPECT_EQ(DeleteBettorBets(state(), state(), c.bettor, c.name).outcome, Outcome::Done);

        if (c.lines.isEmpty()) {
            EXPECT_FALSE(Printer::jobOpen());
            EXPECT_EQ(printer.jobs(), jobsBefore);
        } else {
            EXPECT_EQ(printed(), QStringList{"[font MS Sans Serif 8]"} + c.lines);
        }
        // The records expected to remain are OnPost4 minus the deleted bettor's. For BROWN-TOM (7)
        // that is all five.
        std::vector<BetRecord> left;
        for (const BetRecord& b : OnPost4)
            if (b.bettor != static_cast<float>(c.bettor)) left.push_back(b);
        closeBetJournals();
        expectBoth(betsBytes(left));
    }
}

}  // namespace
}  // namespace qv
