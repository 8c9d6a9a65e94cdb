/*
 * Tests the maintenance command that offers, pair by pair, to replace each live file with its
 * backup. The fixture writes distinct bytes into every live file and backup, and scripts the
 * "Backup" dialogs in the order the command asks, so reading a file afterwards shows whether a
 * copy was made. The tests cover which answers copy which files, closing the bet journals, a
 * failed copy reported under the command's own title with later pairs left unasked, a failure
 * handed back to the caller, and a copy that fails part way.
 */
#include "maintenance/restore_backups.h"
#include "maintenance/screens/maintenance_dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"
#include "support/fault_steps.h"
#include "support/values.h"

namespace qv {
namespace {

using platform::Files;
using platform::MsgAnswer;
using platform::MsgButtons;

// One row the command offers: the live path, its backup, the Yes/No question asked, and the notice
// shown once the copy is made.
struct Pair {
    QString live, backup, question, done;
};
// The tests take this order as the order the command asks in; an index here is both the scripted
// dialog and the file it copies.
const std::vector<Pair> Pairs = {
    {"C:\\Quintavel\\Bets Race3", "C:\\Quintavel\\Betsbackup Race3", "Replace Bets with Betsbackup?",
     "Bet file replaced with Betsbackup file"},
    {"C:\\Quintavel\\Horses Race3", "C:\\Quintavel\\Horsesbackup Race3", "Replace Horses with Horsesbackup?",
     "Horses file replaced with Horsesbackup file"},
    {"C:\\Quintavel\\Bettors", "C:\\Quintavel\\Bettorsbackup", "Replace Bettors with Bettorsbackup?",
     "Bettors file replaced with Bettorsbackup file"},
    {"C:\\Quintavel\\Multibets Race3", "C:\\Quintavel\\Multibetsbackup Race3",
     "Replace Multibets with Multibetsbackup?", "Multibets file replaced with Multibetsbackup file"},
};

// Each index gets its own bytes, so a copy is visible: pair 2's live file holds "live 2" until a
// Yes makes it "backup 2".
QByteArray liveBytes(size_t i) { return "live " + QByteArray::number(int(i)) + "\r\n"; }
QByteArray backupBytes(size_t i) { return "backup " + QByteArray::number(int(i)) + "\r\n"; }

class RestoreTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        test::visitRace(3);
        writeAll();
    }
    void TearDown() override
    {
        // Closes any journal a test opened before the fixture tears the drive down.
        closeBetJournals();
        DriveFixture::TearDown();
    }
    // Rewrites both files of every pair, so each plan or spoil in a loop starts again from
    // untouched files.
    void writeAll()
    {
        for (size_t i = 0; i < Pairs.size(); ++i) {
            writeFile(Pairs[i].live, liveBytes(i));
            writeFile(Pairs[i].backup, backupBytes(i));
        }
    }
    // A No expects nothing more; only a Yes expects the done notice, acknowledged with OK.
    void answer(size_t i, MsgAnswer a)
    {
        dialogs.expectMessage("Backup", Pairs[i].question, MsgButtons::YesNo, a);
        if (a == MsgAnswer::Yes) dialogs.expectMessage("Backup", Pairs[i].done, MsgButtons::OK, MsgAnswer::OK);
    }

    platform::ScriptedDialogs dialogs;
};

TEST_F(RestoreTest, EachYesPutsThatBackupInPlaceOfItsLiveFile)
{
    // No pair copied, every pair, one pair in the middle, and the first and last.
    const std::vector<std::vector<bool>> plans = {
        {false, false, false, false}, {true, true, true, true}, {false, false, true, false}, {true, false, false, true}};
    for (const std::vector<bool>& yes : plans) {
        writeAll();
        for (size_t i = 0; i < Pairs.size(); ++i) answer(i, yes[i] ? MsgAnswer::Yes : MsgAnswer::No);
        runUseBackupFiles();
        dialogs.verifyDone();
        for (size_t i = 0; i < Pairs.size(); ++i) {
            EXPECT_EQ(readFile(Pairs[i].live), yes[i] ? backupBytes(i) : liveBytes(i)) << Pairs[i].live.toStdString();
            // A backup is never changed, whatever the answer.
            EXPECT_EQ(readFile(Pairs[i].backup), backupBytes(i));
        }
    }
}

TEST_F(RestoreTest, RestoringTheBetsClosesTheirJournals)
{
    openBetJournals(state(), 3);
    answer(0, MsgAnswer::Yes);
    for (size_t i = 1; i < Pairs.size(); ++i) answer(i, MsgAnswer::No);
    runUseBackupFiles();
    EXPECT_TRUE(Files::openFiles().isEmpty());
    EXPECT_EQ(readFile(Pairs[0].live), backupBytes(0));
}

// Whichever copy fails, and however it fails, the report is the command's
// own ("Backup"), not the context an earlier file step left; the rows after
// it are not asked and the copies made before stay made.
TEST_F(RestoreTest, EveryFailedCopyIsReportedUnderBackupAndTheRestAreNotAsked)
{
    struct Spoil {
        const char* name;
        std::function<void(const Pair&)> apply;
        int error;
    };
    // Two ways a copy can fail, each with the error number its report must show.
    const std::vector<Spoil> spoils = {
        {"missing backup", [this](const Pair& p) { ASSERT_TRUE(QFile::remove(hostPath(p.backup))); },
         err::FileNotFound},
        {"folder in place of the live file",
         [this](const Pair& p) {
             ASSERT_TRUE(QFile::remove(hostPath(p.live)));
             // A folder at the live path cannot be overwritten by a copy.
             makeFolder(p.live);
         },
         err::PathFileAccessError},
    };
    // Stale contexts, cycled by index: pair 3 gets "Bettors input" again, so the report's title
    // cannot come from any of them.
    const QStringList leftOver = {"Bettors input", "Multibets Input", ""};
    for (size_t failing = 0; failing < Pairs.size(); ++failing) {
        for (const Spoil& spoil : spoils) {
            SCOPED_TRACE(Pairs[failing].question.toStdString() + " " + spoil.name);
            // Clears a folder the previous spoil may have left at this live path before the files
            // are written again.
            ASSERT_TRUE(QDir(hostPath(Pairs[failing].live)).removeRecursively());
            writeAll();
            spoil.apply(Pairs[failing]);
            setFileContext(leftOver[failing % leftOver.size()]);
            // Every pair before the failing one is copied, so the check below can see that those
            // copies survive the failure.
            for (size_t i = 0; i < failing; ++i) answer(i, MsgAnswer::Yes);
            dialogs.expectMessage("Backup", Pairs[failing].question, MsgButtons::YesNo, MsgAnswer::Yes);
            dialogs.expectMessage("Backup", fileErrorText(RuntimeError(spoil.error)), MsgButtons::OK, MsgAnswer::OK);
            runUseBackupFiles();
            dialogs.verifyDone();
            for (size_t i = 0; i < Pairs.size(); ++i) {
                // A live path spoiled into a folder cannot be read as a file.
                if (i == failing && spoil.error == err::PathFileAccessError) continue;
                EXPECT_EQ(readFile(Pairs[i].live), i < failing ? backupBytes(i) : liveBytes(i))
                    << Pairs[i].live.toStdString();
            }
        }
        // Removes the folder the last spoil left, before the next pair is spoiled.
        ASSERT_TRUE(QDir(hostPath(Pairs[failing].live)).removeRecursively());
    }
}

// The command asks and tells through the questions it is given, in its own
// order, and hands its failure back to the caller titled with its own
// context; it shows nothing itself.
TEST_F(RestoreTest, TheCommandAsksThroughItsQuestionsAndHandsItsFailureBack)
{
    // With the Bettors backup gone, the third pair's copy fails with FileNotFound.
    ASSERT_TRUE(QFile::remove(hostPath(Pairs[2].backup)));
    setFileContext(QStringLiteral("Bettors input"));
    QStringList asked;
    // Records every question and notice as "title: text" and answers each question Yes.
    const MaintenanceQuestions ask{[&](const QString& text, const QString& title) {
                                       asked << title + ": " + text;
                                       return true;
                                   },
                                   [&](const QString& text, const QString& title) { asked << title + ": " + text; }};
    try {
        // Called directly, not through the screen, so the error reaches the test instead of a
        // dialog.
        UseBackupFiles(state(), ask);
        ADD_FAILURE() << "the missing backup was not met";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
        EXPECT_EQ(e.context(), restore::Title);
    }
    // The command's title replaces the stale context it started with.
    EXPECT_EQ(fileContext(), restore::Title);
    QStringList expected;
    // The first two pairs are asked and confirmed; the third is asked but gets no notice.
    for (size_t i = 0; i < 2; ++i) expected << "Backup: " + Pairs[i].question << "Backup: " + Pairs[i].done;
    expected << "Backup: " + Pairs[2].question;
    EXPECT_EQ(asked, expected);
    // The Horses copy made before the failure stays made.
    EXPECT_EQ(readFile(Pairs[1].live), backupBytes(1));
    EXPECT_EQ(readFile(Pairs[2].live), liveBytes(2));
    dialogs.verifyDone();
}

TEST_F(RestoreTest, ACopyThatFailsPartWayLeavesTheLiveFileWhole)
{
    // The first callback scripts the dialogs, the second runs the command, and the third checks
    // the files after a failed step.
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            writeAll();
            // Bets is answered No, so the only copy that can meet the failing step is the Horses
            // one.
            dialogs.expectMessage("Backup", Pairs[0].question, MsgButtons::YesNo, MsgAnswer::No);
            dialogs.expectMessage("Backup", Pairs[1].question, MsgButtons::YesNo, MsgAnswer::Yes);
            if (failing) {
                dialogs.expectMessage("Backup", fileErrorText(RuntimeError(failing->error)), MsgButtons::OK,
                                      MsgAnswer::OK);
            } else {
                dialogs.expectMessage("Backup", Pairs[1].done, MsgButtons::OK, MsgAnswer::OK);
                // Only a clean run goes on to the remaining pairs.
                for (size_t i = 2; i < Pairs.size(); ++i) answer(i, MsgAnswer::No);
            }
            setFileContext(QString());
        },
        [&] { runUseBackupFiles(); },
        [&](const test::FailedStep&, int thrown) {
            // The screen reports the failure itself, so nothing escapes to the caller, and the
            // live Horses file keeps its old bytes.
            EXPECT_EQ(thrown, 0);
            EXPECT_EQ(readFile(Pairs[1].live), liveBytes(1));
            EXPECT_EQ(readFile(Pairs[1].backup), backupBytes(1));
            dialogs.verifyDone();
        });
}

}  // namespace
}  // namespace qv
