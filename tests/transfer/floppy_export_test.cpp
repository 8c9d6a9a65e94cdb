/*
 * Tests ExportToFloppy, which copies the bettor roster, each race's horses file and the bets files
 * from C:\Quintavel to drive A, a host folder named "A" under the fixture's root. Each test queues
 * the dialogs it expects, in order, on a ScriptedDialogs, runs the export, and has verifyDone
 * check that every queued dialog was shown. It then reads the disk's files to check what was
 * copied, padded, dropped or deleted. FileFaultPlan and forEachFailedStep make chosen file steps
 * or folder syncs fail, so that the test can check each failure is reported and leaves no partial
 * file.
 */
#include "transfer/floppy_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/file_error.h"
#include "common/horses_file.h"
#include "common/race_bets.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"
#include "support/fault_steps.h"
#include "support/values.h"
#include "transfer/drive_transfers.h"
#include "transfer/screens/transfer_handlers.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

// Bettor 999 is kept on purpose: the first test checks that the roster reaches the disk byte for
// byte.
const QByteArray Roster = "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n999,\"NINES\"\r\n3,\"JONES\"\r\n";
// The middle line's first field is bettor 0, which the export leaves out, so the disk gets only
// the first and third lines.
const QByteArray Race1Bets = "2,3,1,5\r\n0,4,2,2\r\n3,1,3,9999\r\n";

// Race 1 has a field written by the horses screen (quoted posts) and bets;
// race 5 an empty bets file and no horses file; race 7 a short field.
class FloppyExportTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        test::visitRace(1);
        ProgramState& s = state();
        // Race 1's three bets fit under these limits; the last test lowers MaxBets to 2 to
        // overflow them.
        s.MaxBets = FieldValue::number(50);
        s.MaxBettors = FieldValue::number(20);
        s.sizeCapacityTables();
        // This folder stands for drive A; removing it stands for an empty drive.
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("A")));
        writeFile(QStringLiteral("C:\\Quintavel\\Bettors"), Roster);
        QByteArray field;
        // Builds a 21-post field with every item quoted, as the horses screen writes it; post 3
        // gives "3","0","3","HORSE 3".
        for (int post = 1; post <= 21; ++post)
            field += "\"" + QByteArray::number(post) + "\",\"0\",\"" + QByteArray::number(post) + "\",\"HORSE " +
                     QByteArray::number(post) + "\"\r\n";
        // Race 5 gets no horses file and race 7 gets the one-post field below, so the export's
        // padding can be checked.
        for (int race = 1; race <= 12; ++race) {
            if (race != 5 && race != 7) writeFile(horses(race), field);
        }
        writeFile(horses(7), "1,0,\"7\",\"LONE\"\r\n");
        writeFile(bets(1), Race1Bets);
        // An empty bets file counts as present: race 5 gets no "No bets" message and is copied
        // empty.
        writeFile(bets(5), "");
    }
    static QString horses(int race) { return "C:\\Quintavel\\Horses Race" + QString::number(race); }
    static QString bets(int race) { return "C:\\Quintavel\\Bets Race" + QString::number(race); }
    static QString disk(const QString& name) { return "A:\\" + name; }
    // The two dialogs every export opens with; the tests expect them before any other.
    void expectStart()
    {
        dialogs.expectMessage(platform::programTitle(), "Multibet files are not imported/exported", MsgButtons::OK,
                              MsgAnswer::OK);
        dialogs.expectMessage("Export", "Insert blank disk into drive A. Click OK when ready.", MsgButtons::OK,
                              MsgAnswer::OK);
    }
    // The text holds two spaces before "Race", and the scripted match needs it exactly so.
    void expectNoBets(int race)
    {
        dialogs.expectMessage(platform::programTitle(), "No  Race" + QString::number(race) + " bets", MsgButtons::OK,
                              MsgAnswer::OK);
    }

    // Dialogs are answered in the order they were queued, and verifyDone fails if any queued
    // dialog was never shown.
    platform::ScriptedDialogs dialogs;
};

TEST_F(FloppyExportTest, CopiesRosterFieldsAndBetsToTheDisk)
{
    // A bets file an earlier export left for race 2, which has none here now.
    writeFile(disk("Bets Race2"), "2,1,1,50\r\n");
    // Every race but 1 and 5 lacks a bets file, so races 2 to 12, except 5, each get the message.
    expectStart();
    for (int race = 2; race <= 12; ++race) {
        if (race != 5) expectNoBets(race);
    }
    dialogs.expectMessage("Export", "All Bets, Horses, and Bettors written to drive A:", MsgButtons::OK, MsgAnswer::OK);
    ExportToFloppy();
    dialogs.verifyDone();

    EXPECT_EQ(readFile(disk("Bettors")), Roster) << "bettor 999 is a bettor";
    EXPECT_EQ(readFile(disk("Horses Race1")), readFile(horses(1))) << "items as read, quoted stay quoted";
    QByteArray empty;
    // A missing horses file goes to the disk as 21 blank posts, such as 3,0,"","".
    for (int post = 1; post <= 21; ++post) empty += QByteArray::number(post) + ",0,\"\",\"\"\r\n";
    EXPECT_EQ(readFile(disk("Horses Race5")), empty);
    // Race 7 keeps its one post and is padded with blank posts 2 to 21; indexOf finds the start of
    // post 2's line.
    EXPECT_EQ(readFile(disk("Horses Race7")), "1,0,\"7\",\"LONE\"\r\n" + empty.mid(empty.indexOf("2,0")));
    EXPECT_EQ(readFile(disk("Bets Race1")), QByteArray("2,3,1,5\r\n3,1,3,9999\r\n")) << "bettor 0 is left out";
    EXPECT_EQ(readFile(disk("Bets Race5")), QByteArray());
    // Race 2 has no bets here, so the stale copy from the earlier export is removed.
    EXPECT_FALSE(fileExists(disk("Bets Race2")));
    EXPECT_FALSE(fileExists(disk("Bets Race3")));
}

// The bets file an earlier export left for a race without bets is deleted
// durably (the disk's folder synced) before the export goes on: a failed
// sync ends the export with the report, not with "written".
TEST_F(FloppyExportTest, AnEarlierExportsBetsFileIsDeletedDurably)
{
    // Both passes start from the same stale bets file and the same opening dialogs.
    const auto prepare = [this] {
        writeFile(disk("Bets Race2"), "2,1,1,50\r\n");
        expectStart();
    };
    qsizetype syncsBefore = 0;
    {
        prepare();
        for (int race = 2; race <= 12; ++race) {
            if (race != 5) expectNoBets(race);
        }
        dialogs.expectMessage("Export", "All Bets, Horses, and Bettors written to drive A:", MsgButtons::OK,
                              MsgAnswer::OK);
        platform::FileFaultPlan plan;
        // Folder syncs are logged, so their position relative to the deletion can be read back.
        plan.countFolderSyncs();
        ExportToFloppy();
        dialogs.verifyDone();
        const QStringList log = plan.log();
        const qsizetype deletion = log.indexOf("Delete A:\\Bets Race2");
        ASSERT_GE(deletion, 0);
        ASSERT_LT(deletion + 1, log.size());
        // The sync that makes the deletion durable must come right after it.
        EXPECT_EQ(log[deletion + 1], "FolderSync A:\\");
        // Counts the syncs of A that came before the deletion, so the second pass can let exactly
        // those through.
        syncsBefore = log.mid(0, deletion).count("FolderSync A:\\");
    }
    prepare();
    // The deletion happens while race 2 is handled, so only race 2's message comes before the
    // report.
    expectNoBets(2);
    dialogs.expectMessage(context::BetsOutput,
                          " 57 Device I/O error - Bets Race2 was deleted, but the change may not be on the disk",
                          MsgButtons::OK, MsgAnswer::OK);
    platform::FileFaultPlan plan;
    plan.countFolderSyncs();
    // Lets syncsBefore syncs of A pass and fails the next one, the sync after the deletion, with
    // EIO.
    plan.failPathAfter("A:\\", static_cast<int>(syncsBefore), EIO);
    ExportToFloppy();
    dialogs.verifyDone();
    EXPECT_FALSE(fileExists(disk("Bets Race2")));
    EXPECT_FALSE(fileExists(disk("Bets Race3"))) << "the export ended";
}

TEST_F(FloppyExportTest, AMissingRosterOrDiskEndsTheExportWithTheReport)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        QString title;
        int error;
    };
    const std::vector<Case> cases = {
        {"no roster", [] { QFile::remove(hostPath("C:\\Quintavel\\Bettors")); }, "Bettors input", 53},
        {"no disk in drive A:", [this] { QDir(root() + "/A").removeRecursively(); }, "Bettors output", 68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The roster is written again on each pass, because the first case removes it.
        writeFile(QStringLiteral("C:\\Quintavel\\Bettors"), Roster);
        c.spoil();
        expectStart();
        dialogs.expectMessage(c.title, fileErrorText(RuntimeError(c.error)), MsgButtons::OK, MsgAnswer::OK);
        ExportToFloppy();
        dialogs.verifyDone();
        // Uses the host path: no horses file may reach the disk once the roster step fails.
        EXPECT_FALSE(QFile::exists(root() + "/A/Horses Race1"));
    }
}

// A horses file that cannot be read ends the export. "Horses input" is set
// once, before race 1; every later race is read under the "Horses output"
// the race before it left, and is reported so.
TEST_F(FloppyExportTest, AnUnreadableFieldEndsTheExportUnderTheContextLeftBeforeIt)
{
    struct Case {
        int race;
        QString title;
    };
    for (const Case& c : std::vector<Case>{{1, context::HorsesInput}, {2, context::HorsesOutput},
                                           {12, context::HorsesOutput}}) {
        SCOPED_TRACE(c.race);
        ASSERT_TRUE(QDir(root() + "/A").removeRecursively());
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("A")));
        // A folder in place of the horses file makes its read fail with a path/file access error.
        ASSERT_TRUE(QFile::remove(hostPath(horses(c.race))));
        makeFolder(horses(c.race));
        expectStart();
        dialogs.expectMessage(c.title, fileErrorText(RuntimeError(err::PathFileAccessError)), MsgButtons::OK,
                              MsgAnswer::OK);
        ExportToFloppy();
        dialogs.verifyDone();
        EXPECT_TRUE(fileExists(disk("Bettors")));
        // Only the races before the failing one were copied.
        for (int race = 1; race <= 12; ++race)
            EXPECT_EQ(fileExists(disk("Horses Race" + QString::number(race))), race < c.race) << race;
        EXPECT_FALSE(fileExists(disk("Bets Race1")));
        ASSERT_TRUE(QDir(hostPath(horses(c.race))).removeRecursively());
        // Puts back a readable field, so that later cases fail only on their own race.
        writeFile(horses(c.race), "1,0,\"1\",\"ONE\"\r\n");
    }
}

TEST_F(FloppyExportTest, AFieldTheDiskDoesNotTakeIsNamedInsteadOfTheClosingMessage)
{
    platform::FileFaultPlan plan;
    // Steps: the roster's write, close, rename; then race 1's field.
    plan.failStep(platform::FileStep::Write, 2);
    expectStart();
    for (int race = 2; race <= 12; ++race) {
        if (race != 5) expectNoBets(race);
    }
    // The closing message names the failed file with the trimmed error text, after the
    // not-all-written line.
    dialogs.expectMessage("Export",
                          transfermsg::NotAllWritten + "\nA:\\Horses Race1 " + fileErrorText(RuntimeError(61)).trimmed(),
                          MsgButtons::OK, MsgAnswer::OK);
    ExportToFloppy();
    dialogs.verifyDone();
    EXPECT_FALSE(fileExists(disk("Horses Race1")));
    // A failed field does not stop the export: later fields and the bets are still written.
    EXPECT_TRUE(fileExists(disk("Horses Race2")));
    EXPECT_TRUE(fileExists(disk("Bets Race1")));
}

// Whichever step of a file on the disk fails, the export never says that all
// was written: a field it could not write is named and the export goes on,
// the roster or a bets file ends it with the report; the file that failed
// is not on the disk at all, so nothing half written is taken for a copy.
TEST_F(FloppyExportTest, EveryFailedStepOnTheDiskIsReportedAndLeavesNoFileBehind)
{
    // Restricts the failures to steps on drive A.
    const auto isDisk = [](const test::FailedStep& step) { return step.path.startsWith(QStringLiteral("A:")); };
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            QDir(root() + "/A").removeRecursively();
            ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("A")));
            expectStart();
            // A null step is the run in which nothing fails, and it must end with AllWritten.
            const QString failed = failing ? failing->path : QString();
            const QString error = failing ? fileErrorText(RuntimeError(failing->error)) : QString();
            // A failed roster ends the export right after the opening dialogs.
            if (failed == disk("Bettors")) {
                dialogs.expectMessage(context::BettorsOutput, error, MsgButtons::OK, MsgAnswer::OK);
                return;
            }
            // Races 1 and 5 have bets files; the others are reported missing.
            const int betsRace = failed.startsWith(disk("Bets Race")) ? failed.section("Race", -1).toInt() : 13;
            // Races before the failed bets race still report their missing bets; std::min stops
            // the loop after race 12.
            for (int race = 2; race < std::min(betsRace, 13); ++race) {
                if (race != 5) expectNoBets(race);
            }
            if (betsRace <= 12) {
                dialogs.expectMessage(context::BetsOutput, error, MsgButtons::OK, MsgAnswer::OK);
                return;
            }
            if (failing)
                dialogs.expectMessage("Export", transfermsg::NotAllWritten + "\n" + failed + " " + error.trimmed(),
                                      MsgButtons::OK, MsgAnswer::OK);
            else
                dialogs.expectMessage("Export", floppy::AllWritten, MsgButtons::OK, MsgAnswer::OK);
        },
        [] { ExportToFloppy(); },
        [&](const test::FailedStep& failed, int thrown) {
            // Every failure must be reported by a dialog, with nothing thrown out of the export.
            EXPECT_EQ(thrown, 0) << "reported";
            dialogs.verifyDone();
            EXPECT_FALSE(fileExists(failed.path));
            // Temporary files carry ".qvnew-" in their names, and none may stay on the disk.
            EXPECT_EQ(QDir(root() + "/A").entryList(QDir::Files | QDir::Hidden).filter(".qvnew-"), QStringList())
                << "no temporary file left";
        },
        isDisk);
}

TEST_F(FloppyExportTest, MoreBetsThanTheTablesHoldStopTheExport)
{
    // Two is below race 1's three bets lines, so reading them fails under "Bets Input" and no bets
    // file is written.
    state().MaxBets = FieldValue::number(2);
    expectStart();
    dialogs.expectMessage("Bets Input", fileErrorText(RuntimeError(9)), MsgButtons::OK, MsgAnswer::OK);
    ExportToFloppy();
    dialogs.verifyDone();
    EXPECT_FALSE(fileExists(disk("Bets Race1")));
}

}  // namespace
}  // namespace qv
