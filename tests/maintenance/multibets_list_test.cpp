/*
 * Tests the exotic-bet viewer list for race 3: multibetsList builds the rows, DisplayMultibetFile
 * reads the file into a list and into the refund tables, RemoveSelectedMultibet rewrites the live
 * and backup files and lists the file again, and multibetOfRefundRow reads a table row back. A
 * list has an empty row first, then one row per record, then a totals row. Each cell is checked,
 * and a bad post, amount or bettor gets a "Bad ..." suffix. The fixture sets MaxBets and
 * MaxBettors, sizes the tables from them, and fills the roster the way the viewer's load does. A
 * removal needs the whole file of the current race on show. A failed rewrite must never leave a
 * new backup beside an old live file.
 */
#include "maintenance/multibets_list.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <vector>

#include "common/records.h"
#include "common/state.h"
#include "exotics/multibets_file.h"
#include "platform/errors.h"
#include "support/drive_fixture.h"
#include "support/fault_steps.h"
#include "support/values.h"

namespace qv {
namespace {

using Outcome = ViewerRemoval::Outcome;

const QString Multibets = QStringLiteral("C:\\Quintavel\\Multibets Race3");
const QString MultibetsBackup = QStringLiteral("C:\\Quintavel\\Multibetsbackup Race3");

// The amounts 2 and 1.5 total 3.5; bettor 17 is on the roster, bettor 0 is not.
const QByteArray TwoBets = "3,5,0,\"EX\",2,17\r\n4,9,0,\"Q\",1.5,0\r\n";
// The third record, a T bet of 0.25 by bettor 1, brings the total to 3.75.
const QByteArray ThreeBets = "3,5,0,\"EX\",2,17\r\n4,9,0,\"Q\",1.5,0\r\n1,2,3,\"T\",0.25,1\r\n";

// The totals row puts "Total Bets" under Horse Nbrs and the sum under Amount Bet; the first four
// cells are empty.
QStringList TotalsOf(const QString& total)
{
    return {"", "", "", "", "Total Bets", total};
}

BettorRecord entry(const FieldValue& number, const QString& name)
{
    return BettorRecord{number, FieldValue::text(name)};
}

class MultibetsListTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        test::visitRace(3);
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(50);
        s.MaxBettors = FieldValue::number(20);
        // The tables are sized after both maximums are set; the test that sets MaxBets to 2 relies
        // on this order.
        s.sizeCapacityTables();
        // As the viewer's load leaves the roster: the file's rows, then
        // rows of an empty-text number.
        for (int row = 1; row <= s.BettorTable.rows(); ++row) {
            // Every row starts as an empty-text number named EmptySlotName, and only rows 1 and 2
            // are then given real bettors.
            s.BettorTable(row, 1) = FieldValue::text(QString());
            s.BettorTable(row, 2) = FieldValue::text(EmptySlotName);
        }
        s.BettorTable(1, 1) = FieldValue::number(1);
        s.BettorTable(1, 2) = FieldValue::text(AnyBettorName);
        s.BettorTable(2, 1) = FieldValue::number(17);
        s.BettorTable(2, 2) = FieldValue::text(QStringLiteral("SMITH-JOHN"));
    }

    void writePair(const QByteArray& bytes)
    {
        writeFile(Multibets, bytes);
        writeFile(MultibetsBackup, bytes);
    }

    static std::vector<QStringList> cellsOf(const ViewerList& l)
    {
        std::vector<QStringList> cells;
        for (size_t r = 0; r < l.rows.size(); ++r) cells.push_back(l.rowTexts(r));
        return cells;
    }
    static std::vector<int> recordsOf(const ViewerList& l)
    {
        std::vector<int> records;
        for (const ViewerRow& r : l.rows) records.push_back(r.record);
        return records;
    }
};

TEST_F(MultibetsListTest, ListsEachRecordBelowAnEmptyRowAndTotalsThem)
{
    writePair(TwoBets);
    const ViewerList l = DisplayMultibetFile(state(), state(), state());
    EXPECT_EQ(l.file, ViewerFile::Multibets);
    EXPECT_EQ(l.race, 3);
    EXPECT_EQ(l.widths, (std::vector<int>{700, 700, 2000, 1000, 1000, 1000}));
    EXPECT_EQ(l.titles, (QStringList{"Rec Nbr", "Btr Nbr", "Bettor", "Bet Type", "Horse Nbrs", "Amount Bet"}));
    // The row numbering counts the empty row, so the first record shows 2. Bettor 17 is found by
    // number, while bettor 0 is marked bad.
    EXPECT_EQ(cellsOf(l), (std::vector<QStringList>{{},
                                                    {"2", " 17", " 17 SMITH-JOHN", "EX", " 3  5  0", " 2"},
                                                    {"3", " 0", " 0 Bad Bettor Number", "Q", " 4  9  0", " 1.5"},
                                                    TotalsOf("3.5")}));
    // Each record row carries its 1-based record index, and the empty and totals rows carry 0; a
    // removal takes this index.
    EXPECT_EQ(recordsOf(l), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_TRUE(l.complete());
    EXPECT_FALSE(l.quiet);
    // After a display the banner ends in "Race3"; after a removal's relisting it does not.
    EXPECT_EQ(l.banner, "Kentucky Derby Race3");
    EXPECT_FALSE(l.caption.has_value());
    ASSERT_EQ(l.multibets.size(), 2u);
    EXPECT_EQ(l.multibets[1], (MultibetRecord{4, 9, 0, "Q", 1.5, 0}));

    const ProgramState& s = state();
    // The display also leaves the sum in AmountTotal: 2 + 1.5 = 3.5.
    EXPECT_EQ(s.AmountTotal, 3.5);
    EXPECT_EQ(multibetOfRefundRow(state(), 1), (MultibetRecord{3, 5, 0, "EX", 2, 17}));
    EXPECT_EQ(multibetOfRefundRow(state(), 2), (MultibetRecord{4, 9, 0, "Q", 1.5, 0}));
    // Refund rows past the last record hold an end marker: zero posts, an empty type and
    // EndOfBetsAmount.
    EXPECT_EQ(multibetOfRefundRow(state(), 3), (MultibetRecord{0, 0, 0, "", EndOfBetsAmount, 0}))
        << "rows after the records";
}

TEST_F(MultibetsListTest, ChecksPostsAmountsAndBettorsOfEachRecord)
{
    struct Case {
        MultibetRecord record;
        QString bettor;
        QString horses;
        QString amount;
    };
    const std::vector<Case> cases = {
        {{0, 5, 0, "EX", 2, 17}, " 17 SMITH-JOHN", " 0 Bad Horse Number", " 2"},
        {{22, 5, 0, "EX", 2, 17}, " 17 SMITH-JOHN", " 22 Bad Horse Number", " 2"},
        {{3, 0, 22, "T", 2, 17}, " 17 SMITH-JOHN", " 0 Bad Horse Number", " 2"},   // the second decides first
        {{3, 21, 22, "T", 2, 17}, " 17 SMITH-JOHN", " 22 Bad Horse Number", " 2"},
        {{3, 21, -1, "T", 2, 17}, " 17 SMITH-JOHN", "-1 Bad Horse Number", " 2"},
        {{1, 21, 21, "P3", 2, 17}, " 17 SMITH-JOHN", " 1  21  21", " 2"},
        {{3, 5, 0, "EX", 0.01, 17}, " 17 SMITH-JOHN", " 3  5  0", " 0.01"},
        {{3, 5, 0, "EX", 1000, 17}, " 17 SMITH-JOHN", " 3  5  0", " 1000"},
        {{3, 5, 0, "EX", 0, 17}, " 17 SMITH-JOHN", " 3  5  0", " 0 Bad Bet Amount"},
        {{3, 5, 0, "EX", 1000.01, 17}, " 17 SMITH-JOHN", " 3  5  0", " 1000.01 Bad Bet Amount"},
        {{3, 5, 0, "EX", -2, 17}, " 17 SMITH-JOHN", " 3  5  0", "-2 Bad Bet Amount"},
        {{3, 5, 0, "EX", 2, 5}, " 5 Bad Bettor Number", " 3  5  0", " 2"},
        {{3, 5, 0, "EX", 2, 1}, " 1 AnyBettor", " 3  5  0", " 2"},
        {{3, 5, 0, "EX", 2, 8}, " 8 TEXT-NUMBER", " 3  5  0", " 2"},  // "8" as text holds a number
        {{3, 5, 0, "EX", 2, 0}, " 0 Bad Bettor Number", " 3  5  0", " 2"},  // even with an entry numbered 0
    };
    // The roster order matters: the first matching entry names the bettor, so 17 shows SMITH-JOHN
    // and not SECOND-SMITH.
    const std::vector<BettorRecord> roster = {
        entry(FieldValue::number(1), "AnyBettor"),       entry(FieldValue::number(17), "SMITH-JOHN"),
        entry(FieldValue::number(17), "SECOND-SMITH"),   entry(FieldValue::text("8"), "TEXT-NUMBER"),
        entry(FieldValue::number(0), "ZERO"),            entry(FieldValue::text("abc"), "NOT-A-NUMBER"),
        entry(FieldValue::number(8), "LATER-EIGHT"),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horses.toStdString() + " / " + c.amount.toStdString() + " / " + c.bettor.toStdString());
        // A single record always gives three rows, the empty row, the record and the totals.
        const ViewerList l = multibetsList(3, {c.record}, roster);
        ASSERT_EQ(l.rows.size(), 3u);
        const QStringList& cells = l.rowTexts(1);
        ASSERT_EQ(cells.size(), 6);
        EXPECT_EQ(cells[2], c.bettor);
        EXPECT_EQ(cells[4], c.horses);
        EXPECT_EQ(cells[5], c.amount);
    }
}

// Records that repeat values, or hold values that only look alike (-0 and
// 0, 2 and 2.5, the same posts in another place), show in one list, row by
// row, what each shows listed alone.
TEST_F(MultibetsListTest, EachRowOfAListShowsWhatItsRecordAloneWould)
{
    const std::vector<BettorRecord> roster = {entry(FieldValue::number(1), "AnyBettor"),
                                              entry(FieldValue::number(17), "SMITH-JOHN")};
    std::vector<MultibetRecord> records = {
        {3, 5, 0, "EX", 2, 17},   {3, 5, 0, "EX", 2, 0},      {3, 5, -0.0, "EX", -0.0, -0.0}, {5, 3, 0, "EX", 2, 17},
        {3, 0, 5, "T", 2.5, 17},  {3, 5, 0, "Q", 2, 17},      {0, 5, 3, "T", 2, 1},           {3, 5, 0, "EX", 2.5, 2},
        {3, 5, 0, "EX", 2, 17},   {-0.0, 5, 3, "T", 1000.5, 1},
    };
    // Hundreds of distinct values, each coming back later among the others.
    for (int i = 0; i < 600; ++i) {
        // The first post runs from -1 to 21. The third post changes sign, so an even i with i % 5
        // of 0 gives -0.0. The amounts run from -0.5 to 52, and the bettors from -20 to 279, so 1
        // and 17 come back among unknown numbers.
        const double first = i % 23 - 1;
        records.push_back({first, double(i % 7 * 3), double(i % 5) * (i % 2 ? 1 : -1), "TR",
                           (i % 211) / 4.0 - 0.5, double(i % 300) - 20});
    }
    const ViewerList all = multibetsList(3, records, roster);
    ASSERT_EQ(all.rows.size(), records.size() + 2);
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const ViewerList alone = multibetsList(3, {records[i]}, roster);
        // The record-number cell is dropped, because it depends on the row's position and not on
        // the record.
        EXPECT_EQ(all.rowTexts(i + 1).mid(1), alone.rowTexts(1).mid(1));
        // The stored record index follows the file order: row i + 1 holds record i + 1.
        EXPECT_EQ(all.rows[i + 1].record, static_cast<int>(i) + 1);
    }
}

TEST_F(MultibetsListTest, AnEmptyFileShowsTheEmptyRowAndAZeroTotal)
{
    writePair(QByteArray());
    const ViewerList l = DisplayMultibetFile(state(), state(), state());
    // An empty file still gives the empty row and a totals row of 0.
    EXPECT_EQ(cellsOf(l), (std::vector<QStringList>{{}, TotalsOf("0")}));
    EXPECT_TRUE(l.complete());
    EXPECT_EQ(state().AmountTotal, 0);
}

TEST_F(MultibetsListTest, AMissingFileShowsTheTitlesAloneAndIsNotReported)
{
    // No multibets file has been written for this race, so the read finds none.
    const ViewerList l = DisplayMultibetFile(state(), state(), state());
    EXPECT_TRUE(l.rows.empty());
    EXPECT_EQ(l.titles.size(), 6);
    EXPECT_EQ(l.status.error(), err::FileNotFound);
    // quiet marks a failure that the viewer does not put up as a box.
    EXPECT_TRUE(l.quiet);
    EXPECT_EQ(l.status.failure().context(), "MultiBets Input");
    EXPECT_FALSE(fileExists(Multibets)) << "not created";
}

TEST_F(MultibetsListTest, AnUnreadableItemOrCutRecordIsListedButTheListCannotBeWrittenBack)
{
    struct Case {
        const char* name;
        QByteArray file;
        std::vector<QStringList> cells;
    };
    // An unreadable post or amount is listed as 0 with its "Bad ..." mark, and a value beyond
    // single precision counts as unreadable. A record cut off at the end is left out, so the total
    // is only 2.
    const std::vector<Case> cases = {
        {"text in a post",
         "3,x,0,\"EX\",2,17\r\n4,9,0,\"Q\",1.5,17\r\n",
         {{},
          {"2", " 17", " 17 SMITH-JOHN", "EX", " 0 Bad Horse Number", " 2"},
          {"3", " 17", " 17 SMITH-JOHN", "Q", " 4  9  0", " 1.5"},
          TotalsOf("3.5")}},
        {"text in the amount",
         "3,5,0,\"EX\",two,17\r\n",
         {{}, {"2", " 17", " 17 SMITH-JOHN", "EX", " 3  5  0", " 0 Bad Bet Amount"}, TotalsOf("0")}},
        {"a number beyond single precision",
         "3,5,0,\"EX\",1e300,17\r\n",
         {{}, {"2", " 17", " 17 SMITH-JOHN", "EX", " 3  5  0", " 0 Bad Bet Amount"}, TotalsOf("0")}},
        {"a record cut off at the end",
         "3,5,0,\"EX\",2,17\r\n4,9",
         {{}, {"2", " 17", " 17 SMITH-JOHN", "EX", " 3  5  0", " 2"}, TotalsOf("2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writePair(c.file);
        const ViewerList l = DisplayMultibetFile(state(), state(), state());
        EXPECT_EQ(cellsOf(l), c.cells);
        // The read ran to the end, but wholeRecords is false, so complete() is false; the refusal
        // test relies on this to block a removal.
        EXPECT_TRUE(l.status.isComplete());
        EXPECT_FALSE(l.wholeRecords);
        EXPECT_FALSE(l.complete());
    }
}

TEST_F(MultibetsListTest, AnEndMarkerAmountAndRecordsBeyondTheTablesAreAllListed)
{
    // The tables are sized for two bets while the file holds three.
    state().MaxBets = FieldValue::number(2);
    state().sizeCapacityTables();
    writePair("3,5,0,\"EX\",9999,17\r\n4,9,0,\"Q\",1.5,0\r\n1,2,3,\"T\",0.25,1\r\n");
    const ViewerList l = DisplayMultibetFile(state(), state(), state());
    ASSERT_EQ(l.rows.size(), 5u);
    // The 9999 amount is listed with its mark yet still added: 9999 + 1.5 + 0.25 = 10000.75.
    EXPECT_EQ(l.rowTexts(1)[5], " 9999 Bad Bet Amount");
    EXPECT_EQ(l.rowTexts(3)[0], "4");
    EXPECT_EQ(l.rowTexts(4), TotalsOf("10000.75"));
    EXPECT_EQ(state().AmountTotal, 10000.75);
    EXPECT_TRUE(l.status.isComplete());
    // All three records are listed, but the tables could hold only two, so the list is not whole.
    EXPECT_FALSE(l.wholeRecords) << "the tables hold two of the three";
    EXPECT_EQ(multibetOfRefundRow(state(), 2), (MultibetRecord{4, 9, 0, "Q", 1.5, 0}));
}

// The refund tables after a display hold the file's records and, in every
// later row, an end of the bets with an empty type; also where a longer
// display, or a removal's listing, filled them before.
TEST_F(MultibetsListTest, TheRefundTablesHoldTheRecordsAndThenEndsOfTheBets)
{
    // Every table row past the records must equal this end marker.
    const MultibetRecord end{0, 0, 0, QString(), EndOfBetsAmount, 0};
    const auto expectTables = [&](const std::vector<MultibetRecord>& records) {
        for (int row = 1; row <= state().RefundRows.rows(); ++row) {
            SCOPED_TRACE(row);
            const size_t i = static_cast<size_t>(row - 1);
            EXPECT_EQ(multibetOfRefundRow(state(), row), i < records.size() ? records[i] : end);
        }
    };
    const MultibetRecord first{3, 5, 0, "EX", 2, 17}, second{4, 9, 0, "Q", 1.5, 0}, third{1, 2, 3, "T", 0.25, 1};
    writePair(ThreeBets);
    const ViewerList shown = DisplayMultibetFile(state(), state(), state());
    expectTables({first, second, third});
    // A removal relists the file, so the tables shift up to hold the two records that remain.
    ASSERT_EQ(RemoveSelectedMultibet(state(), state(), state(), shown, 1).outcome, Outcome::Done);
    expectTables({second, third});
    writePair(TwoBets);
    // A shorter display after a longer one turns the rows that are no longer used back into end
    // markers.
    DisplayMultibetFile(state(), state(), state());
    expectTables({first, second});
    writePair("");
    DisplayMultibetFile(state(), state(), state());
    expectTables({});
}

TEST_F(MultibetsListTest, RemovingARecordRewritesBothFilesAndListsTheRest)
{
    writePair(ThreeBets);
    const ViewerList shown = DisplayMultibetFile(state(), state(), state());
    // Record 2 is the middle Q bet; removing it leaves the first and third records.
    const ViewerRemoval r = RemoveSelectedMultibet(state(), state(), state(), shown, 2);
    ASSERT_EQ(r.outcome, Outcome::Done);
    const QByteArray rest = "3,5,0,\"EX\",2,17\r\n1,2,3,\"T\",0.25,1\r\n";
    EXPECT_EQ(readFile(Multibets), rest);
    EXPECT_EQ(readFile(MultibetsBackup), rest);
    EXPECT_EQ(cellsOf(r.list), (std::vector<QStringList>{{},
                                                         {"2", " 17", " 17 SMITH-JOHN", "EX", " 3  5  0", " 2"},
                                                         {"3", " 1", " 1 AnyBettor", "T", " 1  2  3", " 0.25"},
                                                         TotalsOf("2.25")}));
    // The rows are renumbered after the removal, so the third record now carries index 2.
    EXPECT_EQ(recordsOf(r.list), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_TRUE(r.list.complete());
    EXPECT_EQ(r.list.banner, "Kentucky Derby");
    EXPECT_EQ(state().AmountTotal, 2.25);
}

TEST_F(MultibetsListTest, RemovingNoRecordRewritesBothFilesUnchanged)
{
    // The indexes 0, 4 and -1 match no record. Both files are still rewritten from the live
    // records, which replaces the stale backup.
    for (int record : {0, 4, -1}) {
        SCOPED_TRACE(record);
        writeFile(Multibets, ThreeBets);
        writeFile(MultibetsBackup, "stale backup\r\n");
        const ViewerList shown = DisplayMultibetFile(state(), state(), state());
        const ViewerRemoval r = RemoveSelectedMultibet(state(), state(), state(), shown, record);
        ASSERT_EQ(r.outcome, Outcome::Done);
        EXPECT_EQ(readFile(Multibets), ThreeBets);
        EXPECT_EQ(readFile(MultibetsBackup), ThreeBets);
        // The five rows are the empty row, the three records and the totals.
        EXPECT_EQ(r.list.rows.size(), 5u);
    }
}

TEST_F(MultibetsListTest, RemovalIsRefusedUnlessTheWholeFileOfThisRaceIsShown)
{
    struct Case {
        const char* name;
        QByteArray file;  // empty: no file
        std::function<void(ViewerList&)> change;
    };
    const std::vector<Case> cases = {
        {"race changed since", ThreeBets, [](ViewerList&) { test::visitRace(4); }},
        {"another list shown", ThreeBets, [](ViewerList& l) { l.file = ViewerFile::Bets; }},
        {"missing file shown", QByteArray(), [](ViewerList&) {}},
        {"unreadable item shown", "3,x,0,\"EX\",2,17\r\n", [](ViewerList&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::visitRace(3);
        // The live file is removed first so that the missing-file case has no file from an earlier
        // case.
        QFile::remove(hostPath(Multibets));
        if (!c.file.isEmpty()) writeFile(Multibets, c.file);
        writeFile(MultibetsBackup, ThreeBets);
        ViewerList shown = DisplayMultibetFile(state(), state(), state());
        // The change comes after the display, so the list no longer matches the current race or
        // file kind.
        c.change(shown);
        const QByteArray liveBefore = readFile(Multibets);
        const ViewerRemoval r = RemoveSelectedMultibet(state(), state(), state(), shown, 1);
        EXPECT_EQ(r.outcome, Outcome::Refused);
        EXPECT_EQ(r.message, viewer::RemoveMultibetRefused);
        // A refused removal writes neither file.
        EXPECT_EQ(readFile(Multibets), liveBefore);
        EXPECT_EQ(readFile(MultibetsBackup), ThreeBets);
    }
}

TEST_F(MultibetsListTest, AFailedRewriteLeavesEachFileOldOrNewTheLiveFileFirst)
{
    const QByteArray rest = "3,5,0,\"EX\",2,17\r\n1,2,3,\"T\",0.25,1\r\n";
    ViewerList shown;
    ViewerRemoval r;
    test::forEachFailedStep(
        [&] {
            writePair(ThreeBets);
            shown = DisplayMultibetFile(state(), state(), state());
        },
        [&] { r = RemoveSelectedMultibet(state(), state(), state(), shown, 2); },
        [&](const test::FailedStep& failed, int thrown) {
            // The removal must report the failure in its result, with thrown at 0.
            EXPECT_EQ(thrown, 0);
            const QByteArray live = readFile(Multibets);
            const QByteArray backup = readFile(MultibetsBackup);
            // Each file must be wholly old or wholly new, and a new backup is only allowed beside
            // a new live file.
            EXPECT_TRUE(live == ThreeBets || live == rest);
            EXPECT_TRUE(backup == ThreeBets || (backup == rest && live == rest))
                << "the backup is never replaced before its live file";
            if (r.outcome == Outcome::Failed) {
                // The reported error and the file named in the context both come from the step
                // that failed.
                EXPECT_EQ(r.list.status.error(), failed.error);
                // The box is titled with the file whose replace failed.
                EXPECT_EQ(r.list.status.failure().context(),
                          failed.path == Multibets ? context::MultibetsOutput : context::MultibetsBackupOutput)
                    << qPrintable(failed.step);
                // A failed removal gives an empty list and a message to show.
                EXPECT_TRUE(r.list.rows.empty());
                EXPECT_FALSE(r.message.isEmpty());
            } else {
                // Only closing the relisted file failed: both files are new.
                EXPECT_EQ(r.outcome, Outcome::Done);
                // When the removal still comes back Done, the backup must already be the new text.
                EXPECT_EQ(backup, rest);
            }
        });
}

}  // namespace
}  // namespace qv
