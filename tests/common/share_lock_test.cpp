#include "common/share_lock.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qv::test
