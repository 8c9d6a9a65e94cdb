/*
 * Lists the lock file's folder, keeps the names isLeftover accepts, and unlinks each regular file
 * older than the stale age by the folder's own clock. Every failure, thrown or from errno, becomes
 * the sweep's first failure, not an exception.
 */
#include "platform/leftovers.h"

#include "platform/files.h"
#include "platform/lock_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::platform {

bool isLeftover(const QString& fileName)
{
    return !Files::targetOfTemporary(fileName).isEmpty() || LockFile::isPassingName(fileName);
}

LeftoverSweep removeLeftovers(const QString& lockDrivePath, int staleMs)
{
    LeftoverSweep sweep;
    // Nothing reports a sweep's failure under a title: it carries none.
    const auto failed = [&sweep](int number) {
        if (!sweep.failure) sweep.failure = RuntimeError(number, QString());
    };
    try {
        const QString folder = QFileInfo(Drives::hostPath(lockDrivePath)).absolutePath();
        const QDir dir(folder);
        if (!dir.exists()) {
            failed(err::PathNotFound);
            return sweep;
        }
        QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        names.removeIf([](const QString& name) { return !isLeftover(name); });
        if (names.isEmpty()) return sweep;

        // Read only when leftovers exist, since it makes a probe file; a throw here lands in the
        // catch below.
        const qint64 nowNs = LockFile::folderTimeNs(lockDrivePath);
        // Widened before multiplying so 30000 ms gives 30,000,000,000 ns without int overflow.
        const qint64 staleNs = qint64(staleMs) * 1000000;
        for (const QString& name : names) {
            const QByteArray path = QFile::encodeName(folder + u'/' + name);
            struct stat st {};
            // lstat judges a symlink as itself, so S_ISREG skips it; ENOENT means another sweep
            // removed it first.
            if (::lstat(path.constData(), &st) != 0) {
                if (errno != ENOENT) failed(hostErrorNumber(errno, folder + u'/' + name));
                continue;
            }
            const qint64 mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
            // A file exactly at the stale age stays.
            if (!S_ISREG(st.st_mode) || nowNs - mtimeNs <= staleNs) continue;
            if (::unlink(path.constData()) == 0) {
                sweep.removed << name;
            } else if (errno != ENOENT) {
                failed(hostErrorNumber(errno, folder + u'/' + name));
            }
        }
    } catch (const RuntimeError& e) {
        if (!sweep.failure) sweep.failure = e.withContext(QString());
    }
    return sweep;
}

}  // namespace qv::platform
