/*
 * Mounts a tmpfs of a fixed number of pages over a test folder, inside a mount namespace private
 * to the process, after copying the folder's tree onto it; it then controls how much room is left.
 * The namespace is entered once by ownMountNamespace, and every SmallDisk reuses that result, so a
 * refusal stops each constructor before it mounts anything. leaveFree sizes a filler file to leave
 * an exact number of free pages, makeRoom deletes it, and setReadOnly remounts. files and
 * temporaryFiles read the tree back without the filler. The destructor closes the bet journals
 * before unmounting, so their open files do not keep the disk busy.
 */
#include "support/small_disk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/bet_journals.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace qv::test {

const QString SmallDisk::FillerName = QStringLiteral(".small-disk-filler");

namespace {

QString systemError(const char* what)
{
    // errno is read when this runs, so it must be called right after the failing call.
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

bool writeWhole(const char* path, const QByteArray& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
    return ::close(fd) == 0 && written;
}

QString enterUserNamespace()
{
    const uid_t uid = ::geteuid();
    // Read before unshare, since in the new user namespace the ids are unmapped until the maps
    // below are written.
    const gid_t gid = ::getegid();
    // Refused in a process that runs threads of its own: the test programs
    // start none.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return systemError("unshare of a user and mount namespace");
    // The user is root in the new namespace, so that it may mount there.
    if (!writeWhole("/proc/self/setgroups", "deny") ||
        !writeWhole("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
        !writeWhole("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
        return systemError("mapping the user into the user namespace");
    return QString();
}

// Enters a mount namespace of the process's own, once: empty when it is
// entered, otherwise why not.
const QString& ownMountNamespace()
{
    // A static local: only the first call tries to enter the namespace, and every later call gets
    // the same result, including a refusal.
    static const QString refusal = [] {
        QString why;
        // Root can unshare a mount namespace directly; anyone else first needs a user namespace to
        // gain the right to mount.
        if (::geteuid() == 0) {
            if (::unshare(CLONE_NEWNS) != 0) why = systemError("unshare of a mount namespace");
        } else {
            why = enterUserNamespace();
        }
        if (!why.isEmpty()) return why;
        // Nothing mounted here reaches the namespace the program started in.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return systemError("making the mounts private");
        return QString();
    }();
    return refusal;
}

struct Entry {
    QString relative;
    bool folder = false;
    QByteArray bytes;
};

// Every folder and file below a folder but the filler, parents before
// their contents.
std::vector<Entry> treeBelow(const QString& folder)
{
    std::vector<Entry> entries;
    // Hidden and system entries are included so nothing the fixture wrote is missed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        // The filler is skipped by name at any depth, not only at the top.
        if (info.fileName() == SmallDisk::FillerName) continue;
        Entry e{base.relativeFilePath(info.filePath()), info.isDir(), {}};
        if (!e.folder) {
            QFile f(info.filePath());
            // A file that cannot be opened is still listed, with empty bytes.
            if (f.open(QIODevice::ReadOnly)) e.bytes = f.readAll();
        }
        entries.push_back(e);
    }
    // A stable sort on the number of slashes puts a before a/b before a/b/c and keeps the
    // iterator's order within each depth, so the copy makes folders before the files inside them.
    std::stable_sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.relative.count(u'/') < b.relative.count(u'/'); });
    return entries;
}

}  // namespace

qint64 SmallDisk::pageSize()
{
    static const qint64 size = ::sysconf(_SC_PAGESIZE);
    return size;
}

qint64 SmallDisk::pagesOf(qint64 bytes)
{
    // Rounds up to whole pages: with 4096-byte pages, 0 bytes take 0 pages, 1 byte takes 1 and
    // 4097 bytes take 2.
    return (bytes + pageSize() - 1) / pageSize();
}

SmallDisk::SmallDisk(const QString& hostFolder, int pages) : folder_(QDir::cleanPath(hostFolder))
{
    // Every disk asks, but only the first call enters the namespace.
    refusal_ = ownMountNamespace();
    if (!refusal_.isEmpty()) return;
    if (!QDir().mkpath(folder_)) {
        refusal_ = QStringLiteral("no folder ") + folder_;
        return;
    }
    // Read before mounting, because the tmpfs hides whatever lay below the folder.
    const std::vector<Entry> kept = treeBelow(folder_);
    // The size is pages times page size; 64 pages of 4096 bytes gives size=262144.
    const QByteArray options = "size=" + QByteArray::number(pages * pageSize()) + ",mode=0777";
    if (::mount("qvsmalldisk", QFile::encodeName(folder_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        refusal_ = systemError("mount of a tmpfs");
        return;
    }
    // Set as soon as the mount succeeds, so the destructor unmounts whatever the copy below does.
    mounted_ = true;
    for (const Entry& e : kept) {
        const QString path = folder_ + u'/' + e.relative;
        if (e.folder) {
            EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
            continue;
        }
        QFile f(path);
        // Copy failures are EXPECTs: the test is marked failed but goes on with the disk mounted.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(e.bytes) == e.bytes.size()) << path.toStdString();
    }
}

SmallDisk::~SmallDisk()
{
    if (!mounted_) return;
    closeBetJournals();
    const QByteArray path = QFile::encodeName(folder_);
    // A descriptor still open on the disk keeps it busy: it is then taken
    // off the folder at once and goes when the last descriptor does.
    if (::umount2(path.constData(), 0) != 0 && ::umount2(path.constData(), MNT_DETACH) != 0)
        ADD_FAILURE() << "the small disk stays mounted on " << folder_.toStdString() << ": " << std::strerror(errno);
}

QString SmallDisk::filler() const
{
    return folder_ + u'/' + FillerName;
}

qint64 SmallDisk::freePages() const
{
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(folder_).constData(), &s) != 0) {
        ADD_FAILURE() << "statvfs of " << folder_.toStdString() << ": " << std::strerror(errno);
        return -1;
    }
    // f_bavail counts blocks of f_frsize bytes, which are divided down to whole pages; a statvfs
    // failure gives -1.
    return static_cast<qint64>(s.f_bavail) * static_cast<qint64>(s.f_frsize) / pageSize();
}

void SmallDisk::leaveFree(qint64 pages)
{
    ASSERT_TRUE(mounted_);
    const QByteArray name = QFile::encodeName(filler());
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << "filler: " << std::strerror(errno);
    // The filler's room is given or taken back in whole pages; a file
    // changed meanwhile by the system's own bookkeeping is met by another
    // round.
    for (int round = 0; round < 4 && freePages() != pages; ++round) {
        struct stat st {};
        ASSERT_EQ(::fstat(fd, &st), 0);
        // The current length rounded up to pages, plus the surplus of free pages. With a 3-page
        // filler, 10 pages free and 4 asked for, it grows to 9 pages; with 2 free, it shrinks to
        // 1. A negative length means the other files already use too much.
        const qint64 length = pagesOf(st.st_size) * pageSize() + (freePages() - pages) * pageSize();
        ASSERT_GE(length, 0) << "the files on the disk leave fewer than " << pages << " pages free";
        if (length > st.st_size) {
            int error;
            do {
                // posix_fallocate reserves the pages for real, so tmpfs counts them as used; it
                // returns its error instead of setting errno, and EINTR is retried.
                error = ::posix_fallocate(fd, 0, length);
            } while (error == EINTR);
            ASSERT_EQ(error, 0) << "filling the disk: " << std::strerror(error);
        } else {
            // Truncating gives back the pages past the new length.
            ASSERT_EQ(::ftruncate(fd, length), 0) << "freeing part of the disk: " << std::strerror(errno);
        }
    }
    ::close(fd);
    // Checked once more, since the loop stops after four rounds whether it reached the target or
    // not.
    ASSERT_EQ(freePages(), pages) << "the filler does not leave the pages asked for";
}

void SmallDisk::makeRoom()
{
    ASSERT_TRUE(mounted_);
    // Removing the filler only when it exists lets makeRoom run before leaveFree, or twice.
    if (QFileInfo::exists(filler())) {
        ASSERT_TRUE(QFile::remove(filler()));
    }
}

void SmallDisk::setReadOnly(bool readOnly)
{
    ASSERT_TRUE(mounted_);
    // MS_BIND with MS_REMOUNT changes only this mount's flags, and NOSUID and NODEV are given
    // again because a remount sets exactly the flags passed.
    const unsigned long flags = MS_REMOUNT | MS_BIND | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(folder_).constData(), nullptr, flags, nullptr), 0)
        << "remount " << (readOnly ? "read-only" : "writable") << ": " << std::strerror(errno);
}

std::map<QString, QByteArray> SmallDisk::files() const
{
    std::map<QString, QByteArray> out;
    for (const Entry& e : treeBelow(folder_)) {
        // Folders are left out; the keys are paths relative to the folder, separated by '/'.
        if (!e.folder) out[e.relative] = e.bytes;
    }
    return out;
}

QStringList SmallDisk::temporaryFiles() const
{
    QStringList out;
    for (const Entry& e : treeBelow(folder_)) {
        // A file counts when targetOfTemporary finds a target for its file name alone, at whatever
        // depth it lies.
        if (!platform::Files::targetOfTemporary(QFileInfo(e.relative).fileName()).isEmpty()) out << e.relative;
    }
    return out;
}

}  // namespace qv::test
