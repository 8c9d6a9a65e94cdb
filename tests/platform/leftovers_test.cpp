// The files a run stopped in the middle of a step leaves behind: which
// names are the program's own leftovers, which of them a sweep removes (by
// their age on the folder's own clock), and that no list of files shows
// them.
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/leftovers.h"
#include "platform/lock_file.h"
#include "platform/testing/file_faults.h"
#include "support/file_times.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

using qv::platform::Drives;
using qv::platform::FileFaultPlan;
using qv::platform::Files;
using qv::platform::LeftoverSweep;
using qv::platform::LockFile;
using qv::platform::isLeftover;
using qv::platform::removeLeftovers;
namespace err = qv::err;

constexpr int StaleMs = 120000;
const QString Lock = QStringLiteral("C:\\Q\\Qlock");

class LeftoversTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("C/Q")));
        Drives::setRoot(root_.path());
        // The folder's clock is read by a probe named as the lock's.
        qv::platform::leaveOutOfFileFaults(QStringLiteral("Qlock"));
    }
    void TearDown() override
    {
        qv::platform::leaveOutOfFileFaults(QString());
        LockFile::setSteps({});
        Drives::setRoot(QString());
    }

    QString folder() const { return root_.path() + QStringLiteral("/C/Q"); }
    // A file written `ageSeconds` ago by this computer's clock.
    void writeAged(const QString& name, qint64 ageSeconds) const
    {
        qv::test::writeAged(folder() + u'/' + name, "x", ageSeconds);
    }
    // Every entry of the folder, by name.
    std::string entries() const
    {
        return QDir(folder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)
            .join(u", ")
            .toStdString();
    }
    void empty() const
    {
        ASSERT_TRUE(QDir(folder()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(folder()));
    }

private:
    QTemporaryDir root_;
};

// A replace's new file and the lock's probes and files taken off its name;
// the lock file, its key and every name that only looks like one are not.
TEST_F(LeftoversTest, OnlyTheProgramsOwnPassingFilesAreLeftovers)
{
    struct Case {
        const char* name;
        bool leftover;
    };
    const Case cases[] = {
        {"Bets Race1.qvnew-a1B2c3", true},
        {"Init.qvnew-ZZZZZZ", true},
        {"Qlock.1f2e3d4c5b6a7980-4242-3.probe", true},
        {"Qlock.key.9-17-1.gone", true},
        {"Bets Race1", false},
        {"Qlock", false},
        {"Qlock.key", false},
        {"Bets Race1.qvnew-a1B2c", false},   // five letters
        {"Bets Race1.qvnew-a1B2c3d", false},  // seven
        {"Bets Race1.qvnew-a1B2c!", false},
        {"notes.probe", false},
        {"Qlock.1f2e-4242-3.probe.txt", false},
        {"Qlock.xyz-4242-3.probe", false},  // not hexadecimal
        {"Qlock.1f2e-42a-3.gone", false},   // not a process number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isLeftover(QString::fromUtf8(c.name)), c.leftover);
    }
}

// A sweep removes the leftovers older than the stale age and nothing else:
// a younger one may be another computer's file of this moment. Their age
// is judged by the folder's clock (played by setting the probe's time as
// it is made), as the lock judges a lock's.
TEST_F(LeftoversTest, OnlyLeftoversOlderThanTheStaleAgeByTheFoldersClockAreRemoved)
{
    struct Case {
        const char* what;
        qint64 age;          // seconds before now by this computer's clock
        qint64 folderAhead;  // seconds the folder's clock runs ahead of it
        bool removed;
    };
    const Case cases[] = {
        {"ten minutes old, the clocks agreeing", 600, 0, true},
        {"a little under the stale age", 110, 0, false},
        {"ten minutes old here, one on a folder nine behind", 600, -540, false},
        {"five minutes ahead here, three old on a folder eight ahead", -300, 480, true},
    };
    const QStringList leftovers = {"Bets Race1.qvnew-a1B2c3", "Qlock.1f2e-4242-3.probe", "Qlock.key.9-17-1.gone"};
    const QStringList others = {"Bets Race1", "Qlock", "Qlock.key", "notes.probe", "Init.qvnew-a1B"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        for (const QString& name : leftovers + others) writeAged(name, c.age);
        // A folder named as a leftover is no file of the program.
        ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("Old.qvnew-abcdef")));
        qv::test::setFileTime(folder() + QStringLiteral("/Old.qvnew-abcdef"),
                              QDateTime::currentMSecsSinceEpoch() - 600000);
        int probes = 0;
        LockFile::Steps steps;
        steps.probed = [&](const QString& probe) {
            ++probes;
            qv::test::setFileTime(probe, QDateTime::currentMSecsSinceEpoch() + c.folderAhead * 1000);
        };
        LockFile::setSteps(steps);

        const LeftoverSweep sweep = removeLeftovers(Lock, StaleMs);

        EXPECT_FALSE(sweep.failure.has_value());
        EXPECT_EQ(probes, 1);
        EXPECT_EQ(sweep.removed.join(u", ").toStdString(), c.removed ? leftovers.join(u", ").toStdString() : "");
        const std::string kept = "Bets Race1, Init.qvnew-a1B, notes.probe, Old.qvnew-abcdef, Qlock, Qlock.key";
        EXPECT_EQ(entries(), c.removed ? kept
                                       : "Bets Race1, Bets Race1.qvnew-a1B2c3, Init.qvnew-a1B, notes.probe, "
                                         "Old.qvnew-abcdef, Qlock, Qlock.1f2e-4242-3.probe, Qlock.key, "
                                         "Qlock.key.9-17-1.gone");
    }

    // A folder without leftovers is only listed: no probe is made there.
    int probes = 0;
    LockFile::Steps steps;
    steps.probed = [&](const QString&) { ++probes; };
    LockFile::setSteps(steps);
    EXPECT_FALSE(removeLeftovers(Lock, StaleMs).failure.has_value());
    EXPECT_EQ(probes, 0);
}

// A leftover that cannot be removed stays, the sweep says why, and the
// other leftovers go all the same. A missing folder is the sweep's failure.
TEST_F(LeftoversTest, ALeftoverThatCannotBeRemovedStaysAndTheOthersGo)
{
    writeAged(QStringLiteral("Bets Race1.qvnew-a1B2c3"), 600);
    writeAged(QStringLiteral("Init.qvnew-ZZZZZZ"), 600);
    writeAged(QStringLiteral("Qlock.1f2e-4242-3.probe"), 600);
    LeftoverSweep sweep;
    {
        FileFaultPlan plan;
        // A replace's new file takes part as the file it stands for.
        plan.failPathAfter(QStringLiteral("C:\\Q\\Bets Race1"), 0);
        sweep = removeLeftovers(Lock, StaleMs);
    }

    ASSERT_TRUE(sweep.failure.has_value());
    EXPECT_EQ(sweep.failure->number(), err::PermissionDenied);
    EXPECT_EQ(sweep.removed.join(u", ").toStdString(), "Init.qvnew-ZZZZZZ, Qlock.1f2e-4242-3.probe");
    EXPECT_EQ(entries(), "Bets Race1.qvnew-a1B2c3");

    EXPECT_EQ(removeLeftovers(QStringLiteral("C:\\Missing\\Qlock"), StaleMs).failure->number(), err::PathNotFound);
}

// No list of files shows a leftover, whatever its age: a file being written
// this moment is no file to pick, and neither is one a crash left.
TEST_F(LeftoversTest, NoListOfFilesShowsALeftover)
{
    writeAged(QStringLiteral("names.csv"), 0);
    writeAged(QStringLiteral("names.csv.qvnew-a1B2c3"), 0);
    writeAged(QStringLiteral("Init.qvnew-ZZZZZZ"), 600);
    writeAged(QStringLiteral("Qlock.1f2e-4242-3.probe"), 600);

    EXPECT_EQ(Files::files(QStringLiteral("C:\\Q")), QStringList{QStringLiteral("names.csv")});
    EXPECT_EQ(Files::findFileName(QStringLiteral("C:\\Q"), QStringLiteral("INIT.QVNEW-ZZZZZZ")), QString());
}

}  // namespace
