#pragma once
// A test fixture that gives each test its own drives: drive C: is the folder
// "C" of a temporary root, the data directory C:\Quintavel\ exists, the
// program state starts empty with InitDrive "C:" and DataPath
// "C:\Quintavel\", the network's computers are folders below one share
// root (none offers a share until makeShare), and files run in strict
// mode (deleting or rewriting an open file fails as on the original
// platform). Everything is undone at the end of the test.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace qv::test {

// Runs f and returns the number of the qv::RuntimeError it throws, or 0 when
// it throws none.
int errorOf(const std::function<void()>& f);

class DriveFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Host folder holding one folder per drive letter.
    QString root() const { return root_.path(); }
    // Host path of a drive path ("C:\Quintavel\Init").
    static QString hostPath(const QString& drivePath);

    // Writes exactly these bytes to a file, creating or emptying it.
    static void writeFile(const QString& drivePath, const QByteArray& bytes);
    // The exact bytes of a file; "<missing>" when there is none.
    static QByteArray readFile(const QString& drivePath);
    static bool fileExists(const QString& drivePath);
    // Creates a folder and any missing parents.
    static void makeFolder(const QString& drivePath);
    // Dates a file back to `seconds` ago by this computer's clock: one that
    // a run stopped long ago left, say.
    static void makeOld(const QString& drivePath, qint64 seconds);
    // Lets a computer offer its shared folder "\\NAME\Qshare\".
    void makeShare(const QString& computer);

private:
    QTemporaryDir root_;
};

}  // namespace qv::test
