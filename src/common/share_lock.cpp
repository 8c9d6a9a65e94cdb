#include "common/share_lock.h"

#include "platform/errors.h"

namespace qv {

namespace {
int g_waitMs = sharelock::DefaultWaitMs;
int g_staleMs = sharelock::DefaultStaleMs;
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

}  // namespace qv
