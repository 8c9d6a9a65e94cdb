#include "setup/setup_commands.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

#include "common/file_names.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

// The clearing commands on their own: they ask only through the questions
// they are given and hand back what the screen shows, showing nothing
// themselves (the scripted dialogs expect no box).
class ClearingTest : public test::DriveFixture {
protected:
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
    platform::ScriptedDialogs dialogs;
};

TEST_F(ClearingTest, TheOutcomeCarriesTheRefusalTheCompletionOrTheFirstFailedStep)
{
    ProgramState& s = state();
    const QString race1 = raceFilePath(names::Horses, 1);
    const QString race2 = raceFilePath(names::Horses, 2);
    {
        SCOPED_TRACE("refused before the bets are cleared: nothing asked");
        s.BetsCleared = QStringLiteral("no");
        const ClearingOutcome out = ClearAllHorseFiles(state(), state(), questions(true));
        ASSERT_TRUE(out.note.has_value());
        EXPECT_EQ(out.note->text, QStringLiteral("Must clear Bets first"));
        EXPECT_EQ(out.note->title, QStringLiteral("Clear Horses"));
        EXPECT_FALSE(out.failure.has_value());
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_FALSE(fileExists(race1));
    }
    s.BetsCleared = QStringLiteral("yes");
    {
        SCOPED_TRACE("cancelled: nothing written, nothing to show");
        const ClearingOutcome out = ClearAllHorseFiles(state(), state(), questions(false));
        EXPECT_FALSE(out.note.has_value());
        EXPECT_FALSE(out.failure.has_value());
        EXPECT_EQ(asked, QStringList{"Initialize: Clear and initialize Horses file?"});
        EXPECT_FALSE(fileExists(race1));
    }
    {
        SCOPED_TRACE("a failed step: the others still run, the first failure comes back under its step");
        makeFolder(race1);
        const ClearingOutcome out = ClearAllHorseFiles(state(), state(), questions(true));
        EXPECT_FALSE(out.note.has_value());
        ASSERT_TRUE(out.failure.has_value());
        EXPECT_EQ(out.failure->number(), err::PathFileAccessError);
        EXPECT_EQ(out.failure->context(), QStringLiteral("Horses output-Setup"));
        EXPECT_FALSE(fileExists(raceFilePath(names::HorsesBackup, 1)));
        EXPECT_TRUE(fileExists(race2));
    }
    {
        SCOPED_TRACE("done: the completion message, and the command's own context again");
        ASSERT_TRUE(QDir(hostPath(race1)).removeRecursively());
        const ClearingOutcome out = ClearAllHorseFiles(state(), state(), questions(true));
        EXPECT_FALSE(out.failure.has_value());
        ASSERT_TRUE(out.note.has_value());
        EXPECT_EQ(out.note->text, QStringLiteral("All Horse files cleared and initialized"));
        EXPECT_EQ(out.note->title, QStringLiteral("Initialize Players"));
        EXPECT_EQ(fileContext(), QStringLiteral("Clear Horses"));
        EXPECT_TRUE(fileExists(race1));
    }
    dialogs.verifyDone();
}

}  // namespace
}  // namespace qv
