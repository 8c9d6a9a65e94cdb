/*
 * Tests ClearBettorsFile, ClearAllHorseFiles and ClearAllBetFiles through the ClearingOutcome each
 * returns: a note for the screen, a failure with a number and context, or neither. Each question a
 * command asks is recorded in asked and answered with one fixed choice. The first test runs
 * refusal, cancellation, a failing step and completion in that order, each part leaving the drive
 * and BetsCleared as the next part needs them. The second drives ClearAllBetFiles through every
 * injected step fault, a folder sync fault and a file whose every step fails, and checks that a
 * file counts as cleared only if it ends empty.
 */
#include "setup/setup_commands.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "common/file_names.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"
#include "support/fault_steps.h"

namespace qv {
namespace {

// The clearing commands on their own: they ask only through the questions
// they are given and hand back what the screen shows, showing nothing
// themselves (the scripted dialogs expect no box).
class ClearingTest : public test::DriveFixture {
protected:
    // Only okCancel is filled in. Each call records "title: text" in asked and returns ok, so true
    // lets the command go on and false cancels it.
    SetupQuestions questions(bool ok)
    {
        SetupQuestions ask;
        ask.okCancel = [this, ok](const QString& text, const QString& title) {
            asked << title + ": " + text;
            return ok;
        };
        return ask;
    }

    QStringList asked;
    // It holds no expected box; the first test ends with verifyDone to show the commands opened
    // none.
    platform::ScriptedDialogs dialogs;
};

TEST_F(ClearingTest, TheOutcomeCarriesTheRefusalTheCompletionOrTheFirstFailedStep)
{
    ProgramState& s = state();
    const QString race1 = raceFilePath(state(), names::Horses, 1);
    const QString race2 = raceFilePath(state(), names::Horses, 2);
    {
        SCOPED_TRACE("refused before the bets are cleared: nothing asked, the refusal under the command's title");
        struct Guarded {
            const char* name;
            // Non-capturing lambdas convert to this plain function pointer, which lets both
            // commands, whose parameter lists differ, be called through one signature that is
            // passed state() three times.
            ClearingOutcome (*command)(const EventSettings&, RaceState&, RosterState&, const SetupQuestions&);
            QString title;
        };
        const Guarded guarded[] = {
            {"bettors",
             [](const EventSettings& e, RaceState&, RosterState& r, const SetupQuestions& q) {
                 return ClearBettorsFile(e, r, q);
             },
             QStringLiteral("Clear Bettors")},
            {"horses",
             [](const EventSettings& e, RaceState& r, RosterState&, const SetupQuestions& q) {
                 return ClearAllHorseFiles(e, r, q);
             },
             QStringLiteral("Clear Horses")},
        };
        // BetsCleared set to "no" is the guard that both commands refuse on.
        s.BetsCleared = QStringLiteral("no");
        for (const Guarded& g : guarded) {
            SCOPED_TRACE(g.name);
            setFileContext(QStringLiteral("Bettors input"));
            const ClearingOutcome out = g.command(state(), state(), state(), questions(true));
            ASSERT_TRUE(out.note.has_value());
            EXPECT_EQ(out.note->text, QStringLiteral("Must clear Bets first"));
            EXPECT_EQ(out.note->title, g.title);
            EXPECT_FALSE(out.failure.has_value());
        }
        // An empty asked shows the refusal came before any question, and the missing race 1 file
        // shows nothing was written.
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_FALSE(fileExists(race1));
    }
    // With "yes" the rest of the test gets past the guard.
    s.BetsCleared = QStringLiteral("yes");
    {
        SCOPED_TRACE("cancelled: nothing written, nothing to show");
        const ClearingOutcome out = ClearAllHorseFiles(state(), state(), questions(false));
        EXPECT_FALSE(out.note.has_value());
        EXPECT_FALSE(out.failure.has_value());
        // Cancelling costs exactly one question, and it carries the "Initialize" title.
        EXPECT_EQ(asked, QStringList{"Initialize: Clear and initialize Horses file?"});
        EXPECT_FALSE(fileExists(race1));
    }
    {
        SCOPED_TRACE("a failed step: the others still run, the first failure comes back under its step");
        // A folder at the race 1 file's path makes writing that file fail. The race 1 backup is
        // then not made, but race 2 still is, which shows that the later steps ran.
        makeFolder(race1);
        const ClearingOutcome out = ClearAllHorseFiles(state(), state(), questions(true));
        EXPECT_FALSE(out.note.has_value());
        ASSERT_TRUE(out.failure.has_value());
        EXPECT_EQ(out.failure->number(), err::PathFileAccessError);
        // The context belongs to the failing step, not to the command.
        EXPECT_EQ(out.failure->context(), QStringLiteral("Horses output-Setup"));
        EXPECT_FALSE(fileExists(raceFilePath(state(), names::HorsesBackup, 1)));
        EXPECT_TRUE(fileExists(race2));
    }
    {
        SCOPED_TRACE("done: the completion message, and the command's own context again");
        // Removing the blocking folder lets the next run succeed.
        ASSERT_TRUE(QDir(hostPath(race1)).removeRecursively());
        const ClearingOutcome out = ClearAllHorseFiles(state(), state(), questions(true));
        EXPECT_FALSE(out.failure.has_value());
        ASSERT_TRUE(out.note.has_value());
        EXPECT_EQ(out.note->text, QStringLiteral("All Horse files cleared and initialized"));
        EXPECT_EQ(out.note->title, QStringLiteral("Initialize Players"));
        // After a step has set its own context, a completed run leaves the command's context in
        // place.
        EXPECT_EQ(fileContext(), QStringLiteral("Clear Horses"));
        EXPECT_TRUE(fileExists(race1));
    }
    dialogs.verifyDone();
}

// "Clear ALL Bet Files" tells what the files hold at its end: a file whose
// deletion failed but which the empty file replaced is cleared; a file
// that does not end empty is the failure, and the bets count as not
// cleared.
TEST_F(ClearingTest, BetFilesThatEndEmptyAreClearedWhateverTheirDeletionDid)
{
    // Old lines are not empty, so readFile tells a file left alone apart from a cleared one.
    const QByteArray old = "2,3,1,5\r\n4,1,2,10\r\n";
    std::vector<QString> betFiles;
    // Two files per race, the bets file and its backup, for every race the command clears.
    for (int race = 1; race <= RaceCount; ++race) {
        betFiles.push_back(raceFilePath(state(), names::Bets, race));
        betFiles.push_back(raceFilePath(state(), names::BetsBackup, race));
    }
    // BetsCleared goes back to "no" before each run, so a run must set it to "yes" itself for
    // expectCleared to pass.
    const auto prepare = [&] {
        for (const QString& f : betFiles) writeFile(f, old);
        state().BetsCleared = QStringLiteral("no");
    };
    const auto clear = [&] { return ClearAllBetFiles(state(), state(), questions(true)); };
    const auto expectCleared = [&](const ClearingOutcome& out) {
        EXPECT_FALSE(out.failure.has_value()) << out.failure->context().toStdString();
        ASSERT_TRUE(out.note.has_value());
        EXPECT_EQ(out.note->text, QStringLiteral("All Bet files cleared and initialized"));
        EXPECT_EQ(state().BetsCleared, QStringLiteral("yes"));
        for (const QString& f : betFiles) EXPECT_EQ(readFile(f), QByteArray()) << f.toStdString();
    };

    // Each step of the command failed in turn.
    ClearingOutcome out;
    test::forEachFailedStep([&](const test::FailedStep*) { prepare(); }, [&] { out = clear(); },
                            [&](const test::FailedStep& f, int thrown) {
                                EXPECT_EQ(thrown, 0);
                                // A failed deletion is followed by the replace, which still writes
                                // the file empty, so the run counts as cleared.
                                if (f.step.startsWith(QStringLiteral("Delete "))) {
                                    SCOPED_TRACE("a failed deletion: the replace emptied the file");
                                    expectCleared(out);
                                    return;
                                }
                                SCOPED_TRACE("a failed replace: the file does not end empty");
                                EXPECT_FALSE(out.note.has_value());
                                ASSERT_TRUE(out.failure.has_value());
                                EXPECT_EQ(out.failure->number(), f.error);
                                // The context follows the failing path; for example, a fault on
                                // Betsbackup Race4 is reported as "Betsbackup Output".
                                EXPECT_EQ(out.failure->context(), f.path.contains(QStringLiteral("backup"))
                                                                      ? QStringLiteral("Betsbackup Output")
                                                                      : QStringLiteral("Bets Output"));
                                EXPECT_EQ(state().BetsCleared, QStringLiteral("no"));
                                // The file still holds its old lines, which is why the bets stay
                                // not cleared.
                                EXPECT_NE(readFile(f.path), QByteArray());
                            });
    {
        // Each deletion is followed by the replace that makes the file
        // again, whose folder sync makes both durable; a failed folder sync
        // is a failure of the clearing, the file empty but perhaps not on
        // the disk.
        SCOPED_TRACE("the folder syncs");
        prepare();
        {
            platform::FileFaultPlan plan;
            // The plan sits in its own block, so it ends before expectCleared runs and before the
            // next plan is made.
            plan.countFolderSyncs();
            out = clear();
            const QStringList log = plan.log();
            for (const QString& f : betFiles) {
                // For each file the log must show that file's deletion, then its rename, then a
                // folder sync. Every entry in between ends with that same file's path, so no other
                // file's step comes in between.
                const qsizetype deletion = log.indexOf("Delete " + f);
                ASSERT_GE(deletion, 0) << f.toStdString();
                // The first folder sync after the deletion follows the
                // replace's rename, with no other file's step between.
                const qsizetype sync = log.indexOf("FolderSync C:\\Quintavel", deletion);
                ASSERT_GT(sync, deletion) << f.toStdString();
                EXPECT_EQ(log[sync - 1], "Rename " + f);
                for (qsizetype i = deletion; i < sync; ++i) EXPECT_TRUE(log[i].endsWith(f)) << log[i].toStdString();
            }
        }
        expectCleared(out);
        prepare();
        const QString failing = raceFilePath(state(), names::Bets, 2);
        platform::FileFaultPlan plan;
        // The sync that fails is the one after Bets Race2's replace, as the expected note and
        // context show.
        plan.failStep(platform::FileStep::FolderSync, 3);
        out = clear();
        EXPECT_TRUE(plan.failed());
        EXPECT_FALSE(out.note.has_value());
        ASSERT_TRUE(out.failure.has_value());
        EXPECT_EQ(out.failure->number(), err::DeviceIOError);
        EXPECT_EQ(out.failure->note(), "Bets Race2 was replaced, but the change may not be on the disk");
        EXPECT_EQ(out.failure->context(), QStringLiteral("Bets Output"));
        EXPECT_EQ(state().BetsCleared, QStringLiteral("no"));
        // The file is empty but the command still reports a failure, because the empty state may
        // not have reached the disk.
        EXPECT_EQ(readFile(failing), QByteArray());
    }
    {
        SCOPED_TRACE("a file whose deletion and replace both fail");
        prepare();
        const QString stuck = raceFilePath(state(), names::BetsBackup, 7);
        platform::FileFaultPlan plan;
        // Both the deletion and the replace of Betsbackup Race7 fail with EACCES, which comes back
        // as PermissionDenied.
        plan.failPathAfter(stuck, 0, EACCES);
        out = clear();
        EXPECT_FALSE(out.note.has_value());
        ASSERT_TRUE(out.failure.has_value());
        EXPECT_EQ(out.failure->number(), err::PermissionDenied);
        EXPECT_EQ(out.failure->context(), QStringLiteral("Betsbackup Output"));
        EXPECT_EQ(state().BetsCleared, QStringLiteral("no"));
        EXPECT_EQ(readFile(stuck), old);
        // The other files are cleared all the same.
        EXPECT_EQ(readFile(raceFilePath(state(), names::Bets, 7)), QByteArray());
        EXPECT_EQ(readFile(raceFilePath(state(), names::BetsBackup, 8)), QByteArray());
    }
}

}  // namespace
}  // namespace qv
