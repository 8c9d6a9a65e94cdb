/*
 * Gives each test its own drives under a temporary folder and, at the end, checks that the code
 * under test left no file open. SetUp maps drive C: and the network's share root onto folders of
 * that root, puts files in strict mode and resets the program state. TearDown puts each of these
 * global settings back. The helpers turn drive paths into host paths through Drives and then
 * write, read or age the files there.
 */
#include "support/drive_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/bet_journals.h"
#include "common/share_lock.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/lock_file.h"
#include "platform/screen.h"
#include "platform/testing/file_faults.h"
#include "support/file_times.h"


namespace qv::test {

using platform::Drives;
using platform::Files;

int errorOf(const std::function<void()>& f)
{
    // Only a RuntimeError is caught here; any other exception carries on into the test.
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

void DriveFixture::SetUp()
{
    ASSERT_TRUE(root_.isValid());
    ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("C/Quintavel")));
    Drives::setRoot(root_.path());
    ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("net")));
    Drives::setShareRoot(root_.path() + QStringLiteral("/net"));
    Files::setStrict(true);
    platform::leaveOutOfFileFaults(sharelock::FileName);
    resetState();
    state().InitDrive = QStringLiteral("C:");
    state().DataPath = QStringLiteral("C:\\Quintavel\\");
}

void DriveFixture::TearDown()
{
    // Only the bet journals may outlive the step that opened a file.
    closeBetJournals();
    // This runs after the journals are closed, since they are the only files allowed to stay open.
    // Any other file still open fails the test and is named in the message.
    EXPECT_TRUE(Files::openFiles().isEmpty()) << "left open: " << Files::openFiles().join(u", ").toStdString();
    Files::setStrict(false);
    Drives::setRoot(QString());
    Drives::setShareRoot(QString());
    platform::setComputerNameForTests(QString());
    ShareLock::setTimes(0, 0);
    platform::LockFile::setSteps({});
}

void DriveFixture::makeShare(const QString& computer)
{
    ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("net/") + computer + QStringLiteral("/Qshare")));
}

QString DriveFixture::hostPath(const QString& drivePath)
{
    return Drives::hostPath(drivePath);
}

void DriveFixture::writeFile(const QString& drivePath, const QByteArray& bytes)
{
    QFile f(hostPath(drivePath));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << drivePath.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray DriveFixture::readFile(const QString& drivePath)
{
    QFile f(hostPath(drivePath));
    // A missing or unreadable file reads as the literal "<missing>", so it never compares equal to
    // an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return f.readAll();
}

bool DriveFixture::fileExists(const QString& drivePath)
{
    return QFileInfo(hostPath(drivePath)).isFile();
}

void DriveFixture::makeFolder(const QString& drivePath)
{
    ASSERT_TRUE(QDir().mkpath(hostPath(drivePath))) << drivePath.toStdString();
}

void DriveFixture::makeOld(const QString& drivePath, qint64 seconds)
{
    // The age is turned into milliseconds and subtracted from now, so makeOld(path, 3600) dates
    // the file one hour back.
    setFileTime(hostPath(drivePath), QDateTime::currentMSecsSinceEpoch() - seconds * 1000);
}

}  // namespace qv::test
