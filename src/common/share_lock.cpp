#include "common/share_lock.h"

#include "common/file_names.h"
#include "platform/errors.h"
#include "platform/leftovers.h"

#include <QDir>
#include <QSet>

namespace qv {

namespace {
int g_waitMs = sharelock::DefaultWaitMs;
int g_staleMs = sharelock::DefaultStaleMs;

// The folders swept in this run, by host path.
QSet<QString>& sweptFolders()
{
    static QSet<QString> folders;
    return folders;
}
}  // namespace

ShareLock::ShareLock(const QString& folder)
{
    if (!platform::Drives::isSharePath(folder)) {
        held_ = true;
        return;
    }
    try {
        lock_ = platform::LockFile::acquire(folder + sharelock::FileName, g_waitMs, g_staleMs);
    } catch (RuntimeError& e) {
        // The lock is a step of its own: its failure is never titled by
        // the file step the caller took before it.
        e.setContext(sharelock::Title);
        throw;
    }
    held_ = lock_ != nullptr;
}

void ShareLock::setTimes(int waitMs, int staleMs)
{
    g_waitMs = waitMs > 0 ? waitMs : sharelock::DefaultWaitMs;
    g_staleMs = staleMs > 0 ? staleMs : sharelock::DefaultStaleMs;
}

void removeLeftoversOnce(const QString& folder)
{
    QString host;
    try {
        host = QDir::cleanPath(platform::Drives::hostPath(folder));
    } catch (const RuntimeError&) {
        return;  // no folder there to sweep
    }
    if (sweptFolders().contains(host)) return;
    // The folder's clock is read as the lock reads it, by a probe beside
    // the lock file's name.
    const platform::LeftoverSweep sweep =
        platform::removeLeftovers(withFinalBackslash(folder) + sharelock::FileName, g_staleMs);
    if (!sweep.failure) sweptFolders().insert(host);
}

}  // namespace qv
