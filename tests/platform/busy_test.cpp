// The busy door: which backend hears what of nested scopes, ticks and boxes,
// and the shared folder's lock wait ticking before each of its pauses.
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/lock_file.h"
#include "platform/testing/recording_busy.h"
#include "platform/testing/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>

namespace {

using qv::platform::BusyPause;
using qv::platform::BusyWork;
using qv::platform::RecordingBusy;
using qv::platform::busyDepth;
using qv::platform::busyTick;

// Without a backend the work runs as it would without the door; the scopes
// are still counted.
TEST(BusyTest, WithoutABackendNothingIsShownAndScopesAreCounted)
{
    ASSERT_EQ(qv::platform::busyBackend(), nullptr);
    {
        const BusyWork outer;
        const BusyWork inner(QStringLiteral("Step"));
        EXPECT_EQ(busyDepth(), 2);
        busyTick();
        const BusyPause pause;
    }
    EXPECT_EQ(busyDepth(), 0);
}

// The outermost scope begins and ends the work; the innermost named scope
// gives the step, an unnamed one inside it keeps it, and leaving a named
// step goes back to the one around it. Ticks outside every scope reach no
// backend.
TEST(BusyTest, NestedScopesGiveTheInnermostNamedStep)
{
    RecordingBusy busy;
    busyTick();
    {
        const BusyWork handler;
        busyTick();
        {
            const BusyWork merge(QStringLiteral("Merging"));
            busyTick();
            {
                const BusyWork race;
                busyTick();
                const BusyWork copy(QStringLiteral("Copying"));
                busyTick();
            }
            busyTick();
        }
        busyTick();
    }
    busyTick();
    EXPECT_EQ(busy.events(),
              (QStringList{"begin", "step Merging", "step Copying", "step Merging", "step", "end"}));
    EXPECT_EQ(busy.ticksIn(QString()), 2);
    EXPECT_EQ(busy.ticksIn(QStringLiteral("Merging")), 3);
    EXPECT_EQ(busy.ticksIn(QStringLiteral("Copying")), 1);
    EXPECT_EQ(busyDepth(), 0);
}

// A named outermost scope ends without a step change first.
TEST(BusyTest, ANamedOutermostScopeBeginsAndEndsTheWork)
{
    RecordingBusy busy;
    {
        const BusyWork step(QStringLiteral("Clearing"));
        busyTick();
    }
    EXPECT_EQ(busy.events(), (QStringList{"begin", "step Clearing", "end"}));
    EXPECT_EQ(busy.ticksIn(QStringLiteral("Clearing")), 1);
}

// Every box pauses the work it is asked in, and only work: a box outside
// any scope leaves the backend alone.
TEST(BusyTest, BoxesPauseTheWorkTheyAreAskedIn)
{
    RecordingBusy busy;
    qv::platform::ScriptedDialogs dialogs;
    const QString title = qv::platform::programTitle();
    QStringList seen;
    dialogs.watch([&](const QString&) { seen.append(busy.events().join(u',')); });
    dialogs.expectMessage(title, QStringLiteral("Outside"), qv::platform::MsgButtons::OK, qv::platform::MsgAnswer::OK);
    dialogs.expectMessage(title, QStringLiteral("Inside"), qv::platform::MsgButtons::YesNo, qv::platform::MsgAnswer::Yes);
    dialogs.expectInput(title, QStringLiteral("Name?"), QStringLiteral("X"));

    qv::platform::msgBox(QStringLiteral("Outside"));
    {
        const BusyWork step(QStringLiteral("Step"));
        qv::platform::msgBox(QStringLiteral("Inside"), qv::platform::MsgButtons::YesNo);
        qv::platform::inputBox(QStringLiteral("Name?"));
    }
    dialogs.verifyDone();
    // While each box was up, the work in it was paused.
    EXPECT_EQ(seen, (QStringList{"", "begin,step Step,pause", "begin,step Step,pause,resume,pause"}));
    EXPECT_EQ(busy.events(), (QStringList{"begin", "step Step", "pause", "resume", "pause", "resume", "end"}));
}

// A box that fails still resumes the work.
TEST(BusyTest, ABoxThatThrowsResumesTheWork)
{
    struct Failing : qv::platform::DialogsBackend {
        qv::platform::MsgAnswer message(const QString&, const QString&, qv::platform::MsgButtons) override
        {
            throw qv::RuntimeError(qv::err::DeviceIOError);
        }
        QString input(const QString&, const QString&, const QString&, std::optional<QPoint>) override
        {
            throw qv::RuntimeError(qv::err::DeviceIOError);
        }
    } failing;
    RecordingBusy busy;
    qv::platform::DialogsBackend* const before = qv::platform::dialogsBackend();
    qv::platform::setDialogsBackend(&failing);
    {
        const BusyWork step(QStringLiteral("Step"));
        EXPECT_THROW(qv::platform::msgBox(QStringLiteral("Fails")), qv::RuntimeError);
    }
    qv::platform::setDialogsBackend(before);
    EXPECT_EQ(busy.events(), (QStringList{"begin", "step Step", "pause", "resume", "end"}));
}

// A loop over records ticks at its first record and every 1024 after it.
TEST(BusyTest, RecordLoopsTickEveryThousandRecords)
{
    RecordingBusy busy;
    const BusyWork work;
    for (long long i = 0; i < 3000; ++i) qv::platform::busyTickEvery(i);
    EXPECT_EQ(busy.ticksIn(QString()), 3);
}

// A wait for another computer's lock ticks before each pause, so that the
// cursor can show during a wait of seconds.
TEST(BusyTest, TheLockWaitTicksBeforeEachPause)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("C/Q")));
    qv::platform::Drives::setRoot(root.path());
    QFile other(root.path() + QStringLiteral("/C/Q/Qlock"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    ASSERT_EQ(other.write("OTHER"), 5);
    other.close();

    RecordingBusy busy;
    int pauses = 0;
    bool tickedBeforeEach = true;
    qint64 playedMs = 0;
    qv::platform::LockFile::Steps steps;
    steps.paused = [&](std::chrono::milliseconds pause) {
        ++pauses;
        tickedBeforeEach = tickedBeforeEach && busy.ticksIn(QString()) == pauses;
        playedMs += pause.count();
    };
    qv::platform::LockFile::setSteps(steps);
    {
        const BusyWork handler;
        EXPECT_FALSE(qv::platform::LockFile::acquire(QStringLiteral("C:\\Q\\Qlock"), 5000, 120000));
    }
    qv::platform::LockFile::setSteps({});
    qv::platform::Drives::setRoot(QString());

    // The wait is made of the played pauses and the little real time between.
    EXPECT_GT(pauses, 100);
    EXPECT_GT(playedMs, 2000);
    EXPECT_TRUE(tickedBeforeEach);
    EXPECT_EQ(busy.ticksIn(QString()), pauses);
}

}  // namespace
