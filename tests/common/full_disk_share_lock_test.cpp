// The shared folder's lock on a real share with no free page. Letting go of
// the lock and breaking a stale one take the lock's key, which holds no
// data: neither needs room, so a full share never keeps a lock that its
// holder let go, nor one left by a computer that went down.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

#include "common/share_lock.h"
#include "platform/errors.h"
#include "support/drive_fixture.h"
#include "support/small_disk.h"

namespace qv {
namespace {

const QString Share = QStringLiteral("\\\\MASTER\\Qshare\\");
constexpr int StaleMs = 60000;

class FullDiskShareLockTest : public test::OnSmallDisk<test::DriveFixture> {
protected:
    void SetUp() override
    {
        OnSmallDisk::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        makeShare(QStringLiteral("MASTER"));
        ShareLock::setTimes(30, StaleMs);
    }

    // Every file of the share, by name: no key, probe or file taken off the
    // lock's name may stay.
    static std::string shareFiles()
    {
        return QDir(hostPath(Share)).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u' ').toStdString();
    }
};

// The holder lets go on the full share, and the next computer takes the
// lock at once, in the page the holder's token gave back; it lets go on
// the full share in its turn.
TEST_F(FullDiskShareLockTest, TheHolderLetsGoAndAnotherComputerTakesTheLockAtOnce)
{
    auto holder = std::make_unique<ShareLock>(Share);
    ASSERT_TRUE(holder->held());
    const QByteArray holders = readFile(Share + sharelock::FileName);
    disk().leaveFree(0);

    holder.reset();

    EXPECT_EQ(shareFiles(), "") << "the lock is let go";
    auto next = std::make_unique<ShareLock>(Share);
    ASSERT_TRUE(next->held());
    EXPECT_NE(readFile(Share + sharelock::FileName), holders);
    EXPECT_EQ(disk().freePages(), 0);
    next.reset();
    EXPECT_EQ(shareFiles(), "");
}

// A lock left by a computer that went down is broken on the full share. One
// that holds its token gives its page back to the new holder's; one left
// empty gives none, and taking the lock then fails with the full disk under
// the lock's own title, the stale lock gone all the same: the lock is free
// as soon as there is room.
TEST_F(FullDiskShareLockTest, AStaleLockOnAFullShareIsBroken)
{
    struct Case {
        const char* what;
        QByteArray left;
        bool taken;
    };
    const Case cases[] = {
        {"left holding its token", "SAT1 4242 1f2e3d\r\n", true},
        {"left empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disk().makeRoom();
        // Left by a computer that went down ten minutes ago.
        writeFile(Share + sharelock::FileName, c.left);
        makeOld(Share + sharelock::FileName, 600);
        disk().leaveFree(0);

        std::unique_ptr<ShareLock> lock;
        int error = 0;
        QString title;
        try {
            lock = std::make_unique<ShareLock>(Share);
        } catch (const RuntimeError& e) {
            error = e.number();
            title = e.context();
        }

        if (c.taken) {
            ASSERT_EQ(error, 0);
            ASSERT_TRUE(lock->held());
            EXPECT_NE(readFile(Share + sharelock::FileName), c.left);
            EXPECT_EQ(shareFiles(), "Qlock");
            lock.reset();
        } else {
            EXPECT_EQ(error, err::DiskFull);
            EXPECT_EQ(title, "Shared folder lock");
        }
        EXPECT_EQ(shareFiles(), "") << "the stale lock is gone, and nothing is left beside it";
    }
}

}  // namespace
}  // namespace qv
