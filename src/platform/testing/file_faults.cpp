/*
 * Stands in for the C library's open, write, sync, close, ftruncate, rename and unlink in test
 * programs, calling through to the real functions found with dlsym. A host path under the test
 * share or drive root is mapped to a drive path, and the installed FileFaultPlan decides whether
 * that step fails and with which errno. Plans nest: the newest one is current until it is
 * destroyed. Descriptors opened for writing, and folders opened as folders, are kept in a table by
 * number, so later writes, syncs, cut-backs and closes know their drive path; a recording plan is
 * also handed each call that succeeded. A recursive mutex guards the plan and the table.
 */
#include "platform/testing/file_faults.h"

#include "platform/errors.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <unistd.h>

namespace qv::platform {

namespace {

// The current plan, nullptr when none; each plan keeps the one before it, so destroying it brings
// that one back.
FileFaultPlan* g_plan = nullptr;
// A file name prefix whose files get no drive path, so no plan counts or fails them; empty leaves
// nothing out.
QString g_leftOut;
// Guards the plan and the table of descriptors below: Qt may write from
// threads of its own.
std::recursive_mutex g_mutex;

// Every descriptor open for writing on a test drive or share, and every
// folder of one opened as a folder (to be synced), indexed by descriptor:
// its drive path ("" when it is none), whether it wrote, and whether it is a
// folder.
struct TrackedFd {
    QString path;
    bool wrote = false;
    bool folder = false;
    QString host;  // its host path, for a recording plan
};
// Descriptors at or above this number bypass the table and go straight to the real calls.
constexpr int TrackedFds = 4096;
std::array<TrackedFd, TrackedFds>& tracked()
{
    static std::array<TrackedFd, TrackedFds> table;
    return table;
}

// The root is cleaned and given a trailing slash first, so root "/t/share/" and a path
// "/t/share/srv/x" give "srv/x", while "/t/shared/x" gives empty; an empty root never matches.
QString belowRoot(const QString& hostPath, const QString& root)
{
    if (root.isEmpty()) return QString();
    const QString clean = QDir::cleanPath(root) + u'/';
    return hostPath.startsWith(clean) ? hostPath.mid(clean.size()) : QString();
}

}  // namespace

// The share root is tried before the drive root. Under the drive root the first folder must be a
// single letter: with root "/t/drives", "/t/drives/c/a/b.txt" gives "c:\a\b.txt", "/t/drives/c"
// gives "c:\", and "/t/drives/cc/x" gives empty. Under the share root "/t/share", "/t/share/srv/x"
// gives "\\srv\x".
QString faultDrivePath(const QString& hostPath)
{
    const QString clean = QDir::cleanPath(hostPath);
    QString path;
    QString rest = belowRoot(clean, Drives::shareRoot());
    if (!rest.isEmpty()) {
        path = QStringLiteral("\\\\") + rest.replace(u'/', u'\\');
    } else {
        rest = belowRoot(clean, Drives::root());
        if (rest.size() == 1 || (rest.size() > 1 && rest[1] == u'/'))
            path = rest.left(1) + QStringLiteral(":\\") + rest.mid(2).replace(u'/', u'\\');
    }
    if (path.isEmpty()) return path;
    const qsizetype cut = path.lastIndexOf(u'\\') + 1;
    // A temporary file takes the name of the file it stands for, so a plan that names a file also
    // sees the steps on its temporary; the left-out prefix is then checked against that name.
    const QString target = Files::targetOfTemporary(path.mid(cut));
    const QString name = target.isEmpty() ? path.mid(cut) : target;
    if (!g_leftOut.isEmpty() && name.startsWith(g_leftOut)) return QString();
    return path.left(cut) + name;
}

void leaveOutOfFileFaults(const QString& fileNamePrefix)
{
    std::lock_guard lock(g_mutex);
    g_leftOut = fileNamePrefix;
}

FileFaultPlan::FileFaultPlan()
{
    std::lock_guard lock(g_mutex);
    previous_ = g_plan;
    g_plan = this;
}

FileFaultPlan::~FileFaultPlan()
{
    std::lock_guard lock(g_mutex);
    g_plan = previous_;
}

// Counts from now: the target is the steps already seen plus n, so n = 1 fails the very next step
// and an n of zero or less never fires. The kind filter is cleared, the one-time failure is armed
// again and any cut-back failure is dropped.
void FileFaultPlan::failStep(int n, int error)
{
    kind_.reset();
    target_ = steps_ + n;
    error_ = error;
    failed_ = false;
    cutBackError_.reset();
}

// As above, but only steps of `kind` are counted; asking for a folder sync also makes folder syncs
// count at all, which planned() otherwise skips.
void FileFaultPlan::failStep(FileStep kind, int n, int error)
{
    if (kind == FileStep::FolderSync) folderSyncs_ = true;
    kind_ = kind;
    target_ = stepsOfKind_[static_cast<int>(kind)] + n;
    error_ = error;
    failed_ = false;
    cutBackError_.reset();
}

// failStep clears this, so it must come after the failStep it belongs to; it fires on the first
// cut-back after any failure of the numbered or path plan.
void FileFaultPlan::alsoFailCutBack(int error)
{
    cutBackError_ = error;
    cutBackFailed_ = false;
}

QString FileFaultPlan::stepName(FileStep step)
{
    switch (step) {
    case FileStep::Open: return QStringLiteral("Open");
    case FileStep::Write: return QStringLiteral("Write");
    case FileStep::Sync: return QStringLiteral("Sync");
    case FileStep::Close: return QStringLiteral("Close");
    case FileStep::Rename: return QStringLiteral("Rename");
    case FileStep::Delete: return QStringLiteral("Delete");
    case FileStep::CutBack: return QStringLiteral("CutBack");
    case FileStep::FolderSync: return QStringLiteral("FolderSync");
    }
    return QString();
}

// The errno a step fails with when its plan gives 0: a full disk for a write, denied access for an
// open, rename or delete, an I/O error for the rest.
int FileFaultPlan::usualErrno(FileStep step)
{
    switch (step) {
    case FileStep::Write: return ENOSPC;
    case FileStep::Sync:
    case FileStep::Close:
    case FileStep::CutBack:
    case FileStep::FolderSync: return EIO;
    case FileStep::Open:
    case FileStep::Rename:
    case FileStep::Delete: return EACCES;
    }
    return EIO;
}

int FileFaultPlan::usualError(FileStep step)
{
    switch (usualErrno(step)) {
    case ENOSPC: return err::DiskFull;
    case EACCES: return err::PermissionDenied;
    default: return err::DeviceIOError;
    }
}

// With passing = 2, the first two steps on drivePath pass and every later one fails; a second call
// for the same path replaces the plan and restarts its count.
void FileFaultPlan::failPathAfter(const QString& drivePath, int passing, int error)
{
    pathPlans_[drivePath] = PathPlan{passing, error, 0};
}

// Refusals are appended; a step takes the first one listed that matches and still has times left,
// and stops after `times` refusals.
void FileFaultPlan::failPathSteps(const QString& drivePath, FileStep kind, int times, int error)
{
    if (kind == FileStep::FolderSync) folderSyncs_ = true;
    refusals_.append(RefusalPlan{drivePath, kind, times, error});
}

// Every step is counted and logged first, so a refused step still moves the numbered target on.
// Then the order is fixed: refusals, the path plan, the numbered step, and last a cut-back after a
// failure. With failStep(3) alone, steps 1 and 2 return 0, step 3 returns its error and later
// steps return 0, apart from one cut-back if armed. A failing path plan sets failed_, so a
// numbered target not yet reached then never fires.
int FileFaultPlan::failure(FileStep step, const QString& drivePath)
{
    ++steps_;
    const int ofKind = ++stepsOfKind_[static_cast<int>(step)];
    log_.append(stepName(step) + u' ' + drivePath);
    for (RefusalPlan& refusal : refusals_) {
        if (refusal.times > 0 && refusal.kind == step && refusal.path == drivePath) {
            --refusal.times;
            return refusal.error != 0 ? refusal.error : usualErrno(step);
        }
    }
    if (const auto it = pathPlans_.find(drivePath); it != pathPlans_.end() && ++it->seen > it->passing) {
        failed_ = true;
        return it->error != 0 ? it->error : usualErrno(step);
    }
    const int count = kind_ ? (*kind_ == step ? ofKind : 0) : steps_;
    if (target_ > 0 && count == target_ && !failed_) {
        failed_ = true;
        return error_ != 0 ? error_ : usualErrno(step);
    }
    if (failed_ && cutBackError_ && !cutBackFailed_ && step == FileStep::CutBack) {
        cutBackFailed_ = true;
        return *cutBackError_ != 0 ? *cutBackError_ : usualErrno(step);
    }
    return 0;
}

// Empty: referencing it makes the linker keep this object file, wrappers included, when it comes
// from a static library.
void linkFileFaultWrappers() {}

namespace {

template <typename F>
F realCall(const char* name)
{
    // RTLD_NEXT finds the definition after this one, the C library's own, so a wrapper never calls
    // itself.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// The errno the installed plan fails this step with, 0 for none.
int planned(FileStep step, const QString& drivePath)
{
    // Paths outside the test drives and share never fail; folder syncs reach the plan only when it
    // asked for them, so plans that ignore them number their steps the same whether or not folders
    // are synced.
    if (g_plan == nullptr || drivePath.isEmpty()) return 0;
    if (step == FileStep::FolderSync && !g_plan->countsFolderSyncs()) return 0;
    return g_plan->failure(step, drivePath);
}

QString trackedPath(int fd)
{
    return fd >= 0 && fd < TrackedFds ? tracked()[fd].path : QString();
}

QString trackedHost(int fd)
{
    return fd >= 0 && fd < TrackedFds ? tracked()[fd].host : QString();
}

QString hostOf(const char* path)
{
    return QDir::cleanPath(QFile::decodeName(path));
}

RecordedCall callOf(FileStep step, const QString& path)
{
    RecordedCall call;
    call.step = step;
    call.path = path;
    return call;
}

// Hands a call on a test file to a recording plan.
void recordCall(const QString& drivePath, RecordedCall call)
{
    if (g_plan == nullptr || !g_plan->recording() || drivePath.isEmpty()) return;
    g_plan->record(std::move(call));
}

QString pathOf(const char* path)
{
    if (path == nullptr || path[0] != '/') return QString();  // the file layer passes absolute paths
    return faultDrivePath(QFile::decodeName(path));
}

bool opensForWriting(int flags)
{
    // O_RDONLY with O_CREAT or O_TRUNC counts as writing too.
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
}

bool takesMode(int flags)
{
    // Only these opens pass a mode; reading one otherwise would read an argument never passed.
    // O_TMPFILE holds the O_DIRECTORY bit, so all its bits are compared.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

using OpenFn = int (*)(const char*, int, ...);
using OpenAtFn = int (*)(int, const char*, int, ...);

// An open that makes a file (or empties one) is a step of a file change;
// opening an existing file to append to it changes nothing yet.
bool makesFile(const char* path, int flags)
{
    // With O_CREAT alone, the file makes a step only when it is not there yet; this must run
    // before the open, after which it always exists.
    if ((flags & (O_EXCL | O_TRUNC)) != 0) return true;
    static const auto realAccess = realCall<int (*)(const char*, int)>("access");
    return (flags & O_CREAT) != 0 && path != nullptr && realAccess(path, F_OK) != 0;
}

// Counts an open that succeeded, for a plan that is installed.
int noteOpen(const char* path, int fd)
{
    if (fd < 0) return fd;
    // errno is kept across the plan call, so the caller sees what the open left.
    const int error = errno;
    std::lock_guard lock(g_mutex);
    if (g_plan != nullptr) {
        if (const QString drivePath = pathOf(path); !drivePath.isEmpty()) g_plan->opened(drivePath);
    }
    errno = error;
    return fd;
}

int trackedOpen(const char* path, int flags, mode_t mode, const std::function<int()>& call)
{
    // A read-only open of a file is only counted; a folder opened read-only is tracked as a folder
    // to catch its sync. An open that only appends to an existing file is never failed here.
    if (!opensForWriting(flags)) {
        if ((flags & O_DIRECTORY) == 0) return noteOpen(path, call());
        // A folder opened by its path: its sync is the step that makes a
        // rename in it durable.
        std::lock_guard lock(g_mutex);
        const int fd = call();
        if (fd >= 0 && fd < TrackedFds) tracked()[fd] = {pathOf(path), false, true, path ? hostOf(path) : QString()};
        return fd;
    }
    std::lock_guard lock(g_mutex);
    const QString drivePath = pathOf(path);
    const bool makes = makesFile(path, flags);
    if (const int error = makes ? planned(FileStep::Open, drivePath) : 0) {
        errno = error;
        return -1;
    }
    (void)mode;
    const int fd = noteOpen(path, call());
    const QString host = path ? hostOf(path) : QString();
    // A reused descriptor number overwrites the old entry.
    if (fd >= 0 && fd < TrackedFds) tracked()[fd] = {drivePath, false, false, host};
    if (fd >= 0) {
        RecordedCall made = callOf(FileStep::Open, host);
        made.fd = fd;
        made.makes = makes;
        made.empties = (flags & O_TRUNC) != 0;
        recordCall(drivePath, made);
    }
    return fd;
}

bool trackedFolder(int fd)
{
    return fd >= 0 && fd < TrackedFds && tracked()[fd].folder;
}

int trackedSync(int fd, int (*real)(int))
{
    std::lock_guard lock(g_mutex);
    const FileStep step = trackedFolder(fd) ? FileStep::FolderSync : FileStep::Sync;
    // An untracked descriptor has no drive path, so planned() lets its sync through.
    if (const int error = planned(step, trackedPath(fd))) {
        errno = error;
        return -1;
    }
    const int result = real(fd);
    if (result == 0) {
        RecordedCall synced = callOf(step, trackedHost(fd));
        synced.fd = fd;
        recordCall(trackedPath(fd), synced);
    }
    return result;
}

// ftruncate in both its widths: the cut-back of a failed write.
template <class Length>
int trackedCutBack(int fd, Length length, int (*real)(int, Length))
{
    std::lock_guard lock(g_mutex);
    // Only a tracked descriptor can be failed here, since the drive path comes from the table.
    if (const int error = planned(FileStep::CutBack, trackedPath(fd))) {
        errno = error;
        return -1;
    }
    const int result = real(fd, length);
    if (result == 0) {
        RecordedCall cut = callOf(FileStep::CutBack, trackedHost(fd));
        cut.fd = fd;
        cut.offset = static_cast<qint64>(length);
        recordCall(trackedPath(fd), cut);
    }
    return result;
}

}  // namespace

}  // namespace qv::platform

using qv::platform::FileStep;

extern "C" {

// The mode argument of an open that takes one.
#define QV_MODE_OF(flags, mode)                   \
    mode_t mode = 0;                              \
    if (qv::platform::takesMode(flags)) {         \
        va_list args;                             \
        va_start(args, flags);                    \
        mode = va_arg(args, mode_t);              \
        va_end(args);                             \
    }

int open(const char* path, int flags, ...)
{
    QV_MODE_OF(flags, mode);
    static const auto real = qv::platform::realCall<qv::platform::OpenFn>("open");
    // open64 below differs only in the real function it calls; mode is 0 for flags that take none.
    return qv::platform::trackedOpen(path, flags, mode, [&] { return real(path, flags, mode); });
}

int open64(const char* path, int flags, ...)
{
    QV_MODE_OF(flags, mode);
    static const auto real = qv::platform::realCall<qv::platform::OpenFn>("open64");
    return qv::platform::trackedOpen(path, flags, mode, [&] { return real(path, flags, mode); });
}

// Relative to a folder descriptor, only paths relative to the working folder
// are tracked (the file layer opens absolute paths).
int openat(int dirfd, const char* path, int flags, ...)
{
    QV_MODE_OF(flags, mode);
    static const auto real = qv::platform::realCall<qv::platform::OpenAtFn>("openat");
    // With another folder descriptor the path is passed on as null: no drive path, so the open is
    // never failed or recorded, though its number is still entered in the table with an empty
    // path.
    return qv::platform::trackedOpen(dirfd == AT_FDCWD ? path : nullptr, flags, mode,
                                     [&] { return real(dirfd, path, flags, mode); });
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    QV_MODE_OF(flags, mode);
    static const auto real = qv::platform::realCall<qv::platform::OpenAtFn>("openat64");
    return qv::platform::trackedOpen(dirfd == AT_FDCWD ? path : nullptr, flags, mode,
                                     [&] { return real(dirfd, path, flags, mode); });
}

ssize_t write(int fd, const void* buffer, size_t size)
{
    using namespace qv::platform;
    static const auto real = realCall<ssize_t (*)(int, const void*, size_t)>("write");
    // Descriptors beyond the table go straight through, without the lock.
    if (fd < 0 || fd >= TrackedFds) return real(fd, buffer, size);
    std::lock_guard lock(g_mutex);
    // A refused write is marked too, so the close of that descriptor can then fail as well.
    if (!trackedPath(fd).isEmpty()) tracked()[fd].wrote = true;
    if (const int error = planned(FileStep::Write, trackedPath(fd))) {
        // A full disk takes part of the bytes before it refuses the rest.
        if (size > 1) real(fd, buffer, size / 2);
        errno = error;
        return -1;
    }
    const ssize_t written = real(fd, buffer, size);
    if (written > 0 && !trackedPath(fd).isEmpty()) {
        RecordedCall wrote = callOf(FileStep::Write, trackedHost(fd));
        wrote.fd = fd;
        // lseek reports the position after the write, so the bytes written are subtracted: a
        // position of 150 after 50 bytes gives an offset of 100.
        wrote.offset = static_cast<qint64>(::lseek(fd, 0, SEEK_CUR)) - written;
        wrote.bytes = QByteArray(static_cast<const char*>(buffer), static_cast<qsizetype>(written));
        recordCall(trackedPath(fd), wrote);
    }
    return written;
}

int fsync(int fd)
{
    static const auto real = qv::platform::realCall<int (*)(int)>("fsync");
    return qv::platform::trackedSync(fd, real);
}

int fdatasync(int fd)
{
    static const auto real = qv::platform::realCall<int (*)(int)>("fdatasync");
    return qv::platform::trackedSync(fd, real);
}

int close(int fd)
{
    using namespace qv::platform;
    static const auto real = realCall<int (*)(int)>("close");
    if (fd < 0 || fd >= TrackedFds) return real(fd);
    std::lock_guard lock(g_mutex);
    // The entry is copied and cleared before the real close, so the slot is already empty when the
    // number comes free; a folder never wrote, so its close is never failed.
    const TrackedFd entry = tracked()[fd];
    if (entry.path.isEmpty()) return real(fd);
    tracked()[fd] = {};
    // Closing a descriptor that wrote nothing has nothing to fail on.
    const int error = entry.wrote ? planned(FileStep::Close, entry.path) : 0;
    // The descriptor is gone whether or not the close succeeds.
    const int result = real(fd);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return result;
}

int ftruncate(int fd, off_t length)
{
    static const auto real = qv::platform::realCall<int (*)(int, off_t)>("ftruncate");
    return qv::platform::trackedCutBack(fd, length, real);
}

int ftruncate64(int fd, off64_t length)
{
    static const auto real = qv::platform::realCall<int (*)(int, off64_t)>("ftruncate64");
    return qv::platform::trackedCutBack(fd, length, real);
}

int rename(const char* from, const char* to)
{
    using namespace qv::platform;
    static const auto real = realCall<int (*)(const char*, const char*)>("rename");
    std::lock_guard lock(g_mutex);
    // Failed by the source's drive path but recorded under the destination's; a null path maps to
    // no drive path and is never failed.
    if (const int error = planned(FileStep::Rename, pathOf(from))) {
        errno = error;
        return -1;
    }
    const int result = real(from, to);
    if (result == 0 && from != nullptr && to != nullptr) {
        RecordedCall moved = callOf(FileStep::Rename, hostOf(to));
        moved.from = hostOf(from);
        recordCall(pathOf(to), moved);
    }
    return result;
}

int unlink(const char* path)
{
    using namespace qv::platform;
    static const auto real = realCall<int (*)(const char*)>("unlink");
    std::lock_guard lock(g_mutex);
    // A delete is failed before the real unlink runs, so the file stays in place when it is
    // refused.
    if (const int error = planned(FileStep::Delete, pathOf(path))) {
        errno = error;
        return -1;
    }
    const int result = real(path);
    if (result == 0) recordCall(pathOf(path), callOf(FileStep::Delete, hostOf(path)));
    return result;
}

}  // extern "C"
