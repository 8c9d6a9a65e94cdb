/*
 * Checks how the bettor roster and its backup are listed for viewing, and how a selected bettor is
 * removed from both. Each test writes the two roster files on the test drive and calls
 * DisplayBettorFile to get a ViewerList. It may then pass that list and a record number to
 * RemoveSelectedBettor, whose ViewerRemoval holds an outcome, a message and the list as it stands
 * afterwards. The checks cover the grid texts, the record each row points at, BettorTable as
 * refilled from the file, the status of a failed read, and the bytes left in both files. A removal
 * works on a list from an earlier display, so every removal test displays first.
 */
#include "maintenance/bettors_list.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <functional>
#include <vector>

#include "common/records.h"
#include "common/state.h"
#include "platform/errors.h"
#include "support/drive_fixture.h"
#include "support/fault_steps.h"
#include "support/values.h"

namespace qv {
namespace {

using Outcome = ViewerRemoval::Outcome;

// The roster is one file for every race, so these names carry no race suffix, unlike the per-race
// bet files.
const QString Bettors = QStringLiteral("C:\\Quintavel\\Bettors");
const QString BettorsBackup = QStringLiteral("C:\\Quintavel\\Bettorsbackup");

// Record 1 is AnyBettor, which RemoveSelectedBettor refuses to take out; records 2 and 3 are the
// ones the removal tests remove.
const QByteArray ThreeBettors = "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n3,\"JONES\"\r\n";

class BettorsListTest : public test::DriveFixture {
protected:
    // MaxBettors sizes BettorTable through sizeCapacityTables; a test that needs a smaller table
    // changes it and calls sizeCapacityTables again, as the unreadable-file test does with 4.
    void SetUp() override
    {
        DriveFixture::SetUp();
        test::visitRace(3);
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(50);
        s.MaxBettors = FieldValue::number(20);
        s.sizeCapacityTables();
    }

    // Gives the live roster and its backup the same bytes, the state a successful removal leaves
    // them in.
    void writePair(const QByteArray& bytes)
    {
        writeFile(Bettors, bytes);
        writeFile(BettorsBackup, bytes);
    }

    // Texts as the grid shows them, row by row in the list's current order, so a reordered list
    // compares in that order.
    static std::vector<QStringList> cellsOf(const ViewerList& l)
    {
        std::vector<QStringList> cells;
        for (size_t r = 0; r < l.rows.size(); ++r) cells.push_back(l.rowTexts(r));
        return cells;
    }
    // The record each row points at in the file; after a removal this can differ from the row's
    // Rec Number text.
    static std::vector<int> recordsOf(const ViewerList& l)
    {
        std::vector<int> records;
        for (const ViewerRow& r : l.rows) records.push_back(r.record);
        return records;
    }
};

TEST_F(BettorsListTest, ListsEachRecordAsReadAndFillsTheRoster)
{
    writePair(ThreeBettors);
    for (ViewerFile which : {ViewerFile::Bettors, ViewerFile::BettorsBackup}) {
        const ViewerList l = DisplayBettorFile(state(), state(), which);
        EXPECT_EQ(l.file, which);
        EXPECT_EQ(l.widths, (std::vector<int>{1200, 1200, 3000}));
        EXPECT_EQ(l.titles, (QStringList{"Rec Number", "Bettor Number", "Bettor Name"}));
        EXPECT_EQ(cellsOf(l),
                  (std::vector<QStringList>{{"1", "1", "AnyBettor"}, {"2", "2", "SMITH"}, {"3", "3", "JONES"}}));
        EXPECT_EQ(recordsOf(l), (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(l.complete());
        EXPECT_EQ(l.caption, QString(""));
        EXPECT_EQ(l.banner, "Kentucky Derby");
        EXPECT_EQ(l.bettors.size(), 3u);
    }
    // Reading fills BettorTable by record: row 3 holds JONES, and the row after the last record is
    // expected to hold an empty number and the name zzz.
    const Table2<FieldValue>& t = state().BettorTable;
    EXPECT_TRUE(test::sameValue(t(3, 1), FieldValue::number(3)));
    EXPECT_TRUE(test::sameValue(t(3, 2), FieldValue::text("JONES")));
    EXPECT_TRUE(test::sameValue(t(4, 1), FieldValue::text("")));
    EXPECT_TRUE(test::sameValue(t(4, 2), FieldValue::text("zzz")));
}

TEST_F(BettorsListTest, TheListEndsAtANumberThatIsAnEmptyText)
{
    // Record 2's number is the empty text "", so the list stops after record 1 even though record
    // 3 follows.
    writeFile(Bettors, "1,\"AnyBettor\"\r\n\"\",\"GAP\"\r\n3,\"JONES\"\r\n");
    const ViewerList l = DisplayBettorFile(state(), state(), ViewerFile::Bettors);
    EXPECT_EQ(cellsOf(l), (std::vector<QStringList>{{"1", "1", "AnyBettor"}}));
    EXPECT_EQ(l.bettors.size(), 3u) << "a removal writes back every record";
}

TEST_F(BettorsListTest, AFileThatCannotBeReadShowsTheTitlesAlone)
{
    struct Case {
        const char* name;
        ViewerFile which;
        QByteArray live;    // "<missing>": no file
        QByteArray backup;
        int error;
        QString context;
    };
    const QByteArray missing = "<missing>";
    // Five records against the MaxBettors of 4 set below, so this backup is longer than the table.
    const QByteArray tooMany = "1,\"A\"\r\n2,\"B\"\r\n3,\"C\"\r\n4,\"D\"\r\n5,\"E\"\r\n";
    const std::vector<Case> cases = {
        {"empty roster", ViewerFile::Bettors, "", ThreeBettors, 0, ""},
        {"missing roster", ViewerFile::Bettors, missing, ThreeBettors, 53, "Bettors input"},
        {"missing backup", ViewerFile::BettorsBackup, ThreeBettors, missing, 53, "Bettors Backup input"},
        {"cut off", ViewerFile::Bettors, "1,\"AnyBettor\"\r\n2", ThreeBettors, 62, "Bettors input"},
        {"more than the table", ViewerFile::BettorsBackup, ThreeBettors, tooMany, 9, "Bettors Backup input"},
    };
    state().MaxBettors = FieldValue::number(4);
    state().sizeCapacityTables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are deleted first, so a file a case leaves out is not one left over from an
        // earlier case.
        QFile::remove(hostPath(Bettors));
        QFile::remove(hostPath(BettorsBackup));
        if (c.live != missing) writeFile(Bettors, c.live);
        if (c.backup != missing) writeFile(BettorsBackup, c.backup);
        const ViewerList l = DisplayBettorFile(state(), state(), c.which);
        EXPECT_TRUE(l.rows.empty());
        EXPECT_EQ(l.titles.size(), 3);
        // The empty roster expects error 0 and no failure context: it is read without error yet
        // shows no rows.
        EXPECT_EQ(l.status.error(), c.error);
        EXPECT_EQ(l.status.isFailed() ? l.status.failure().context() : QString(), c.context);
        EXPECT_FALSE(l.quiet);
        // Although the first four records would fit, a file too long for the table leaves row 1
        // empty.
        if (c.error == 9) {
            EXPECT_TRUE(test::sameValue(state().BettorTable(1, 1), FieldValue::text(""))) << "no row shown";
        }
    }
}

TEST_F(BettorsListTest, RemovingABettorRewritesBothFilesAndKeepsTheOtherRows)
{
    writePair(ThreeBettors);
    const ViewerList shown = DisplayBettorFile(state(), state(), ViewerFile::Bettors);
    // Moving to race 5 before removing shows that the roster stays the same file; only the banner
    // gains the race suffix.
    test::visitRace(5);  // the roster is every race's

    const ViewerRemoval first = RemoveSelectedBettor(state(), state(), shown, 2);
    ASSERT_EQ(first.outcome, Outcome::Done);
    const QByteArray rest = "1,\"AnyBettor\"\r\n3,\"JONES\"\r\n";
    EXPECT_EQ(readFile(Bettors), rest);
    EXPECT_EQ(readFile(BettorsBackup), rest);
    EXPECT_EQ(cellsOf(first.list), (std::vector<QStringList>{{"1", "1", "AnyBettor"}, {"3", "3", "JONES"}}))
        << "the grid is not rebuilt";
    // The kept JONES row still reads 3 as its Rec Number text, but it now points at record 2, its
    // place in the rewritten file; the second removal below uses that record.
    EXPECT_EQ(recordsOf(first.list), (std::vector<int>{1, 2}));
    EXPECT_EQ(first.list.bettors.size(), 2u);
    EXPECT_EQ(first.list.banner, "Kentucky Derby Race5");
    EXPECT_EQ(first.list.caption, QString(""));
    // BettorTable is refilled from the rewritten file, so JONES moves up to row 2 and row 3 is
    // emptied.
    EXPECT_TRUE(test::sameValue(state().BettorTable(2, 2), FieldValue::text("JONES")));
    EXPECT_TRUE(test::sameValue(state().BettorTable(3, 1), FieldValue::text("")));

    const ViewerRemoval second = RemoveSelectedBettor(state(), state(), first.list, first.list.rows[1].record);
    ASSERT_EQ(second.outcome, Outcome::Done);
    EXPECT_EQ(readFile(Bettors), "1,\"AnyBettor\"\r\n");
    EXPECT_EQ(readFile(BettorsBackup), "1,\"AnyBettor\"\r\n");
    EXPECT_EQ(cellsOf(second.list), (std::vector<QStringList>{{"1", "1", "AnyBettor"}}));
}

TEST_F(BettorsListTest, ARemovalAfterASortTakesTheRecordTheRowShows)
{
    writePair(ThreeBettors);
    ViewerList shown = DisplayBettorFile(state(), state(), ViewerFile::Bettors);
    // Reversing the rows stands in for a sort of the grid; the removal must go by each row's
    // record, not by its position.
    std::reverse(shown.rows.begin(), shown.rows.end());
    const ViewerRemoval r = RemoveSelectedBettor(state(), state(), shown, shown.rows[0].record);  // JONES
    ASSERT_EQ(r.outcome, Outcome::Done);
    EXPECT_EQ(readFile(Bettors), "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n");
    EXPECT_EQ(cellsOf(r.list), (std::vector<QStringList>{{"2", "2", "SMITH"}, {"1", "1", "AnyBettor"}}));
    // The remaining rows keep their sorted order, and each record is renumbered to its place in
    // the new file.
    EXPECT_EQ(recordsOf(r.list), (std::vector<int>{2, 1}));
}

TEST_F(BettorsListTest, RemovingFromTheBackupListWritesTheBackupLessThatBettorIntoBoth)
{
    // The live roster holds only AnyBettor, so both files ending as the backup less SMITH shows
    // that the shown backup list is what gets written to both.
    writeFile(Bettors, "1,\"AnyBettor\"\r\n");
    writeFile(BettorsBackup, "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n5,\"BROWN\"\r\n");
    const ViewerList shown = DisplayBettorFile(state(), state(), ViewerFile::BettorsBackup);
    const ViewerRemoval r = RemoveSelectedBettor(state(), state(), shown, 2);
    ASSERT_EQ(r.outcome, Outcome::Done);
    const QByteArray rest = "1,\"AnyBettor\"\r\n5,\"BROWN\"\r\n";
    EXPECT_EQ(readFile(Bettors), rest);
    EXPECT_EQ(readFile(BettorsBackup), rest);
    EXPECT_TRUE(test::sameValue(state().BettorTable(2, 1), FieldValue::number(5)));
}

TEST_F(BettorsListTest, RemovalIsRefusedWithoutAWholeRosterListOrForAnyBettor)
{
    struct Case {
        const char* name;
        QByteArray live;
        std::function<void(ViewerList&)> change;
        int record;
        QString message;
    };
    const auto same = [](ViewerList&) {};
    // Records 0 and 4 lie outside the three shown; a display cut short by a truncated file is
    // refused even for record 1's neighbours that would otherwise be allowed.
    const std::vector<Case> cases = {
        {"AnyBettor", ThreeBettors, same, 1, viewer::CantDeleteAnyBettor},
        {"another list shown", ThreeBettors, [](ViewerList& l) { l.file = ViewerFile::Horses; }, 2,
         viewer::RemoveBettorRefused},
        {"failed display", "1,\"AnyBettor\"\r\n2", same, 1, viewer::RemoveBettorRefused},
        {"no record", ThreeBettors, same, 0, viewer::RemoveBettorRefused},
        {"past the last record", ThreeBettors, same, 4, viewer::RemoveBettorRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(Bettors, c.live);
        writeFile(BettorsBackup, ThreeBettors);
        ViewerList shown = DisplayBettorFile(state(), state(), ViewerFile::Bettors);
        c.change(shown);
        const ViewerRemoval r = RemoveSelectedBettor(state(), state(), shown, c.record);
        EXPECT_EQ(r.outcome, Outcome::Refused);
        EXPECT_EQ(r.message, c.message);
        // A refusal writes nothing: both files keep their bytes.
        EXPECT_EQ(readFile(Bettors), c.live);
        EXPECT_EQ(readFile(BettorsBackup), ThreeBettors);
    }
}

TEST_F(BettorsListTest, ARosterHoldingANumberThatCannotBeWrittenIsNotWrittenBack)
{
    struct Case {
        QByteArray number;  // as the file holds it
        QString shown;
        int error;
    };
    const Case cases[] = {
        {"X7", "X7", err::TypeMismatch},
        // Text that reads as a number too large to hold one.
        {"\"2E6113\"", "2E6113", err::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        // The bad number sits in record 3, JONES, which is kept, so writing the rest back fails
        // while SMITH is removed.
        const QByteArray roster = "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n" + c.number + ",\"JONES\"\r\n";
        writePair(roster);
        const ViewerList shown = DisplayBettorFile(state(), state(), ViewerFile::Bettors);
        ASSERT_TRUE(shown.complete());
        // Display still succeeds and shows the number's text as read; only the write back rejects
        // it.
        EXPECT_EQ(shown.rowTexts(2), (QStringList{"3", c.shown, "JONES"}));
        const ViewerRemoval r = RemoveSelectedBettor(state(), state(), shown, 2);
        EXPECT_EQ(r.outcome, Outcome::Failed);
        EXPECT_EQ(r.list.status.error(), c.error);
        EXPECT_EQ(r.list.status.failure().context(), "Bettors output");
        // The failed write leaves both files exactly as they were.
        EXPECT_EQ(readFile(Bettors), roster);
        EXPECT_EQ(readFile(BettorsBackup), roster);
    }
}

TEST_F(BettorsListTest, AFailedWriteLeavesBothFilesOldOrBothNew)
{
    const QByteArray rest = "1,\"AnyBettor\"\r\n3,\"JONES\"\r\n";
    ViewerList shown;
    ViewerRemoval r;
    // The three lambdas write the pair and display it, remove record 2, then check the result
    // against the step that was made to fail; thrown must be 0.
    test::forEachFailedStep(
        [&] {
            writePair(ThreeBettors);
            shown = DisplayBettorFile(state(), state(), ViewerFile::Bettors);
        },
        [&] { r = RemoveSelectedBettor(state(), state(), shown, 2); },
        [&](const test::FailedStep& failed, int thrown) {
            EXPECT_EQ(thrown, 0);
            const QByteArray live = readFile(Bettors);
            const QByteArray backup = readFile(BettorsBackup);
            // A failed backup puts Bettors back: the files stay a pair.
            EXPECT_TRUE(live == ThreeBettors || live == rest);
            EXPECT_EQ(backup, live);
            EXPECT_EQ(r.list.status.error(), failed.error);
            // Old bytes in both files mean the rewrite itself failed; new bytes mean it went
            // through.
            if (backup == ThreeBettors) {
                ASSERT_EQ(r.outcome, Outcome::Failed);
                EXPECT_FALSE(r.message.isEmpty());
                EXPECT_EQ(cellsOf(r.list), cellsOf(shown)) << "the shown rows stay for the report";
                EXPECT_EQ(recordsOf(r.list), recordsOf(shown));
            } else {
                // Only reading the new roster back failed.
                EXPECT_EQ(r.outcome, Outcome::Done);
                EXPECT_EQ(r.list.rows.size(), 2u);
            }
        });
}

}  // namespace
}  // namespace qv
