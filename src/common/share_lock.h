#pragma once
// The lock of a shared data folder. While networked, several computers
// change the same event files; every read-modify-write of them (the counter
// file, placing bets, a refund, the roster save) runs while it holds the
// folder's lock file, so that no computer writes over what another has just
// written. A local data folder needs no lock. Every other computer waits
// while it is held, so nothing waits for a person then: a failure is
// reported, and any question asked, before the lock is taken or after it
// is let go.
#include <QString>
#include <memory>

#include "platform/files.h"
#include "platform/lock_file.h"

namespace qv {

namespace sharelock {
// The lock file in the shared folder.
inline const QString FileName = QStringLiteral("Qlock");
inline const QString BusyMessage =
    QStringLiteral("Another computer is writing the shared files - try again in a moment; nothing was written");
// The title of a failure met in taking the lock, whichever step asked for it.
inline const QString Title = QStringLiteral("Shared folder lock");
// How long a lock is waited for, and the age at which a lock left by a
// computer that went down is broken.
constexpr int DefaultWaitMs = 5000;
constexpr int DefaultStaleMs = 120000;
}  // namespace sharelock

class ShareLock {
public:
    // Takes the lock of `folder` (a data directory with its final
    // backslash) when it is a share; a local folder is held at once. A
    // failure of the share itself throws as the file operations do, titled
    // sharelock::Title.
    explicit ShareLock(const QString& folder);
    // False when another computer held the lock past the wait: show
    // sharelock::BusyMessage and write nothing.
    bool held() const { return held_; }

    // Tests shorten the wait and the age of a stale lock; 0 or less
    // restores the defaults.
    static void setTimes(int waitMs, int staleMs);

private:
    std::unique_ptr<platform::LockFile> lock_;
    bool held_ = false;
};

// Removes the program's own leftovers (platform/leftovers.h) from a folder
// it uses, the data folder or the settings folder, the first time the run
// uses that folder: only those older than the lock's stale age by the
// folder's clock, never one that another computer may be writing now. Shows
// nothing: a leftover that cannot be removed stays, listed nowhere, and the
// folder is swept again when it is next used.
void removeLeftoversOnce(const QString& folder);

}  // namespace qv
