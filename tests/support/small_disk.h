#pragma once
// A real, small file system for the tests of a full disk: a tmpfs of a few
// pages mounted over the test's drives (or one drive's folder), and a
// filler file that leaves an exact number of pages free. The program's own
// code then meets the system's real answers: a write that stops part-way, a
// full disk at the sync, a read-only file system.
//
// The mount is made in a mount namespace of the test process's own, entered
// on first use (as root a new mount namespace; otherwise a user namespace
// with one, where the user is root): it never shows outside the test
// program and goes away with the program whatever happens. It is unmounted
// at the end of each test all the same. Where neither namespace can be had,
// refusal() says why and the test skips.
//
// tmpfs counts its room in whole pages: each file with data takes at least
// one page, and an empty file none. "A few bytes free" is therefore one
// page, too small for a file of more than a page.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace qv::test {

class SmallDisk {
public:
    // The unit of a tmpfs's room, in bytes.
    static qint64 pageSize();
    // Pages that these bytes take as a file's contents.
    static qint64 pagesOf(qint64 bytes);

    // Mounts a tmpfs of this many pages over a host folder; the files and
    // folders it held are copied onto the new file system first.
    SmallDisk(const QString& hostFolder, int pages);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty once mounted; otherwise why no small file system can be had.
    const QString& refusal() const { return refusal_; }
    bool mounted() const { return mounted_; }
    const QString& folder() const { return folder_; }

    qint64 freePages() const;
    // Grows or shrinks the filler so that exactly this many pages are free
    // (0: the disk is full); fails the test when it cannot.
    void leaveFree(qint64 pages);
    // Removes the filler: the whole disk is free but for the files on it.
    void makeRoom();
    // Makes the file system read-only, or writable again.
    void setReadOnly(bool readOnly);

    // Every file on the disk but the filler: path below the folder ("/"
    // separated) to contents.
    std::map<QString, QByteArray> files() const;
    // Temporary files of whole-file replaces left anywhere on the disk.
    QStringList temporaryFiles() const;

    // The name of the filler file at the folder's top.
    static const QString FillerName;

private:
    QString filler() const;

    QString folder_;
    QString refusal_;
    bool mounted_ = false;
};

// The drives and shares of a drive fixture (DriveFixture or one derived
// from it) on a small disk of their own, with the files the fixture's SetUp
// wrote there.
template <class Base, int Pages = 64>
class OnSmallDisk : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure() || this->IsSkipped()) return;
        disk_ = std::make_unique<SmallDisk>(this->root(), Pages);
        if (!disk_->mounted()) GTEST_SKIP() << "no small file system here: " << disk_->refusal().toStdString();
    }
    void TearDown() override
    {
        disk_.reset();
        Base::TearDown();
    }

    SmallDisk& disk() { return *disk_; }

private:
    std::unique_ptr<SmallDisk> disk_;
};

}  // namespace qv::test
