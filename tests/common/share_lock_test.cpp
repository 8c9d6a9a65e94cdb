#include "common/share_lock.h"
#include "platform/errors.h"
#include "platform/lock_file.h"
#include "platform/testing/file_faults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>

#include "support/drive_fixture.h"

namespace qv::test {
namespace {

class ShareLockTest : public DriveFixture {};

TEST_F(ShareLockTest, ASharedFolderIsHeldByOneComputerAtATimeAndALocalOneAlways)
{
    makeShare(QStringLiteral("MASTER"));
    ShareLock::setTimes(30, 60000);
    const QString share = QStringLiteral("\\\\MASTER\\Qshare\\");
    {
        ShareLock first(share);
        ASSERT_TRUE(first.held());
        EXPECT_TRUE(fileExists(share + sharelock::FileName));
        EXPECT_FALSE(ShareLock(share).held());
        // A local data folder takes no lock file.
        EXPECT_TRUE(ShareLock(QStringLiteral("C:\\Quintavel\\")).held());
        EXPECT_FALSE(fileExists(QStringLiteral("C:\\Quintavel\\") + sharelock::FileName));
    }
    EXPECT_FALSE(fileExists(share + sharelock::FileName));
    EXPECT_TRUE(ShareLock(share).held());
    // A share that is not there fails as a file operation would.
    EXPECT_EQ(errorOf([] { ShareLock(QStringLiteral("\\\\NOBODY\\Qshare\\")); }), err::BadFileNameOrNumber);
}

// On a share, a file that another computer holds open cannot be renamed:
// the holder's let-go is refused while a waiter looks at the lock. Refused
// for a moment, the lock is let go all the same and the next computer
// takes it at once. Refused all through the holder's release wait, it
// stays: the next computer is told another is writing, until the lock is
// stale and broken.
TEST_F(ShareLockTest, ALetGoTheShareRefusesForAMomentStillFreesTheLock)
{
    struct Case {
        const char* what;
        int refusals;
        bool freed;
    };
    const Case cases[] = {
        {"refused three times", 3, true},
        {"refused past the release wait", 100000, false},
    };
    makeShare(QStringLiteral("MASTER"));
    ShareLock::setTimes(30, 60000);
    const QString share = QStringLiteral("\\\\MASTER\\Qshare\\");
    const QString lockFile = share + sharelock::FileName;
    // The lock's own file takes part in the fault plan.
    platform::leaveOutOfFileFaults(QString());
    // The waits are played, not slept.
    platform::LockFile::Steps steps;
    steps.paused = [](std::chrono::milliseconds) {};
    platform::LockFile::setSteps(steps);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto holder = std::make_unique<ShareLock>(share);
        ASSERT_TRUE(holder->held());
        {
            platform::FileFaultPlan plan;
            plan.failPathSteps(lockFile, platform::FileStep::Rename, c.refusals, EBUSY);
            holder.reset();
        }

        EXPECT_EQ(ShareLock(share).held(), c.freed);
        if (!c.freed) {
            EXPECT_TRUE(fileExists(lockFile));
            makeOld(lockFile, 120);
            EXPECT_TRUE(ShareLock(share).held());
        }
        EXPECT_FALSE(fileExists(lockFile));
    }
}

}  // namespace
}  // namespace qv::test
