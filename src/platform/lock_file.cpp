#include "platform/lock_file.h"

#include "platform/errors.h"
#include "platform/files.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qv::platform {

namespace {

[[noreturn]] void fail(int number)
{
    throw RuntimeError(number);
}

}  // namespace

std::unique_ptr<LockFile> LockFile::acquire(const QString& drivePath, int waitMs, int staleMs)
{
    const QString host = Drives::hostPath(drivePath);
    const QByteArray name = QFile::encodeName(host);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return std::unique_ptr<LockFile>(new LockFile(host));
        }
        if (errno == EINTR)
            continue;
        if (errno != EEXIST)
            fail(errno == ENOENT ? err::PathNotFound : hostErrorNumber(errno, host));
        // A holder that went down never removes its file: one older than
        // `stale` is broken. Its age is judged by the clock of the file's
        // own folder, as the other computers see it.
        struct stat st {};
        if (::stat(name.constData(), &st) == 0) {
            const qint64 ageMs = QDateTime::currentMSecsSinceEpoch() -
                                 (qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
            if (ageMs > staleMs) {
                ::unlink(name.constData());
                continue;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

LockFile::~LockFile()
{
    ::unlink(QFile::encodeName(hostPath_).constData());
}

}  // namespace qv::platform
