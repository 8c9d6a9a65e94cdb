#include "betting/place_bets.h"

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/race_bets.h"
#include "common/records.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/printer.h"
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
using Outcome = PlaceBetsResult::Outcome;

std::vector<int> cellsOf(const PlaceBetsResult& result)
{
    std::vector<int> cells;
    for (const PlacedBet& b : result.placed) cells.push_back(b.cell);
    return cells;
}

// Race 3, every post with a horse, NORTHERN STAR on post 3; bettor 12 SMITH
// is picked and has one earlier bet listed. Two records are in the files.
class PlaceBetsTest : public test::BetPairFixture {
protected:
    void SetUp() override
    {
        BetPairFixture::SetUp();
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(20);
        s.sizeCapacityTables();
        s.SelectedBettorNumber = FieldValue::number(12);
        s.SelectedBettorName = QStringLiteral("SMITH");
        s.PriorBetCount = 1;
        s.PriorBetTotal = 4;
        writeBoth(before());
    }

    static QByteArray before() { return betsBytes({{5, 1, 1, 2}, {12, 2, 2, 4}}); }
    static double sheetTotal(const SheetAmounts& c)
    {
        double t = 0;
        for (int post = 1; post <= PostCount; ++post) t += c.win[post] + c.place[post] + c.show[post];
        return t;
    }
    static PlaceBetsResult place(const SheetAmounts& cells)
    {
        PlaceBetsResult result = PlaceSheetBets(state(), state(), state(), sheetTotal(cells), cells, priorLines);
        printPlacingReceipt(result);
        return result;
    }

    inline static const QStringList priorLines = {QStringLiteral("2  HORSE 2         $04.00 Place "),
                                                   QStringLiteral("a stale line past PriorBetCount")};
    RecordingPrinter printer;
};

TEST(PlacedBetLineTest, Layouts)
{
    struct Case {
        const char* what;
        QString number, name;
        double amount;
        int kind;
        QString expected;
    };
    const Case cases[] = {
        {"two-character number as stored", "5 ", "NORTHERN STAR", 5, BetKind::Win, "5  NORTHERN STAR   $05.00 Win"},
        {"one-character number", "5", "NORTHERN STAR", 2.5, BetKind::Place, " 5 NORTHERN STAR   $02.50 Place"},
        {"longer number unpadded", "12A", "X", 12.5, BetKind::Show, "12A X               $12.50 Show"},
        {"name cut to 15", "7", "A VERY LONG HORSE NAME", 1234, BetKind::Win, " 7 A VERY LONG HOR $1,234.00 Win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placedBetLine(c.number, c.name, c.amount, c.kind), c.expected);
    }
}

// Win cells first, then place, then show, each in post order; every record
// in both files; numbers continue from the file; the receipt lists the
// earlier bet and the new ones.
TEST_F(PlaceBetsTest, PlacesWinThenPlaceThenShowInBothFilesAndPrintsTheReceipt)
{
    SheetAmounts cells;
    cells.show[1] = 2;
    cells.win[3] = 5;
    cells.place[3] = 2.5;
    cells.win[4] = 0.75;  // below 1: skipped without a word
    ScriptedDialogs dialogs;  // no box

    const PlaceBetsResult result = place(cells);

    ASSERT_EQ(result.outcome, Outcome::Done);
    EXPECT_TRUE(result.failures.empty()) << qPrintable(placeFailureText(result));
    expectBoth(before() + betsBytes({{12, 3, 1, 5}, {12, 3, 2, 2.5}, {12, 1, 3, 2}}));
    EXPECT_EQ(cellsOf(result), (std::vector<int>{23, 44, 63}));
    ASSERT_EQ(result.placed.size(), 3u);
    EXPECT_EQ(result.placed[0].recordNumber, 3);
    EXPECT_EQ(result.placed[2].recordNumber, 5);
    EXPECT_EQ(result.placed[1].line, " 3 NORTHERN STAR   $02.50 Place");
    EXPECT_TRUE(result.resetSheet);

    ProgramState& s = state();
    EXPECT_EQ(s.NextBet, 6);
    EXPECT_EQ(s.PriorBetCount, 4);
    EXPECT_EQ(s.PriorBetTotal, 13.5);
    EXPECT_EQ(s.PoolTable(3, 1).toNumber(), 5.0);  // pools reloaded after the appends
    EXPECT_EQ(s.PoolTable(PoolTotalsRow, 4).toNumber(), 15.5);
    EXPECT_FALSE(s.PoolTable(3, 5).toText().isEmpty());  // odds computed
    EXPECT_TRUE(s.SelectedBettorNumber.toText().isEmpty());
    EXPECT_EQ(s.SelectedBettorName, "SMITH");
    EXPECT_TRUE(platform::Files::openFiles().isEmpty());

    ASSERT_EQ(printer.jobs(), 1);
    EXPECT_EQ(printer.lines(0), (QStringList{
                                    "[font Courier New 8 bold]",
                                    "Kentucky Derby   Race3",
                                    " ",
                                    "BET SUMMARY FOR ",
                                    "SMITH",
                                    " ",
                                    "HORSE              BET",
                                    "2  HORSE 2         $04.00 Place ",
                                    " 3 NORTHERN STAR   $05.00 Win",
                                    " 3 NORTHERN STAR   $02.50 Place",
                                    " 1 HORSE 1         $02.00 Show",
                                    " ",
                                    "TOTAL BETS $13.50",
                                }));
}

TEST_F(PlaceBetsTest, RefusalsWriteAndPrintNothing)
{
    struct Case {
        const char* what;
        int post;
        double amount;
        QString number, name;  // of the post
        bool bettor;
        QString message, title;
    };
    const Case cases[] = {
        {"negative cell", 4, -5, "4", "HORSE 4", true, place::NegativeMessage, ""},
        {"above $1,000.00", 4, 1000.5, "4", "HORSE 4", true, place::AboveLimitMessage, place::Title},
        {"post without a number", 9, 5, "", "HORSE 9", true, place::noHorseMessage(9), place::Title},
        {"name blank after trimming", 9, 1, "9", "   ", true, place::noHorseMessage(9), place::Title},
        {"no bettor picked", 4, 5, "4", "HORSE 4", false, place::NoBettorMessage, place::Title},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramState& s = state();
        s.HorseTable(c.post, 3) = FieldValue::text(c.number);
        s.HorseTable(c.post, 4) = FieldValue::text(c.name);
        s.SelectedBettorNumber = c.bettor ? FieldValue::number(12) : FieldValue::text(QString());
        SheetAmounts cells;
        cells.win[2] = 10;
        cells.show[c.post] = c.amount;
        ScriptedDialogs dialogs;

        const PlaceBetsResult result = place(cells);

        EXPECT_EQ(result.outcome, Outcome::Refused);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.title, c.title);
        EXPECT_TRUE(result.placed.empty());
        EXPECT_FALSE(result.resetSheet);
        expectBoth(before());
        EXPECT_EQ(printer.jobs(), 0);
        // The bettor's prior bets are as they were.
        EXPECT_EQ(result.priorTotal, 4);
        EXPECT_EQ(s.PriorBetCount, 1);
        EXPECT_EQ(s.PriorBetTotal, 4);
        EXPECT_EQ(s.SelectedBettorNumber.toText(), c.bettor ? "12" : "");
        s.HorseTable(c.post, 3) = FieldValue::text(QString::number(c.post));
        s.HorseTable(c.post, 4) = FieldValue::text("HORSE " + QString::number(c.post));
    }
}

// The limit is the amount itself, and an amount below 1 on a post without a
// horse is skipped like any other.
TEST_F(PlaceBetsTest, ExactlyTheLimitIsPlacedAndSmallAmountsOnEmptyPostsAreSkipped)
{
    state().HorseTable(9, 3) = FieldValue::text(QString());
    SheetAmounts cells;
    cells.place[2] = 1000;
    cells.win[9] = 0.5;
    ScriptedDialogs dialogs;

    const PlaceBetsResult result = place(cells);

    EXPECT_EQ(result.outcome, Outcome::Done);
    expectBoth(before() + betsBytes({{12, 2, 2, 1000}}));
}

// The bets are saved when the odds fail: the failure is reported, the
// receipt printed and the sheet reset all the same.
TEST_F(PlaceBetsTest, FailureAfterTheAppendsStillResetsTheSheet)
{
    state().HorseTable(3, 2) = FieldValue::text(QStringLiteral("99"));  // no such pool
    SheetAmounts cells;
    cells.win[3] = 5;
    ScriptedDialogs dialogs;

    const PlaceBetsResult result = place(cells);

    EXPECT_EQ(result.outcome, Outcome::Done);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].error.number(), err::SubscriptOutOfRange);
    EXPECT_EQ(result.failures[0].error.context(), QStringLiteral("Win odds"));
    EXPECT_EQ(result.failures[0].step, PlaceFailure::Step::Odds);
    EXPECT_FALSE(result.oddsRefreshed);
    EXPECT_TRUE(result.resetSheet);
    EXPECT_EQ(cellsOf(result), std::vector<int>{23});
    expectBoth(before() + betsBytes({{12, 3, 1, 5}}));
    EXPECT_EQ(printer.jobs(), 1);
    EXPECT_TRUE(state().SelectedBettorNumber.toText().isEmpty());
}

TEST_F(PlaceBetsTest, WithReceiptsOffNothingIsPrinted)
{
    state().PrintReceipts = FieldValue::text(QStringLiteral("no"));
    SheetAmounts cells;
    cells.win[1] = 5;
    ScriptedDialogs dialogs;

    const PlaceBetsResult result = place(cells);

    EXPECT_EQ(result.outcome, Outcome::Done);
    EXPECT_TRUE(result.resetSheet);
    expectBoth(before() + betsBytes({{12, 1, 1, 5}}));
    EXPECT_EQ(printer.jobs(), 0);
    EXPECT_FALSE(Printer::jobOpen());
}

// A total of 0 (here 5 and -5) tests nothing and writes nothing: it reprints
// the listed bets and resets the sheet.
TEST_F(PlaceBetsTest, ZeroTotalOnlyReprintsTheReceipt)
{
    SheetAmounts cells;
    cells.win[1] = 5;
    cells.win[2] = -5;
    ScriptedDialogs dialogs;

    const PlaceBetsResult result = place(cells);

    EXPECT_EQ(result.outcome, Outcome::Done);
    EXPECT_TRUE(result.resetSheet);
    EXPECT_TRUE(result.placed.empty());
    expectBoth(before());
    ASSERT_EQ(printer.jobs(), 1);
    EXPECT_EQ(printer.textLines(0).mid(6),
              (QStringList{"2  HORSE 2         $04.00 Place ", " ", "TOTAL BETS $4.00"}));
}

// A total of 0 with no bettor's name kept (nobody picked since the sheet
// was loaded) has no receipt to print: refused, nothing printed or reset.
TEST_F(PlaceBetsTest, ZeroTotalWithNoBettorNamedIsRefused)
{
    ProgramState& s = state();
    s.SelectedBettorNumber = FieldValue::text(QString());
    s.SelectedBettorName.clear();
    s.PriorBetCount = 0;
    s.PriorBetTotal = 0;
    ScriptedDialogs dialogs;

    const PlaceBetsResult result = place(SheetAmounts{});

    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(result.message, place::NoBettorMessage);
    EXPECT_EQ(result.title, place::Title);
    EXPECT_FALSE(result.resetSheet);
    EXPECT_EQ(printer.jobs(), 0);
    EXPECT_FALSE(Printer::jobOpen());
    expectBoth(before());
}

TEST_F(PlaceBetsTest, FailedLoadBeforeTheAppendsWritesNothing)
{
    const QByteArray broken = before() + "12,x,1,5\r\n";
    writeBoth(broken);
    SheetAmounts cells;
    cells.win[1] = 5;
    ScriptedDialogs dialogs;  // the screen shows the failure, not the placing

    const PlaceBetsResult result = place(cells);

    EXPECT_EQ(result.outcome, Outcome::Failed);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].error.number(), err::TypeMismatch);
    EXPECT_EQ(result.failures[0].error.context(), QStringLiteral("Bets Input"));
    EXPECT_EQ(result.failures[0].step, PlaceFailure::Step::Load);
    EXPECT_TRUE(result.placed.empty());
    EXPECT_FALSE(result.resetSheet);
    expectBoth(broken);
    EXPECT_EQ(printer.jobs(), 0);
    EXPECT_EQ(dialogs.remaining(), 0);
}

// A failed append at any point: the bets file holds the records before the
// failure whole (a failed write may leave the half of one), the backup the
// same or one fewer, and the result names exactly the records that reached
// the bets file, so that they are taken off the sheet and not placed again.
TEST_F(PlaceBetsTest, FailedAppendNamesExactlyTheBetsInTheBetsFile)
{
    SheetAmounts cells;
    cells.win[3] = 5;
    cells.place[1] = 2;
    cells.show[3] = 3;
    const std::vector<BetRecord> records = {{12, 3, 1, 5}, {12, 1, 2, 2}, {12, 3, 3, 3}};
    const std::vector<int> allCells = {23, 42, 65};
    // The whole lines a file begins with, after the two earlier records.
    const auto wholeRecordsAfterBefore = [&](const QByteArray& file) {
        int n = 0;
        QByteArray expected = before();
        while (n < static_cast<int>(records.size()) && file.startsWith(expected + betRecordLine(records[n])))
            expected += betRecordLine(records[n++]);
        return n;
    };
    PlaceBetsResult result;
    int jobsBefore = 0;
    int failures = 0;
    const int steps = test::forEachFailedStep(
        [&] {
            Printer::reset();
            writeBoth(before());
            state().SelectedBettorNumber = FieldValue::number(12);
            state().PriorBetCount = 1;
            state().PriorBetTotal = 4;
            jobsBefore = printer.jobs();
        },
        [&] {
            ScriptedDialogs dialogs;
            result = place(cells);
        },
        [&](const test::FailedStep& failed, int thrown) {
            SCOPED_TRACE(qPrintable(failed.step));
            ++failures;
            EXPECT_EQ(thrown, 0);
            ASSERT_EQ(result.outcome, Outcome::Failed);
            ASSERT_EQ(result.failures.size(), 1u);
            EXPECT_EQ(result.failures[0].error.number(), failed.error);
            // Titled by the file whose append failed.
            EXPECT_EQ(result.failures[0].error.context(),
                      failed.path == BackupPath ? "Betsbackup Append" : "Bets Append");
            EXPECT_FALSE(result.resetSheet);
            EXPECT_EQ(printer.jobs(), jobsBefore);

            const int inBets = wholeRecordsAfterBefore(readFile(BetsPath));
            const int inBackup = wholeRecordsAfterBefore(readFile(BackupPath));
            EXPECT_TRUE(inBackup == inBets || inBackup == inBets - 1);
            // A failed write leaves no part of its record: each file holds
            // whole records only, and nothing beyond the failed one. When
            // its cut-back failed too, the file ends in part of the failed
            // record, and the failure says so.
            for (const auto& [path, whole] : {std::pair{BetsPath, inBets}, std::pair{BackupPath, inBackup}}) {
                test::expectWholeOrPart(failed, path, readFile(path),
                                        before() + betsBytes(std::vector(records.begin(), records.begin() + whole)),
                                        whole < 3 ? betRecordLine(records[static_cast<size_t>(whole)]) : QByteArray());
            }
            if (failed.cutBackFails) {
                const QString name = failed.path == BetsPath ? "Bets Race3" : "Betsbackup Race3";
                EXPECT_EQ(result.failures[0].error.note(), name + " may now end in a part record");
                EXPECT_TRUE(placeFailureText(result).startsWith(" 57 Device I/O error - " + name +
                                                                " may now end in a part record\n"));
            }
            EXPECT_EQ(cellsOf(result), std::vector<int>(allCells.begin(), allCells.begin() + inBets));
            for (int i = 0; i < inBets; ++i) {
                EXPECT_EQ(result.placed[i].recordNumber, 3 + i);
                EXPECT_EQ(result.placed[i].inBackup, i < inBackup);
            }
            EXPECT_EQ(state().PriorBetCount, 1 + inBets);
            const bool backupMissesOne = inBackup < inBets;
            EXPECT_EQ(placeFailureText(result).contains("not in its backup"), backupMissesOne);
            if (backupMissesOne) {
                EXPECT_TRUE(placeFailureText(result).contains(QStringLiteral("Record %1 ").arg(2 + inBets)));
            }
        });
    // Three records in each file, then each file's sync and close: a failed
    // sync or close leaves the records that the files show to stand. Each
    // failed write is also failed with its cut-back.
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(failures, steps + 6);
}

// A failed write whose cut-back fails too leaves part of its record at the
// end of the bets file: the placing says so, the next load reads the whole
// records before it and reports it, and the next placing takes it away
// before it writes, so that no record ever joins it.
TEST_F(PlaceBetsTest, APartRecordAFailedCutBackLeavesIsReportedAndJoinsNoRecord)
{
    SheetAmounts cells;
    cells.win[1] = 2;
    PlaceBetsResult result;
    {
        platform::FileFaultPlan plan;
        plan.failStep(platform::FileStep::Write, 1, ENOSPC);
        plan.alsoFailCutBack();
        result = place(cells);
        ASSERT_TRUE(plan.failed());
    }
    ASSERT_EQ(result.outcome, Outcome::Failed);
    EXPECT_TRUE(result.placed.empty());
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].error.context(), "Bets Append");
    EXPECT_EQ(placeFailureText(result), " 57 Device I/O error - Bets Race3 may now end in a part record\n"
                                        "0 bet(s) were saved and taken off the sheet; the rest are still on it.");
    EXPECT_EQ(readFile(BetsPath), before() + "12,1,");
    EXPECT_EQ(readFile(BackupPath), before());

    {
        ScriptedDialogs noBoxes;
        const LoadStatus load = LoadRaceBets(state(), state());
        EXPECT_TRUE(load.isComplete()) << "not stopped by error 62";
        ASSERT_TRUE(load.partRecord().has_value());
        EXPECT_EQ(load.partRecord()->context(), "Bets Input");
        EXPECT_EQ(fileErrorText(*load.partRecord()),
                  " 62 Input past end of file - Bets Race3 ends in a part record, which is not counted");
        EXPECT_FALSE(load.notice().has_value()) << "the backup holds no whole record more";
        EXPECT_EQ(state().NextBet, 3);
        EXPECT_EQ(state().BetTable(3, 1), 0.0f);
        EXPECT_TRUE(numberEquals(state().PoolTable(1, 1), 2)) << "the win money of the whole records alone";
    }

    result = place(cells);
    ASSERT_EQ(result.outcome, Outcome::Done);
    ASSERT_EQ(result.placed.size(), 1u);
    EXPECT_EQ(result.placed[0].recordNumber, 3);
    expectBoth(before() + betsBytes({{12, 1, 1, 2}}));
    ScriptedDialogs noBoxes;
    const LoadStatus load = LoadRaceBets(state(), state());
    EXPECT_TRUE(load.isComplete());
    EXPECT_FALSE(load.partRecord().has_value());
    EXPECT_EQ(state().NextBet, 4);
    closeBetJournals();
}

// The networked sheet's placing reads the roster again before it writes,
// stops with the report when it cannot, and prints the name on the
// summary line.
TEST_F(PlaceBetsTest, NetworkedPlacingReadsTheRosterAgainAndNamesTheBettorOnTheSummaryLine)
{
    PlaceOptions networked;
    networked.rereadRoster = true;
    networked.nameOnSummaryLine = true;
    SheetAmounts cells;
    cells.win[1] = 5;
    ProgramState& s = state();
    s.MaxBettors = FieldValue::number(5);
    s.sizeCapacityTables();
    s.BettorTable(4, 1) = FieldValue::number(99);
    s.BettorTable(4, 2) = FieldValue::text(QStringLiteral("LEFT BY ANOTHER SCREEN"));
    writeFile(QStringLiteral("C:\\Quintavel\\Bettors"), "1,\"AnyBettor\"\r\n12,\"SMITH\"\r\n");
    {
        ScriptedDialogs dialogs;
        PlaceBetsResult result = PlaceSheetBets(state(), state(), state(), 5, cells, priorLines, networked);
        printPlacingReceipt(result);

        EXPECT_EQ(result.outcome, Outcome::Done);
        EXPECT_TRUE(result.rosterReread);
        EXPECT_TRUE(test::sameValue(s.BettorTable(2, 1), FieldValue::number(12)));
        EXPECT_TRUE(test::sameValue(s.BettorTable(4, 1), FieldValue::number(0)));
        expectBoth(before() + betsBytes({{12, 1, 1, 5}}));
        ASSERT_EQ(printer.jobs(), 1);
        EXPECT_EQ(printer.textLines(0).mid(1, 3), (QStringList{" ", "BET SUMMARY FOR SMITH", " "}));
    }

    QFile::remove(hostPath(QStringLiteral("C:\\Quintavel\\Bettors")));
    s.SelectedBettorNumber = FieldValue::number(12);
    writeBoth(before());
    ScriptedDialogs dialogs;  // the screen shows the failure, not the placing

    PlaceBetsResult result = PlaceSheetBets(state(), state(), state(), 5, cells, priorLines, networked);
    printPlacingReceipt(result);

    EXPECT_EQ(dialogs.remaining(), 0);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].error.number(), err::FileNotFound);
    EXPECT_EQ(result.failures[0].error.context(), QStringLiteral("Bettors input"));
    EXPECT_EQ(result.failures[0].step, PlaceFailure::Step::Load);
    EXPECT_FALSE(result.rosterReread);
    EXPECT_TRUE(result.placed.empty());
    EXPECT_FALSE(result.resetSheet);
    expectBoth(before());
    EXPECT_EQ(printer.jobs(), 1);
}

}  // namespace
}  // namespace qv
