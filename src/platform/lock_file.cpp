#include "platform/lock_file.h"

#include "platform/busy.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/unique_numbers.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// How the lock stays with one holder while computers break stale locks.
//
// A lock file is made only on a free name (O_EXCL), so making one never
// disturbs another holder. Taking a file off the name is what can go
// wrong: a computer that judged the file stale and then removes "the file
// on the name" may remove a new holder's file made after the stale one was
// broken by somebody else. Renaming the file away first and looking at it
// afterwards is not enough by itself: while a live file is away, the name
// is free, a third computer takes the lock, and no putting back makes that
// right again. So nobody takes a file off the name without first holding
// the lock's key ("<lock>.key", itself made with O_EXCL), and holding it,
// looks at the file on the name again and takes it off only when it is the
// very file judged (device, inode, time, size and content) - for a holder
// letting go, its own file (device, inode and its token). Between that look
// and the rename nothing can change the name: other takers wait for the
// key, and makers only make files on a free name. Two breakers and a new
// holder thus end in one of two ways: the second breaker finds the new
// holder's file and leaves it, or finds the name free and makes its own;
// and a holder whose lock was broken finds the other's file and leaves it.
//
// The rename to a name of the attempt's own is the single step that takes
// the file off, and the file is looked at once more under that name before
// it is deleted. That second look matters only if the key itself was ever
// held twice, which needs a computer that went down during its moment with
// the key (see Key); a wrong file is then put back, never over a newer one.
//
// On a share, a file that another computer holds open cannot be renamed.
// So a waiter judges the lock, or its key, by its folder entry alone and
// opens it only to read one it is about to break; and a rename the share
// refuses as busy or denied is tried again for a while (a look by another
// computer, or by another program, passes), a holder letting go trying
// within its release wait. A lock still refused after that stays where it
// is and goes stale; the holder says so in the program's log.

namespace qv::platform {

namespace {

using Clock = std::chrono::steady_clock;

// How soon a lock, or its key, is looked at again while another holds it:
// at first after FirstPause, each pause then twice the last, up to
// RetryPause. A lock let go soon after the wait began is so taken soon
// after, and a long wait still looks at the folder only every RetryPause.
constexpr auto FirstPause = std::chrono::milliseconds(1);
constexpr auto RetryPause = std::chrono::milliseconds(20);
// A lock let go or broken a moment ago is tried for again at once, this
// many times in one acquire, before waiting as for a held one.
constexpr int QuickTries = 8;
// A holder letting go waits at least this long for the key, which others
// hold only for a moment. So long, too, a key let go and a stale lock or
// key broken try again a rename that the share refuses for the moment.
constexpr int MinReleaseWaitMs = 1000;
// Enough of a lock file to tell one holder's token from another's.
constexpr qsizetype TokenBytes = 256;

int g_held = 0;
LockFile::Steps g_steps;

// The time of the pauses a test played instead of sleeping them.
Clock::duration g_played{};

// This computer's clock, as the waiting sees it.
Clock::time_point now()
{
    return Clock::now() + g_played;
}

// The pauses of one wait, until its deadline.
class Pauses {
public:
    explicit Pauses(int waitMs) : deadline_(now() + std::chrono::milliseconds(waitMs)) {}

    // Pauses before the next try: false, at once, when the wait is over.
    bool next()
    {
        if (now() >= deadline_) return false;
        // The cashier may wait seconds for another computer: the busy cursor.
        busyTick();
        if (g_steps.paused) {
            g_steps.paused(pause_);
            g_played += pause_;
        } else {
            std::this_thread::sleep_for(pause_);
        }
        pause_ = std::min(pause_ * 2, std::chrono::milliseconds(RetryPause));
        return true;
    }

private:
    Clock::time_point deadline_;
    std::chrono::milliseconds pause_ = FirstPause;
};

// Titled as a failed file call is (files.cpp): with the file context as the
// lock's step finds it; ShareLock gives its failures its own title.
[[noreturn]] void fail(int number)
{
    throw RuntimeError(number, fileContext());
}

// Logs a lock file, or a key, that its holder could not take off its name,
// and why. It goes stale and is broken in time.
void warnLeft(const QString& hostPath, const QString& why)
{
    qWarning("%s stays until stale: %s", qPrintable(hostPath), qPrintable(why));
}

QString whyOf(const RuntimeError& e)
{
    return QStringLiteral("run-time error %1 (%2)").arg(e.number()).arg(e.text());
}

const QString UnexpectedFailure = QStringLiteral("an unexpected failure");

// A file as it was seen once: which file it is, its time and what it holds.
struct Seen {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 mtimeNs = 0;
    qint64 size = 0;
    QByteArray content;
};

using Wanted = std::function<bool(const Seen&)>;

Seen seenOf(const struct stat& st)
{
    Seen seen;
    seen.device = static_cast<quint64>(st.st_dev);
    seen.inode = static_cast<quint64>(st.st_ino);
    seen.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    seen.size = static_cast<qint64>(st.st_size);
    return seen;
}

// The same folder entry: the same file, its time and size unchanged.
bool sameEntry(const Seen& a, const Seen& b)
{
    return a.device == b.device && a.inode == b.inode && a.mtimeNs == b.mtimeNs && a.size == b.size;
}

// The very file that was judged, unchanged since.
Wanted theFile(const Seen& judged)
{
    return [judged](const Seen& s) { return sameEntry(s, judged) && s.content == judged.content; };
}

// A holder's own file: its token in the file it made. The token also tells
// a file made later on a reused inode number.
Wanted holdersFile(quint64 device, quint64 inode, const QByteArray& token)
{
    return [=](const Seen& s) { return s.device == device && s.inode == inode && s.content == token; };
}

int openRetrying(const QByteArray& path, int flags, mode_t mode = 0)
{
    int fd = -1;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

class FdCloser {
public:
    explicit FdCloser(int fd) : fd_(fd) {}
    ~FdCloser() { ::close(fd_); }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

private:
    int fd_;
};

// The folder entry now on `path`, without what the file holds, or nothing
// when there is none. The file is not opened, so that its holder may
// rename it meanwhile on a share (at most, the share opens it for the one
// call that reads its entry). Anything but a file there (a folder) is no
// lock that is ever let go: it fails as reading it would.
std::optional<Seen> glance(const QByteArray& path, const QString& host)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        fail(hostErrorNumber(errno, host));
    }
    if (!S_ISREG(st.st_mode)) fail(err::DeviceIOError);
    return seenOf(st);
}

// The file now on `path` and what it holds, or nothing when there is none.
// A file this computer may not read is told by its folder entry alone.
std::optional<Seen> look(const QByteArray& path, const QString& host)
{
    const int fd = openRetrying(path, O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        if (errno != EACCES && errno != EPERM) fail(hostErrorNumber(errno, host));
        return glance(path, host);
    }
    const FdCloser closer(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail(hostErrorNumber(errno, host));
    Seen seen = seenOf(st);
    char buffer[TokenBytes];
    qsizetype got = 0;
    while (got < TokenBytes) {
        const ssize_t n = ::read(fd, buffer + got, static_cast<size_t>(TokenBytes - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(err::DeviceIOError);
        if (n == 0) break;
        got += n;
    }
    seen.content = QByteArray(buffer, got);
    return seen;
}

// A token that no other holder's file carries: this computer, this program
// and a random number (the computer and program for a person who looks).
QByteArray newToken()
{
    return QSysInfo::machineHostName().toUtf8().left(64) + ' ' +
           QByteArray::number(processNumber()) + ' ' + QByteArray::number(uniqueNumber(), 16) + "\r\n";
}

// A name beside `path` that only this attempt of this computer uses.
QByteArray ownName(const QByteArray& path, const char* kind)
{
    static quint64 attempts = 0;
    return path + '.' + QByteArray::number(uniqueNumber(), 16) + '-' + QByteArray::number(processNumber()) + '-' +
           QByteArray::number(++attempts) + '.' +
           kind;
}

// The names ownName gives ("<path>.<random hex>-<pid>-<attempt>.<kind>"),
// a probe's and a file's taken off a name.
const QRegularExpression PassingName(QStringLiteral("^.+\\.[0-9a-f]{1,16}-[0-9]+-[0-9]+\\.(probe|gone)$"));

// Makes `path` holding `token` when no file has that name: the file as
// made, or nothing when one was there. An empty token writes nothing: the
// file stays as it was made.
std::optional<Seen> createHolding(const QByteArray& path, const QByteArray& token, const QString& host)
{
    const int fd = openRetrying(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return std::nullopt;
        fail(errno == ENOENT ? err::PathNotFound : hostErrorNumber(errno, host));
    }
    struct stat st {};
    int error = ::fstat(fd, &st) == 0 ? 0 : errno;
    for (qsizetype done = 0; error == 0 && done < token.size();) {
        const ssize_t n = ::write(fd, token.constData() + done, static_cast<size_t>(token.size() - done));
        if (n > 0)
            done += n;
        else if (n == 0)
            error = EIO;
        else if (errno != EINTR)
            error = errno;
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        // Made a moment ago, so nobody judges it stale and takes it: the
        // file on the name is still the one made here.
        ::unlink(path.constData());
        fail(hostErrorNumber(error, host));
    }
    Seen made = seenOf(st);
    made.content = token;
    return made;
}

// The time now by the clock of the folder of `path`: a probe file made
// there now takes the folder's time. The probe is removed whichever way
// this ends.
qint64 folderNowNs(const QByteArray& path, const QString& host)
{
    const QByteArray probe = ownName(path, "probe");
    const int fd = openRetrying(probe, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) fail(errno == ENOENT ? err::PathNotFound : hostErrorNumber(errno, host));
    struct Remover {
        const QByteArray& name;
        int fd;
        ~Remover()
        {
            ::close(fd);
            ::unlink(name.constData());
        }
    } const remover{probe, fd};
    if (g_steps.probed) g_steps.probed(QFile::decodeName(probe));
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail(hostErrorNumber(errno, host));
    return seenOf(st).mtimeNs;
}

// How old a file's time is by the clock of its own folder.
qint64 ageInFolderMs(const QByteArray& path, const Seen& file, const QString& host)
{
    return (folderNowNs(path, host) - file.mtimeNs) / 1000000;
}

// Puts a file taken off the lock's name by mistake back, never over a file
// made there since: link() fails rather than replace one. A folder without
// hard links gets it back by a rename while the name is free.
void putBack(const QByteArray& own, const QByteArray& path)
{
    if (::link(own.constData(), path.constData()) != 0 && errno != EEXIST) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 && errno == ENOENT &&
            ::rename(own.constData(), path.constData()) == 0)
            return;
    }
    ::unlink(own.constData());
}

// A rename the share refuses for now: the file is open elsewhere (a share
// tells that as busy or as denied), and will not be for long.
bool refusedForNow(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EBUSY:
    case ETXTBSY:
    case EAGAIN: return true;
    default: return false;
    }
}

enum class Taken { Removed, NotThere, Other };

// Takes the file on `path` off its name when it is the one wanted, and only
// that file (the reasoning is at the top of this file). A rename refused
// for now is tried again until `refusals` is over. `beforeRename` is a
// test's step.
Taken takeOff(const QByteArray& path, const Wanted& wanted, const QString& host, Pauses& refusals,
              const std::function<void()>& beforeRename = {})
{
    const std::optional<Seen> found = look(path, host);
    if (!found) return Taken::NotThere;
    if (!wanted(*found)) return Taken::Other;
    if (beforeRename) beforeRename();
    const QByteArray own = ownName(path, "gone");
    // Held with the key, the file on the name stays the one looked at.
    while (::rename(path.constData(), own.constData()) != 0) {
        const int error = errno;
        if (error == ENOENT) return Taken::NotThere;
        if (error == EINTR) continue;
        if (!refusedForNow(error) || !refusals.next()) fail(hostErrorNumber(error, host));
    }
    std::optional<Seen> moved;
    try {
        moved = look(own, host);
    } catch (const RuntimeError&) {
        putBack(own, path);
        throw;
    }
    if (moved && wanted(*moved)) {
        // Off the lock's name already: a file that cannot be deleted is in
        // nobody's way.
        ::unlink(own.constData());
        return Taken::Removed;
    }
    if (moved) putBack(own, path);
    return Taken::Other;
}

// The key of a lock file: held by whoever takes a file off the lock's name.
// It is held for a moment only; a key left by a computer that went down in
// that moment is broken once older than the stale age, without a key of
// its own. Only then could two computers both break that key and both hold
// one, which takeOff's second look is there for.
//
// A key is an empty file, so that letting go of a lock and breaking a stale
// one write no data: both work on a share without a free page, where a
// key that needed one would keep the lock on the share for good. Its holder
// knows it by which file it is and its time: a key made later on a reused
// inode number is made later, since this one must first have gone stale.
class Key {
public:
    // The key of the lock file `lockPath`, or nothing while another holds it.
    static std::unique_ptr<Key> take(const QByteArray& lockPath, int staleMs, const QString& host)
    {
        const QByteArray path = lockPath + ".key";
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (const std::optional<Seen> made = createHolding(path, QByteArray(), host))
                return std::unique_ptr<Key>(new Key(path, *made, host));
            const std::optional<Seen> held = glance(path, host);
            if (!held) continue;
            if (ageInFolderMs(lockPath, *held, host) <= staleMs) return nullptr;
            // Stale: read now, as it is judged.
            const std::optional<Seen> judged = look(path, host);
            if (!judged) continue;
            Pauses refusals(MinReleaseWaitMs);
            if (!sameEntry(*judged, *held) || takeOff(path, theFile(*judged), host, refusals) == Taken::Other)
                return nullptr;
        }
        return nullptr;
    }
    ~Key()
    {
        try {
            Pauses refusals(MinReleaseWaitMs);
            takeOff(path_, theFile(made_), host_, refusals);
        } catch (const RuntimeError& e) {
            warnLeft(QFile::decodeName(path_), whyOf(e));
        } catch (...) {
            warnLeft(QFile::decodeName(path_), UnexpectedFailure);
        }
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

private:
    Key(QByteArray path, Seen made, QString host) : path_(std::move(path)), made_(std::move(made)), host_(std::move(host))
    {
    }
    QByteArray path_;
    Seen made_;
    QString host_;
};

// Breaks the lock file judged stale: true when it was taken off (or was
// gone), so that the name is worth trying for at once.
bool breakStale(const QByteArray& path, const Seen& judged, int staleMs, const QString& host)
{
    const std::unique_ptr<Key> key = Key::take(path, staleMs, host);
    // Another computer is breaking it or letting go: it is judged again.
    if (!key) return false;
    Pauses refusals(MinReleaseWaitMs);
    return takeOff(path, theFile(judged), host, refusals, g_steps.checked) != Taken::Other;
}

}  // namespace

LockFile::LockFile(QString hostPath, quint64 device, quint64 inode, QByteArray token, int releaseWaitMs, int staleMs)
    : hostPath_(std::move(hostPath)),
      device_(device),
      inode_(inode),
      token_(std::move(token)),
      releaseWaitMs_(releaseWaitMs),
      staleMs_(staleMs)
{
    ++g_held;
}

std::unique_ptr<LockFile> LockFile::acquire(const QString& drivePath, int waitMs, int staleMs)
{
    const QString host = Drives::hostPath(drivePath);
    const QByteArray path = QFile::encodeName(host);
    Pauses pauses(waitMs);
    int quickTries = 0;
    for (;;) {
        const QByteArray token = newToken();
        if (const std::optional<Seen> made = createHolding(path, token, host))
            return std::unique_ptr<LockFile>(new LockFile(host, made->device, made->inode, token,
                                                          std::max(waitMs, MinReleaseWaitMs), staleMs));
        bool again = true;  // let go between the two looks
        if (const std::optional<Seen> held = glance(path, host)) {
            // A holder that went down never removes its file: one older than
            // `stale` by the folder's own clock is broken. Only then is it
            // read, as it is judged; one changed meanwhile is judged afresh.
            again = false;
            if (ageInFolderMs(path, *held, host) > staleMs) {
                const std::optional<Seen> judged = look(path, host);
                again = true;
                if (judged && sameEntry(*judged, *held)) {
                    if (g_steps.judgedStale) g_steps.judgedStale();
                    again = breakStale(path, *judged, staleMs, host);
                }
            }
        }
        if (again && ++quickTries <= QuickTries) continue;
        if (!pauses.next()) return nullptr;
    }
}

LockFile::~LockFile()
{
    --g_held;
    const QByteArray path = QFile::encodeName(hostPath_);
    // A lock file that stays goes stale and is broken in time; until then
    // every computer waits for it, so its holder says so in the log.
    try {
        Pauses pauses(releaseWaitMs_);
        for (;;) {
            if (const std::unique_ptr<Key> key = Key::take(path, staleMs_, hostPath_)) {
                takeOff(path, holdersFile(device_, inode_, token_), hostPath_, pauses);
                return;
            }
            if (!pauses.next()) break;
        }
        warnLeft(hostPath_, QStringLiteral("another held its key all through the wait"));
    } catch (const RuntimeError& e) {
        warnLeft(hostPath_, whyOf(e));
    } catch (...) {
        warnLeft(hostPath_, UnexpectedFailure);
    }
}

bool LockFile::isPassingName(const QString& fileName)
{
    return PassingName.match(fileName).hasMatch();
}

qint64 LockFile::folderTimeNs(const QString& drivePath)
{
    const QString host = Drives::hostPath(drivePath);
    return folderNowNs(QFile::encodeName(host), host);
}

int LockFile::heldCount()
{
    return g_held;
}

void LockFile::setSteps(Steps steps)
{
    g_steps = std::move(steps);
}

}  // namespace qv::platform
