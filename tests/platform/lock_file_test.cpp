// The lock file of a shared folder while other computers break stale locks:
// the other computers are played by files the tests put in the folder, by
// a second holder in this process, and by the steps LockFile lets a test
// step into (the folder's clock, the moment between judging a lock stale
// and breaking it, the moment between the key's check and the rename).
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/lock_file.h"
#include "platform/testing/file_faults.h"
#include "support/file_times.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>

namespace {

using qv::RuntimeError;
using qv::platform::Drives;
using qv::platform::FileFaultPlan;
using qv::platform::FileStep;
using qv::platform::LockFile;
namespace err = qv::err;

constexpr int StaleMs = 120000;
const QString Lock = QStringLiteral("C:\\Q\\Qlock");

class LockFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("C/Q")));
        Drives::setRoot(root_.path());
        // The lock's own files take part in a fault plan here.
        qv::platform::leaveOutOfFileFaults(QString());
    }
    void TearDown() override
    {
        LockFile::setSteps({});
        Drives::setRoot(QString());
    }

public:
    QString folder() const { return root_.path() + QStringLiteral("/C/Q"); }
    QString hostFile(const QString& name = QStringLiteral("Qlock")) const { return folder() + u'/' + name; }

    // A file of another computer, written `ageSeconds` ago by this
    // computer's clock (a negative age: in its future).
    void writeAged(const QString& name, const QByteArray& bytes, qint64 ageSeconds) const
    {
        qv::test::writeAged(hostFile(name), bytes, ageSeconds);
    }
    QByteArray read(const QString& name = QStringLiteral("Qlock")) const
    {
        QFile f(hostFile(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Every file in the folder: no probe, key or file taken off the lock's
    // name may stay.
    QStringList files() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // Each line of the plan's log that renames the file `drivePath`.
    static int renames(const FileFaultPlan& plan, const QString& drivePath)
    {
        return static_cast<int>(plan.log().count(QStringLiteral("Rename ") + drivePath));
    }

private:
    QTemporaryDir root_;
};

// The age of a lock file is its time against the time the folder gives a
// file made there now, so that computers whose clocks differ from the
// share's judge a lock alike. The folder's clock is played by setting the
// probe file's time as it is made.
TEST_F(LockFileTest, AgeIsJudgedByTheFoldersClockNotThisComputers)
{
    struct Case {
        const char* what;
        qint64 lockAge;      // seconds before now by this computer's clock
        qint64 folderAhead;  // seconds the folder's clock runs ahead of it
        bool broken;
    };
    const Case cases[] = {
        {"three minutes old, the clocks agreeing", 180, 0, true},
        {"made just now, the clocks agreeing", 0, 0, false},
        {"a little under the stale age", 110, 0, false},
        {"ten minutes old here, a second old on a folder ten minutes behind", 600, -599, false},
        {"ten minutes ahead here, three minutes old on a folder thirteen ahead", -600, 780, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAged(QStringLiteral("Qlock"), "OTHER", c.lockAge);
        QStringList probes;
        LockFile::Steps steps;
        steps.probed = [&](const QString& probe) {
            probes << probe;
            EXPECT_TRUE(QFileInfo(probe).isFile());
            EXPECT_EQ(QFileInfo(probe).absolutePath(), QFileInfo(folder()).absoluteFilePath()) << "in the lock's folder";
            qv::test::setFileTime(probe, QDateTime::currentMSecsSinceEpoch() + c.folderAhead * 1000);
        };
        LockFile::setSteps(steps);

        std::unique_ptr<LockFile> lock = LockFile::acquire(Lock, 0, StaleMs);

        EXPECT_EQ(lock != nullptr, c.broken);
        EXPECT_EQ(probes.size(), 1);
        EXPECT_EQ(files(), QStringList{"Qlock"});
        EXPECT_EQ(read() == "OTHER", !c.broken);
        lock.reset();
        QFile::remove(hostFile());
        for (const QString& probe : probes) EXPECT_FALSE(QFileInfo::exists(probe));
    }
}

// What other computers do between this one's judging a lock stale and its
// breaking it: a lock no longer the one judged stays where it is.
TEST_F(LockFileTest, AStaleLockReplacedBeforeTheBreakIsLeftToItsHolder)
{
    struct Case {
        const char* what;
        std::function<void(LockFileTest&)> meanwhile;
        bool taken;
        QStringList left;  // the folder's files after the attempt
        QByteArray lock;   // what stands on the lock's name then (when not taken)
    };
    const Case cases[] = {
        {"another broke it and holds a new lock",
         [](LockFileTest& t) {
             QFile::remove(t.hostFile());
             t.writeAged(QStringLiteral("Qlock"), "NEW HOLDER", 0);
         },
         false, {"Qlock"}, "NEW HOLDER"},
        {"another broke it and let go", [](LockFileTest& t) { QFile::remove(t.hostFile()); }, true, {"Qlock"}, {}},
        {"another is breaking it and holds the key",
         [](LockFileTest& t) { t.writeAged(QStringLiteral("Qlock.key"), "OTHER KEY", 0); }, false,
         {"Qlock", "Qlock.key"}, "OLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : files()) QFile::remove(hostFile(name));
        writeAged(QStringLiteral("Qlock"), "OLD", 600);
        LockFile::Steps steps;
        steps.judgedStale = [&] { c.meanwhile(*this); };
        LockFile::setSteps(steps);

        const std::unique_ptr<LockFile> lock = LockFile::acquire(Lock, 0, StaleMs);

        EXPECT_EQ(lock != nullptr, c.taken);
        EXPECT_EQ(files(), c.left);
        if (c.taken) {
            EXPECT_NE(read(), "OLD");  // this holder's own
        } else {
            EXPECT_EQ(read(), c.lock);
        }
    }
}

// Two computers find the same stale lock; the first breaks it and takes the
// lock before the second breaks it. The second finds the first one's lock
// and leaves it: one holder.
TEST_F(LockFileTest, TwoBreakersOfOneStaleLockEndWithOneHolder)
{
    writeAged(QStringLiteral("Qlock"), "OLD", 600);
    std::unique_ptr<LockFile> first;
    int judged = 0;
    LockFile::Steps steps;
    steps.judgedStale = [&] {
        if (++judged == 1) first = LockFile::acquire(Lock, 0, StaleMs);
    };
    LockFile::setSteps(steps);

    const std::unique_ptr<LockFile> second = LockFile::acquire(Lock, 0, StaleMs);

    EXPECT_EQ(judged, 2);
    ASSERT_TRUE(first);
    EXPECT_FALSE(second);
    const QByteArray firsts = read();
    EXPECT_NE(firsts, "OLD");
    EXPECT_EQ(files(), QStringList{"Qlock"});
    EXPECT_EQ(LockFile::heldCount(), 1);
    first.reset();
    EXPECT_EQ(files(), QStringList());
    EXPECT_EQ(LockFile::heldCount(), 0);
}

// Should the file on the lock's name change between the check made with the
// key and the rename (as it can only when the key itself was broken and
// held twice), the file renamed is looked at again and, not being the one
// judged, is put back in place.
TEST_F(LockFileTest, AFileRenamedByMistakeIsPutBack)
{
    writeAged(QStringLiteral("Qlock"), "OLD", 600);
    LockFile::Steps steps;
    steps.checked = [&] {
        QFile::remove(hostFile());
        writeAged(QStringLiteral("Qlock"), "NEW HOLDER", 0);
    };
    LockFile::setSteps(steps);

    EXPECT_FALSE(LockFile::acquire(Lock, 0, StaleMs));

    EXPECT_EQ(read(), "NEW HOLDER");
    EXPECT_EQ(files(), QStringList{"Qlock"});
}

// A holder whose lock was broken as stale (it held on past the stale age)
// and taken by another computer lets go of nothing but its own: the other's
// lock stays until the other lets go.
TEST_F(LockFileTest, AHolderWhoseLockWasBrokenLeavesTheNewHoldersLock)
{
    std::unique_ptr<LockFile> slow = LockFile::acquire(Lock, 0, StaleMs);
    ASSERT_TRUE(slow);
    const QByteArray slows = read();
    qv::test::setFileTime(hostFile(), QDateTime::currentMSecsSinceEpoch() - 600000);
    std::unique_ptr<LockFile> next = LockFile::acquire(Lock, 0, StaleMs);
    ASSERT_TRUE(next);
    const QByteArray nexts = read();
    EXPECT_NE(nexts, slows);

    slow.reset();

    EXPECT_EQ(read(), nexts);
    EXPECT_EQ(files(), QStringList{"Qlock"});
    next.reset();
    EXPECT_EQ(files(), QStringList());
}

// The key is held by whoever takes a file off the lock's name, for a moment
// only. One left by a computer that went down in that moment is broken once
// stale; while another holds it, no lock is broken and a holder cannot let
// go (its lock then goes stale in time rather than risk another's).
TEST_F(LockFileTest, TheKeyIsWaitedForUnlessStale)
{
    struct Case {
        const char* what;
        qint64 keyAge;  // seconds
        bool taken;
    };
    const Case cases[] = {
        {"a key left behind ten minutes ago", 600, true},
        {"a key held by another now", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : files()) QFile::remove(hostFile(name));
        writeAged(QStringLiteral("Qlock"), "OLD", 600);
        writeAged(QStringLiteral("Qlock.key"), "OTHER KEY", c.keyAge);

        std::unique_ptr<LockFile> lock = LockFile::acquire(Lock, 0, StaleMs);

        ASSERT_EQ(lock != nullptr, c.taken);
        if (c.taken) {
            EXPECT_EQ(files(), QStringList{"Qlock"});
            lock.reset();
            EXPECT_EQ(files(), QStringList());
        } else {
            EXPECT_EQ(files(), (QStringList{"Qlock", "Qlock.key"}));
            EXPECT_EQ(read(), "OLD");
            EXPECT_EQ(read(QStringLiteral("Qlock.key")), "OTHER KEY");
        }
    }

    QFile::remove(hostFile());
    QFile::remove(hostFile(QStringLiteral("Qlock.key")));
    std::unique_ptr<LockFile> held = LockFile::acquire(Lock, 0, StaleMs);
    ASSERT_TRUE(held);
    const QByteArray helds = read();
    writeAged(QStringLiteral("Qlock.key"), "OTHER KEY", 0);
    held.reset();
    EXPECT_EQ(read(), helds);
    EXPECT_EQ(LockFile::heldCount(), 0);
}

// A wait for a lock, or for its key while letting go, lasts its full time
// before it gives up, and gives up no later than one pause after: the time
// is played through the pauses, so a wait of seconds takes none. The
// waiting that is not played (the file steps) counts towards the time too.
TEST_F(LockFileTest, AWaitLastsItsFullTimeBeforeGivingUp)
{
    using std::chrono::milliseconds;
    constexpr qint64 LongestPauseMs = 20;
    struct Case {
        const char* what;
        int waitMs;
        bool lettingGo;  // the holder waits for the key, rather than a taker for the lock
        qint64 waitedMs;
    };
    const Case cases[] = {
        {"a taker that does not wait", 0, false, 0},
        {"a taker waiting a moment", 1, false, 1},
        {"a taker waiting 50 ms", 50, false, 50},
        {"a taker waiting five seconds", 5000, false, 5000},
        {"a holder letting go waits a second at least", 50, true, 1000},
        {"a holder letting go waits as long as a taker", 5000, true, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : files()) QFile::remove(hostFile(name));
        std::unique_ptr<LockFile> held;
        QByteArray lockBytes = "OTHER";
        if (c.lettingGo) {
            held = LockFile::acquire(Lock, c.waitMs, StaleMs);
            ASSERT_TRUE(held);
            lockBytes = read();
            writeAged(QStringLiteral("Qlock.key"), "OTHER KEY", 0);
        } else {
            writeAged(QStringLiteral("Qlock"), lockBytes, 0);
        }
        qint64 playedMs = 0;
        bool pausesInRange = true;
        LockFile::Steps steps;
        steps.paused = [&](milliseconds pause) {
            pausesInRange = pausesInRange && pause.count() > 0 && pause.count() <= LongestPauseMs;
            playedMs += pause.count();
        };
        LockFile::setSteps(steps);
        QElapsedTimer real;
        real.start();

        if (c.lettingGo) {
            held.reset();
        } else {
            EXPECT_FALSE(LockFile::acquire(Lock, c.waitMs, StaleMs));
        }

        const qint64 realMs = real.elapsed();
        LockFile::setSteps({});
        EXPECT_TRUE(pausesInRange);
        EXPECT_GE(playedMs + realMs + 1, c.waitedMs);
        EXPECT_LT(playedMs, c.waitedMs + LongestPauseMs);
        EXPECT_EQ(read(), lockBytes);
        EXPECT_EQ(LockFile::heldCount(), 0);
    }
}

// A lock let go while a taker waits is taken soon after: no later than the
// time waited so far and a millisecond more, and never more than one
// longest pause (20 ms) late, however long the wait has been. The other
// computer lets go in the middle of a played pause.
TEST_F(LockFileTest, ALockLetGoDuringTheWaitIsTakenSoonAfter)
{
    using std::chrono::milliseconds;
    constexpr qint64 LongestPauseMs = 20;
    const qint64 letGoAtMs[] = {0, 1, 2, 5, 14, 30, 31, 100, 1000};
    for (const qint64 letGoAt : letGoAtMs) {
        SCOPED_TRACE(letGoAt);
        for (const QString& name : files()) QFile::remove(hostFile(name));
        writeAged(QStringLiteral("Qlock"), "OTHER", 0);
        qint64 playedMs = 0;
        LockFile::Steps steps;
        steps.paused = [&](milliseconds pause) {
            if (playedMs <= letGoAt && letGoAt < playedMs + pause.count()) QFile::remove(hostFile());
            playedMs += pause.count();
        };
        LockFile::setSteps(steps);

        std::unique_ptr<LockFile> lock = LockFile::acquire(Lock, 5000, StaleMs);

        LockFile::setSteps({});
        ASSERT_TRUE(lock);
        const qint64 lateMs = playedMs - letGoAt;
        EXPECT_GT(lateMs, 0);
        EXPECT_LE(lateMs, std::min(letGoAt + 1, LongestPauseMs));
        EXPECT_EQ(files(), QStringList{"Qlock"});
        lock.reset();
        EXPECT_EQ(files(), QStringList());
    }
}

// On a share, a file that another computer holds open cannot be renamed:
// the let-go is refused while a waiter looks at the lock. A holder tries
// again a rename refused as busy or denied, so that the next computer takes
// the lock at once rather than after the stale age. Any other failure is
// not one that passes: the lock is left to go stale.
TEST_F(LockFileTest, ALetGoRefusedForAMomentIsTriedAgain)
{
    struct Case {
        const char* what;
        int error;
        int refusals;
        bool letGo;
    };
    const Case cases[] = {
        {"denied twice", EACCES, 2, true},
        {"busy three times", EBUSY, 3, true},
        {"not permitted twice", EPERM, 2, true},
        {"a text file busy once", ETXTBSY, 1, true},
        {"a failing device", EIO, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : files()) QFile::remove(hostFile(name));
        std::unique_ptr<LockFile> holder = LockFile::acquire(Lock, 0, StaleMs);
        ASSERT_TRUE(holder);
        const QByteArray holders = read();
        FileFaultPlan plan;
        plan.failPathSteps(Lock, FileStep::Rename, c.refusals, c.error);

        holder.reset();

        EXPECT_EQ(renames(plan, Lock), c.letGo ? c.refusals + 1 : 1);
        EXPECT_EQ(LockFile::heldCount(), 0);
        const std::unique_ptr<LockFile> next = LockFile::acquire(Lock, 0, StaleMs);
        EXPECT_EQ(next != nullptr, c.letGo);
        if (c.letGo) {
            EXPECT_NE(read(), holders);
            EXPECT_EQ(files(), QStringList{"Qlock"});
        } else {
            EXPECT_EQ(read(), holders);
            EXPECT_EQ(files(), QStringList{"Qlock"}) << "no key and no file taken off its name";
        }
    }
}

// A computer breaking a stale lock is refused its rename as a holder
// letting go is, while another looks at the lock: it tries again too.
TEST_F(LockFileTest, AStaleLockWhoseBreakIsRefusedForAMomentIsBrokenAllTheSame)
{
    writeAged(QStringLiteral("Qlock"), "OLD", 600);
    FileFaultPlan plan;
    plan.failPathSteps(Lock, FileStep::Rename, 2, EBUSY);

    const std::unique_ptr<LockFile> lock = LockFile::acquire(Lock, 0, StaleMs);

    ASSERT_TRUE(lock);
    EXPECT_EQ(renames(plan, Lock), 3);
    EXPECT_NE(read(), "OLD");
    EXPECT_EQ(files(), QStringList{"Qlock"});
}

QStringList g_warnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg) g_warnings << message;
}

// A let-go refused for longer than the holder's release wait: the holder
// gives up when the wait is over, says so in the program's log, and leaves
// its lock (and nothing else) in the folder. Every computer then waits for
// it until it is stale, when it is broken as a lock left by a computer that
// went down.
TEST_F(LockFileTest, ALetGoRefusedPastTheReleaseWaitLeavesTheLockToGoStale)
{
    using std::chrono::milliseconds;
    constexpr qint64 LongestPauseMs = 20;
    std::unique_ptr<LockFile> holder = LockFile::acquire(Lock, 50, StaleMs);
    ASSERT_TRUE(holder);
    const QByteArray holders = read();
    qint64 playedMs = 0;
    LockFile::Steps steps;
    steps.paused = [&](milliseconds pause) { playedMs += pause.count(); };
    LockFile::setSteps(steps);
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    {
        FileFaultPlan plan;
        plan.failPathSteps(Lock, FileStep::Rename, 100000, EBUSY);
        QElapsedTimer real;
        real.start();

        holder.reset();

        const qint64 realMs = real.elapsed();
        qInstallMessageHandler(previous);
        LockFile::setSteps({});
        // The release wait of a holder that waited 50 ms: a second.
        EXPECT_GE(playedMs + realMs + 1, 1000);
        EXPECT_LT(playedMs, 1000 + LongestPauseMs);
        EXPECT_GT(renames(plan, Lock), 2);
    }
    EXPECT_EQ(LockFile::heldCount(), 0);
    EXPECT_EQ(read(), holders);
    EXPECT_EQ(files(), QStringList{"Qlock"}) << "no key and no file taken off its name";
    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_TRUE(g_warnings[0].contains(hostFile())) << g_warnings[0].toStdString();
    EXPECT_TRUE(g_warnings[0].contains(QString::number(err::DeviceIOError))) << g_warnings[0].toStdString();

    EXPECT_FALSE(LockFile::acquire(Lock, 0, StaleMs));
    qv::test::setFileTime(hostFile(), QDateTime::currentMSecsSinceEpoch() - StaleMs - 1000);
    std::unique_ptr<LockFile> next = LockFile::acquire(Lock, 0, StaleMs);
    ASSERT_TRUE(next);
    EXPECT_NE(read(), holders);
    next.reset();
    EXPECT_EQ(files(), QStringList());
}

// A computer waiting for the lock, or for its key, judges the file there by
// its folder entry and does not open it: on a share, a file open anywhere
// cannot be renamed, so a waiter holding it open would refuse its holder
// the let-go.
TEST_F(LockFileTest, AWaiterDoesNotOpenTheFileItWaitsFor)
{
    using std::chrono::milliseconds;
    struct Case {
        const char* what;
        QString waitedFor;
        bool lettingGo;  // the holder waits for the key, rather than a taker for the lock
    };
    const Case cases[] = {
        {"a taker waiting for a held lock", Lock, false},
        {"a holder letting go waiting for a held key", Lock + QStringLiteral(".key"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : files()) QFile::remove(hostFile(name));
        std::unique_ptr<LockFile> held;
        if (c.lettingGo) {
            held = LockFile::acquire(Lock, 0, StaleMs);
            ASSERT_TRUE(held);
            writeAged(QStringLiteral("Qlock.key"), "OTHER KEY", 0);
        } else {
            writeAged(QStringLiteral("Qlock"), "OTHER", 0);
        }
        int pauses = 0;
        LockFile::Steps steps;
        steps.paused = [&](milliseconds) { ++pauses; };
        LockFile::setSteps(steps);
        FileFaultPlan plan;

        if (c.lettingGo) {
            held.reset();
        } else {
            EXPECT_FALSE(LockFile::acquire(Lock, 200, StaleMs));
        }

        LockFile::setSteps({});
        EXPECT_GT(pauses, 2) << "looked at more than once";
        EXPECT_EQ(plan.opensOf(c.waitedFor), 0);
        EXPECT_EQ(files().size(), c.lettingGo ? 2 : 1);
    }
}

// The probe file that reads the folder's clock is gone whichever way the
// judging ends; a failure while judging is the folder's failure.
TEST_F(LockFileTest, TheProbeNeverStays)
{
    writeAged(QStringLiteral("Qlock"), "OTHER", 0);
    QString probe;
    LockFile::Steps steps;
    steps.probed = [&](const QString& path) {
        probe = path;
        throw RuntimeError(err::DeviceIOError);
    };
    LockFile::setSteps(steps);

    int error = 0;
    try {
        LockFile::acquire(Lock, 0, StaleMs);
    } catch (const RuntimeError& e) {
        error = e.number();
    }

    EXPECT_EQ(error, err::DeviceIOError);
    EXPECT_FALSE(probe.isEmpty());
    EXPECT_EQ(files(), QStringList{"Qlock"});
    EXPECT_EQ(read(), "OTHER");
}

}  // namespace
