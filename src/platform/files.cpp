#include "platform/files.h"

#include "platform/busy.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/leftovers.h"
#include "platform/unique_numbers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qv::platform {

namespace {

QString g_root;
QString g_shareRoot;
bool g_strict = false;

}  // namespace

// A file an InputFile or AppendFile holds open. The objects own theirs; the
// registry below lists every one of them, in the order they were opened.
struct HeldFile {
    QString drivePath;
    QString context;        // input only: the file context it was opened under
    QString hostPath;
    // The host path with links resolved, for telling one file under two
    // spellings: worked out at the open in strict mode, else when first
    // asked (Files::isOpen).
    mutable QString canonical;
    int fd = -1;            // append only; input is read whole at open
    bool unsynced = false;  // written to since the open or the last sync
    InputCursor cursor;
};

namespace {

std::vector<const HeldFile*> g_held;

QString canonicalOf(const QString& hostPath)
{
    return QFileInfo(hostPath).canonicalFilePath();
}

const QString& canonicalOfHeld(const HeldFile* file)
{
    if (file->canonical.isEmpty())
        file->canonical = canonicalOf(file->hostPath);
    return file->canonical;
}

void hold(const HeldFile* file)
{
    if (g_strict)
        canonicalOfHeld(file);
    g_held.push_back(file);
}

void unhold(const HeldFile* file)
{
    g_held.erase(std::remove(g_held.begin(), g_held.end(), file), g_held.end());
}

// The failure of a file call, titled with its own context: the one it was
// given, which the file context holds from then on, or for a call given
// none, the text the step before it left there.
RuntimeError callFailure(int number)
{
    return RuntimeError(number, fileContext());
}

[[noreturn]] void fail(int number)
{
    throw callFailure(number);
}

QByteArray nativeName(const QString& hostPath)
{
    return QFile::encodeName(hostPath);
}

// Whether a host path names a folder (links followed), asked of the system
// straight: this is on the way of every file call.
bool isFolder(const QString& hostPath)
{
    struct stat st {};
    return ::stat(nativeName(hostPath).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Folder of a drive letter, or an empty string when the letter is no drive.
QString driveFolder(QChar letter)
{
    if (!isAsciiLetter(letter))
        return {};
    const QChar upper = letter.toUpper();
    const QString root = Drives::root();
    if (root.isEmpty())
        return upper == u'C' ? QDir::homePath() : QString();
    const QString folder = QDir::cleanPath(root + u'/' + upper);
    return isFolder(folder) ? folder : QString();
}

// The folder of a host path. Host paths are made of a drive's folder and
// the steps below it, so the folder is what stands before the last "/".
QString folderOf(const QString& hostPath)
{
    const qsizetype slash = hostPath.lastIndexOf(u'/');
    return slash > 0 ? hostPath.left(slash) : QStringLiteral("/");
}

// A missing file is "not found" only when its folder is there; otherwise the
// path itself is wrong.
int missingError(const QString& hostPath)
{
    return isFolder(folderOf(hostPath)) ? err::FileNotFound : err::PathNotFound;
}

}  // namespace

int hostErrorNumber(int error, const QString& hostPath)
{
    switch (error) {
    case ENOENT: return missingError(hostPath);
    case ENOTDIR: return err::PathNotFound;
    // A folder where a file belongs, or a name longer than the system takes:
    // the path names nothing that can be used.
    case EISDIR:
    case ENAMETOOLONG: return err::PathFileAccessError;
    case EACCES:
    case EPERM:
    case EROFS: return err::PermissionDenied;
    case ENOSPC:
    case EDQUOT: return err::DiskFull;
    default: return err::DeviceIOError;
    }
}

namespace {

int hostError(int error, const QString& hostPath)
{
    return hostErrorNumber(error, hostPath);
}

// Error number of a failed write, sync or close.
int writeError(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return err::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return err::PermissionDenied;
    default: return err::DeviceIOError;
    }
}

// fsync, retried when a signal interrupts it; the errno of a failure.
int syncFd(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// close, checked: the errno of a failure (EINTR counts as one, since the
// descriptor is gone either way and what it wrote is unknown).
int closeFd(int fd)
{
    return ::close(fd) == 0 ? 0 : errno;
}

// True when a file object holds the file open. A file that does not exist
// cannot be held, so an empty canonical path never matches.
bool heldOpen(const QString& hostPath)
{
    const QString canonical = canonicalOf(hostPath);
    if (canonical.isEmpty())
        return false;
    for (const HeldFile* file : g_held) {
        if (canonicalOfHeld(file) == canonical)
            return true;
    }
    return false;
}

void checkNotHeld(const QString& hostPath)
{
    if (g_strict && heldOpen(hostPath))
        fail(err::PermissionDenied);
}

// Writes every byte to the descriptor, retrying short writes: 0, or the
// errno of the failed write.
int writeAllFd(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= n;
    }
    return 0;
}

// ftruncate, retried when a signal interrupts it; the errno of a failure.
int cutFd(int fd, off_t length)
{
    while (::ftruncate(fd, length) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// A failed write whose cut-back failed: the file may keep part of what was
// written, and the failure says so. Its error number is the cut-back's, as
// a failed write's would be (57 Device I/O error for the usual EIO, 70 for
// a file it may no longer change), not the write's 61: what the operator
// must see is a device that could not take the part record out, which
// freeing space would not mend.
RuntimeError partRecordFailure(int error, const QString& drivePath)
{
    return callFailure(writeError(error)).withNote(Files::partRecordNote(drivePath));
}

// The bytes of a file, read whole; nothing when the file is missing from a
// folder that is there (what would fail with 53). Every other failure
// throws: 75 for a folder, 76 for a missing folder.
std::optional<QByteArray> readWholeOrMissing(const QString& hostPath)
{
    const int fd = ::open(nativeName(hostPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = hostError(errno, hostPath);
        if (error == err::FileNotFound)
            return std::nullopt;
        fail(error);
    }
    // Read straight into a buffer of the file's size, one byte more so
    // that the end is seen without a second buffer; a file that grows while
    // it is read gets more room. A folder opens for reading too: the
    // descriptor's own type tells it apart.
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    if (known && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail(err::PathFileAccessError);
    }
    const qsizetype expected = known && st.st_size > 0 ? static_cast<qsizetype>(st.st_size) : 0;
    QByteArray data(expected + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == data.size())
            data.resize(data.size() + std::max<qsizetype>(data.size(), 65536));
        const ssize_t n = ::read(fd, data.data() + size, static_cast<size_t>(data.size() - size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            fail(error == EISDIR ? err::PathFileAccessError : err::DeviceIOError);
        }
        if (n == 0)
            break;
        size += n;
    }
    ::close(fd);
    // A slow read shows the busy cursor over the work that follows it.
    busyTick();
    if (size == 0)
        return QByteArray();
    data.truncate(size);
    return data;
}

// Reads a whole regular file. Directories give 75, missing files 53 or 76.
QByteArray readWhole(const QString& hostPath)
{
    std::optional<QByteArray> data = readWholeOrMissing(hostPath);
    if (!data)
        fail(err::FileNotFound);
    return std::move(*data);
}

// Opens a file for writing; directories give 75, missing folders 76.
int openForWrite(const QString& hostPath, int flags)
{
    if (QFileInfo(hostPath).isDir())
        fail(err::PathFileAccessError);
    int fd;
    do {
        fd = ::open(nativeName(hostPath).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Creating a file in a missing folder is a path error, never "not found".
        fail(errno == ENOENT ? err::PathNotFound : hostError(errno, hostPath));
    }
    return fd;
}

}  // namespace

// ---------------------------------------------------------------- Drives

void Drives::setRoot(const QString& root)
{
    g_root = root;
}

QString Drives::root()
{
    if (!g_root.isEmpty())
        return g_root;
    return qEnvironmentVariable("QUINTAVEL_DRIVES");
}

void Drives::setShareRoot(const QString& root)
{
    g_shareRoot = root;
}

QString Drives::shareRoot()
{
    if (!g_shareRoot.isEmpty())
        return g_shareRoot;
    return qEnvironmentVariable("QUINTAVEL_SHARES");
}

namespace {

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

// Calls f with each step of a path below its root, either separator taken:
// "." dropped, ".." refused.
template <class F>
void forEachStep(QStringView rest, F&& f)
{
    // Each separator is looked for through Qt, not character by character
    // here: this is on the way of every file call.
    qsizetype backslash = rest.indexOf(u'\\');
    qsizetype slash = rest.indexOf(u'/');
    qsizetype start = 0;
    while (start <= rest.size()) {
        if (backslash >= 0 && backslash < start)
            backslash = rest.indexOf(u'\\', start);
        if (slash >= 0 && slash < start)
            slash = rest.indexOf(u'/', start);
        qsizetype end = rest.size();
        if (backslash >= 0) end = backslash;
        if (slash >= 0 && slash < end) end = slash;
        const QStringView step = rest.sliced(start, end - start);
        start = end + 1;
        if (step.isEmpty() || step == u".")
            continue;
        if (step == u"..")
            fail(err::PathNotFound);  // never climb out of a drive or share
        f(step);
    }
}

QStringList pathSteps(QStringView rest)
{
    QStringList steps;
    forEachStep(rest, [&](QStringView step) { steps.append(step.toString()); });
    return steps;
}

// Host path of "\\NAME\Qshare\...".
QString shareHostPath(const QString& path)
{
    QStringList steps = pathSteps(QStringView(path).mid(2));
    if (steps.size() < 2 || !Drives::isComputerName(steps[0]) || steps[1].compare(ShareFolder, Qt::CaseInsensitive) != 0)
        fail(err::BadFileNameOrNumber);
    const QString root = Drives::shareRoot();
    if (root.isEmpty())
        fail(err::BadFileNameOrNumber);
    const QDir rootDir(root);
    QString computer;
    for (const QString& entry : rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.compare(steps[0], Qt::CaseInsensitive) == 0) {
            computer = entry;
            if (entry == steps[0]) break;  // the exact name first
        }
    }
    if (computer.isEmpty())
        fail(err::BadFileNameOrNumber);
    const QString share = QDir::cleanPath(root + u'/' + computer + u'/' + ShareFolder);
    if (!QFileInfo(share).isDir())
        fail(err::BadFileNameOrNumber);
    steps.remove(0, 2);
    return steps.isEmpty() ? share : share + u'/' + steps.join(u'/');
}

}  // namespace

bool Drives::isComputerName(const QString& name)
{
    if (name.isEmpty())
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'-' || c == u'_');
    });
}

bool Drives::isSharePath(const QString& path)
{
    return path.size() > 2 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2]);
}

QString Drives::hostPath(const QString& drivePath)
{
    if (isSharePath(drivePath))
        return shareHostPath(drivePath);
    if (drivePath.size() < 2 || !isAsciiLetter(drivePath[0]) || drivePath[1] != u':')
        fail(err::PathNotFound);

    const QStringView rest = QStringView(drivePath).mid(2);
    forEachStep(rest, [](QStringView) {});  // a ".." fails before the drive is looked at
    QString path = driveFolder(drivePath[0]);
    if (path.isEmpty())
        fail(err::DeviceUnavailable);
    forEachStep(rest, [&](QStringView step) {
        path += u'/';
        path += step;
    });
    return path;
}

bool Drives::isDrive(QChar letter)
{
    return !driveFolder(letter).isEmpty();
}

QStringList Drives::letters()
{
    QStringList out;
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (isDrive(QChar(c))) out.append(QString(QChar(c)));
    }
    return out;
}

// ---------------------------------------------------------------- file objects

namespace {

// Closes a held file's descriptor without a word and takes it off the
// registry.
void releaseHeld(std::unique_ptr<HeldFile>& file)
{
    if (!file)
        return;
    unhold(file.get());
    if (file->fd >= 0)
        ::close(file->fd);
    file.reset();
}

// The path, once the context is the file context: what an open with a
// context opens.
const QString& underContextPath(const QString& drivePath, const QString& context)
{
    setFileContext(context);
    return drivePath;
}

HeldFile& openFile(const std::unique_ptr<HeldFile>& file)
{
    if (!file)
        fail(err::BadFileNameOrNumber);
    return *file;
}

}  // namespace

InputFile::InputFile(const QString& drivePath, const QString& hostPath, QByteArray data)
{
    auto file = std::make_unique<HeldFile>();
    file->cursor.data = std::move(data);
    file->drivePath = drivePath;
    file->context = fileContext();
    file->hostPath = hostPath;
    hold(file.get());
    file_ = std::move(file);
}

InputFile::InputFile(const QString& drivePath)
{
    const QString host = Drives::hostPath(drivePath);
    *this = InputFile(drivePath, host, readWhole(host));
}

InputFile::InputFile(const QString& drivePath, const QString& context)
    : InputFile(underContextPath(drivePath, context))
{
}

std::optional<InputFile> InputFile::openIfPresent(const QString& drivePath)
{
    const QString host = Drives::hostPath(drivePath);
    std::optional<QByteArray> data = readWholeOrMissing(host);
    if (!data)
        return std::nullopt;
    return InputFile(drivePath, host, std::move(*data));
}

std::optional<InputFile> InputFile::openIfPresent(const QString& drivePath, const QString& context)
{
    return openIfPresent(underContextPath(drivePath, context));
}

InputFile::~InputFile()
{
    releaseHeld(file_);
}

InputFile::InputFile(InputFile&& other) noexcept = default;

InputFile& InputFile::operator=(InputFile&& other) noexcept
{
    if (this != &other) {
        releaseHeld(file_);
        file_ = std::move(other.file_);
    }
    return *this;
}

InputCursor& InputFile::cursor()
{
    return openFile(file_).cursor;
}

const InputCursor& InputFile::cursor() const
{
    return openFile(file_).cursor;
}

const QString& InputFile::drivePath() const
{
    return openFile(file_).drivePath;
}

const QString& InputFile::context() const
{
    return openFile(file_).context;
}

AppendFile::AppendFile(const QString& drivePath)
{
    const QString host = Drives::hostPath(drivePath);
    auto file = std::make_unique<HeldFile>();
    file->fd = openForWrite(host, O_APPEND);
    file->drivePath = drivePath;
    file->hostPath = host;
    hold(file.get());
    file_ = std::move(file);
}

AppendFile::AppendFile(const QString& drivePath, const QString& context)
    : AppendFile(underContextPath(drivePath, context))
{
}

AppendFile::~AppendFile()
{
    releaseHeld(file_);
}

AppendFile::AppendFile(AppendFile&& other) noexcept = default;

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept
{
    if (this != &other) {
        releaseHeld(file_);
        file_ = std::move(other.file_);
    }
    return *this;
}

void AppendFile::write(const QByteArray& bytes)
{
    HeldFile& f = openFile(file_);
    // A write that fails part-way (a full disk) is cut back to the file's
    // former length, so that no half record stays at the end of a journal
    // for the next append to run into. When the cut fails too, the file
    // may end in what the write took of the bytes, and the failure says so.
    const off_t before = ::lseek(f.fd, 0, SEEK_END);
    f.unsynced = true;
    if (const int error = writeAllFd(f.fd, bytes.constData(), bytes.size())) {
        if (before < 0)
            throw partRecordFailure(EIO, f.drivePath);
        // A write that added nothing (a device that takes no bytes) has
        // nothing to cut.
        if (::lseek(f.fd, 0, SEEK_END) != before) {
            if (const int cutError = cutFd(f.fd, before))
                throw partRecordFailure(cutError, f.drivePath);
        }
        fail(writeError(error));
    }
}

QByteArray AppendFile::lastLine() const
{
    const HeldFile& f = openFile(file_);
    const int fd = ::open(nativeName(Drives::hostPath(f.drivePath)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail(err::DeviceIOError);
    // Read back from the end, a block at a time, to the last line end.
    QByteArray line;
    struct stat st {};
    off_t at = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    char block[512];
    while (at > 0) {
        const off_t start = std::max<off_t>(0, at - static_cast<off_t>(sizeof block));
        const ssize_t n = ::pread(fd, block, static_cast<size_t>(at - start), start);
        if (n < 0 && errno == EINTR)
            continue;
        if (n != at - start) {
            ::close(fd);
            fail(err::DeviceIOError);
        }
        const char* const lf = static_cast<const char*>(::memrchr(block, '\n', static_cast<size_t>(n)));
        const qsizetype from = lf ? lf - block + 1 : 0;
        line.prepend(block + from, n - from);
        if (lf)
            break;
        at = start;
    }
    ::close(fd);
    if (at < 0)
        fail(err::DeviceIOError);
    return line;
}

void AppendFile::cutBack(qint64 length)
{
    HeldFile& f = openFile(file_);
    f.unsynced = true;
    if (const int error = cutFd(f.fd, static_cast<off_t>(length)))
        throw partRecordFailure(error, f.drivePath);
}

qint64 AppendFile::end() const
{
    const off_t end = ::lseek(openFile(file_).fd, 0, SEEK_END);
    if (end < 0)
        fail(err::DeviceIOError);
    return end;
}

void AppendFile::sync()
{
    HeldFile& f = openFile(file_);
    if (const int error = syncFd(f.fd))
        fail(writeError(error));
    f.unsynced = false;
}

void AppendFile::close()
{
    if (!file_)
        return;
    const int fd = file_->fd;
    const bool unsynced = file_->unsynced;
    file_->fd = -1;
    releaseHeld(file_);
    // A descriptor that wrote nothing since it was made durable has nothing
    // to lose.
    if (!unsynced) {
        ::close(fd);
        return;
    }
    int error = syncFd(fd);
    if (const int closed = closeFd(fd); error == 0)
        error = closed;
    if (error != 0)
        fail(writeError(error));
}

QString AppendFile::drivePath() const
{
    return file_ ? file_->drivePath : QString();
}

bool Files::isOpen(const QString& drivePath)
{
    QString canonical;
    try {
        canonical = canonicalOf(Drives::hostPath(drivePath));
    } catch (const RuntimeError&) {
        return false;
    }
    if (canonical.isEmpty())
        return false;
    return std::any_of(g_held.begin(), g_held.end(),
                       [&](const HeldFile* file) { return canonicalOfHeld(file) == canonical; });
}

QStringList Files::openFiles()
{
    QStringList paths;
    for (const HeldFile* file : g_held)
        paths.append(file->drivePath);
    return paths;
}

namespace {

// Error number of a failed step of a whole-file replace, from what the
// system said and what is on disk.
int replaceError(int error, const QString& hostPath)
{
    // The folder first: one that is missing is 76, one whose name the system
    // refuses is reported as that name would be anywhere else.
    struct stat folder;
    if (::stat(nativeName(QFileInfo(hostPath).absolutePath()).constData(), &folder) != 0)
        return errno == ENOENT || errno == ENOTDIR ? err::PathNotFound : hostErrorNumber(errno, hostPath);
    if (!S_ISDIR(folder.st_mode)) return err::PathNotFound;
    switch (error) {
    case ENOENT: return err::PathNotFound;
    default: return hostErrorNumber(error, hostPath);
    }
}

QString randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr quint64 count = sizeof letters - 1;
    quint64 number = uniqueNumber();
    QString suffix;
    for (int i = 0; i < 6; ++i, number /= count)
        suffix += QLatin1Char(letters[number % count]);
    return suffix;
}

// Makes a rename or a deletion in a folder durable: 0, or the errno of a
// failure. Some file systems (network shares among them) cannot open or sync
// a folder and say so with EINVAL, ENOTSUP or EOPNOTSUPP: a change there goes
// to the disk in the system's own time, which nothing the program can do
// would hasten, so that answer is no failure. Any other answer (EIO above
// all) means the change may not be on the disk, and is reported as a failed
// sync of the file is.
int syncFolder(const QString& folder)
{
    const auto unsupported = [](int error) { return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP; };
    int fd;
    do {
        fd = ::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return unsupported(errno) ? 0 : errno;
    const int error = syncFd(fd);
    ::close(fd);
    return unsupported(error) ? 0 : error;
}

}  // namespace

QString Files::targetOfTemporary(const QString& fileName)
{
    const qsizetype mark = fileName.size() - TemporaryMark.size() - 6;
    if (mark <= 0 || QStringView(fileName).mid(mark, TemporaryMark.size()) != TemporaryMark)
        return QString();
    for (QChar c : QStringView(fileName).mid(mark + TemporaryMark.size())) {
        if (c.unicode() >= 128 || !c.isLetterOrNumber())
            return QString();
    }
    return fileName.left(mark);
}

void Files::replaceWhole(const QString& drivePath, const QByteArray& bytes)
{
    const QString host = Drives::hostPath(drivePath);
    struct stat target {};
    const bool exists = ::stat(nativeName(host).constData(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode))
        fail(err::PathFileAccessError);
    checkNotHeld(host);
    if (exists && ::access(nativeName(host).constData(), W_OK) != 0 && errno != ENOENT)
        fail(replaceError(errno, host));

    // The new contents go to a file of their own beside the old one; until
    // the rename the old file is untouched, and every way out before it
    // removes the new file again.
    QString temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = host + TemporaryMark + randomSuffix();
        fd = ::open(nativeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && !(errno == EINTR || (errno == EEXIST && attempt < 100)))
            fail(replaceError(errno, host));
    }
    const auto dropTemporary = [&](int error) {
        ::unlink(nativeName(temporary).constData());
        fail(replaceError(error, host));
    };
    if (const int error = writeAllFd(fd, bytes.constData(), bytes.size())) {
        ::close(fd);
        dropTemporary(error);
    }
    if (const int error = syncFd(fd)) {
        ::close(fd);
        dropTemporary(error);
    }
    if (const int error = closeFd(fd))
        dropTemporary(error);
    if (::rename(nativeName(temporary).constData(), nativeName(host).constData()) != 0)
        dropTemporary(errno);
    // The new contents are in place from here; a failure can only say so.
    if (const int error = syncFolder(folderOf(host))) {
        throw callFailure(replaceError(error, host))
            .withNote(Files::nameOf(drivePath) + QStringLiteral(" was replaced, but the change may not be on the disk"))
            .withChangeMade();
    }
}

void Files::cutBack(const QString& drivePath, qint64 length)
{
    const QString host = Drives::hostPath(drivePath);
    checkNotHeld(host);
    int fd;
    do {
        fd = ::open(nativeName(host).constData(), O_WRONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        fail(hostError(errno, host));
    int error = cutFd(fd, static_cast<off_t>(length));
    if (error == 0)
        error = syncFd(fd);
    if (const int closed = closeFd(fd); error == 0)
        error = closed;
    if (error != 0)
        throw callFailure(writeError(error)).withNote(Files::addedBytesNote(drivePath));
}

QString Files::nameOf(const QString& drivePath)
{
    return drivePath.mid(drivePath.lastIndexOf(u'\\') + 1);
}

QString Files::partRecordNote(const QString& drivePath)
{
    return Files::nameOf(drivePath) + QStringLiteral(" may now end in a part record");
}

QString Files::addedBytesNote(const QString& drivePath)
{
    return Files::nameOf(drivePath) + QStringLiteral(" may still end in what was added to it");
}

void Files::remove(const QString& drivePath)
{
    const QString host = Drives::hostPath(drivePath);
    if (QFileInfo(host).isDir())
        fail(err::PathFileAccessError);
    checkNotHeld(host);
    if (::unlink(nativeName(host).constData()) != 0)
        fail(hostError(errno, host));
}

void Files::syncFolderOf(const QString& drivePath)
{
    const QString host = Drives::hostPath(drivePath);
    if (const int error = syncFolder(folderOf(host)))
        throw callFailure(replaceError(error, host)).withNote(Files::deletedNote(drivePath)).withChangeMade();
}

void Files::removeDurably(const QString& drivePath)
{
    remove(drivePath);
    syncFolderOf(drivePath);
}

QString Files::deletedNote(const QString& drivePath)
{
    return Files::nameOf(drivePath) + QStringLiteral(" was deleted, but the change may not be on the disk");
}

void Files::copy(const QString& fromDrivePath, const QString& toDrivePath)
{
    const QString from = Drives::hostPath(fromDrivePath);
    checkNotHeld(from);
    // Read first: the files are small, and copying a file onto itself then
    // leaves it as it was.
    replaceWhole(toDrivePath, readWhole(from));
}

void Files::makeDir(const QString& drivePath)
{
    const QString host = Drives::hostPath(drivePath);
    if (QFileInfo::exists(host))
        fail(err::PathFileAccessError);
    if (::mkdir(nativeName(host).constData(), 0777) != 0) {
        switch (errno) {
        case EEXIST: fail(err::PathFileAccessError);
        case ENOENT:
        case ENOTDIR: fail(err::PathNotFound);
        default: fail(hostError(errno, host));
        }
    }
}

bool Files::fileExists(const QString& drivePath)
{
    try {
        return QFileInfo(Drives::hostPath(drivePath)).isFile();
    } catch (const RuntimeError&) {
        return false;
    }
}

bool Files::dirExists(const QString& drivePath)
{
    try {
        return QFileInfo(Drives::hostPath(drivePath)).isDir();
    } catch (const RuntimeError&) {
        return false;
    }
}

namespace {

QStringList entries(const QString& folderDrivePath, QDir::Filters filter)
{
    const QString host = Drives::hostPath(folderDrivePath);
    const QDir dir(host);
    if (!dir.exists()) fail(err::PathNotFound);
    QStringList names = dir.entryList(filter | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

}  // namespace

QStringList Files::directories(const QString& folderDrivePath)
{
    return entries(folderDrivePath, QDir::Dirs);
}

QStringList Files::files(const QString& folderDrivePath)
{
    QStringList names = entries(folderDrivePath, QDir::Files);
    // A file the program keeps for a moment only is never one to pick.
    names.removeIf(isLeftover);
    return names;
}

std::optional<QSet<QString>> Files::namesIn(const QString& folderDrivePath)
{
    QString host;
    try {
        host = Drives::hostPath(folderDrivePath);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    // The names alone, as the system lists them: nothing is asked of each.
    DIR* dir = ::opendir(nativeName(host).constData());
    if (!dir) return std::nullopt;
    QSet<QString> names;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        names.insert(QFile::decodeName(name));
    }
    ::closedir(dir);
    return names;
}

QString Files::findFileName(const QString& folderDrivePath, const QString& name)
{
    // A file of the exact name is found without listing the folder: the
    // listing is for a name whose letter case differs.
    if (!name.isEmpty() && name != u"." && name != u".." && std::none_of(name.begin(), name.end(), isSeparator) &&
        !isLeftover(name)) {
        try {
            struct stat st {};
            const QString host = Drives::hostPath(folderDrivePath) + u'/' + name;
            if (::stat(nativeName(host).constData(), &st) == 0 && S_ISREG(st.st_mode)) return name;
        } catch (const RuntimeError&) {
            return QString();
        }
    }
    QStringList names;
    try {
        names = files(folderDrivePath);
    } catch (const RuntimeError&) {
        return QString();
    }
    if (names.contains(name)) return name;
    for (const QString& n : names) {
        if (QString::compare(n, name, Qt::CaseInsensitive) == 0) return n;
    }
    return QString();
}

bool Files::makeDirIfMissing(const QString& drivePath)
{
    try {
        makeDir(drivePath);
        return true;
    } catch (const RuntimeError& e) {
        // Only something already there is what the caller wants; a name
        // the system refuses is not.
        if (e.number() != err::PathFileAccessError || !QFileInfo::exists(Drives::hostPath(drivePath))) throw;
        return false;
    }
}

void Files::setStrict(bool on)
{
    g_strict = on;
}

bool Files::strict()
{
    return g_strict;
}

void Files::replaceWhole(const QString& drivePath, const QByteArray& bytes, const QString& context)
{
    setFileContext(context);
    replaceWhole(drivePath, bytes);
}

void Files::remove(const QString& drivePath, const QString& context)
{
    setFileContext(context);
    remove(drivePath);
}

void Files::syncFolderOf(const QString& drivePath, const QString& context)
{
    setFileContext(context);
    syncFolderOf(drivePath);
}

void Files::removeDurably(const QString& drivePath, const QString& context)
{
    setFileContext(context);
    removeDurably(drivePath);
}

void Files::copy(const QString& fromDrivePath, const QString& toDrivePath, const QString& context)
{
    setFileContext(context);
    copy(fromDrivePath, toDrivePath);
}

bool Files::makeDirIfMissing(const QString& drivePath, const QString& context)
{
    setFileContext(context);
    return makeDirIfMissing(drivePath);
}

}  // namespace qv::platform
