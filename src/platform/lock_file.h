#pragma once
// The lock file of a folder that other computers change too.
#include <QString>
#include <memory>

namespace qv::platform {

// An exclusive lock held by a lock file for a read-modify-write of files that
// other computers change too. The file is created only when it does not
// exist; another holder's file is waited for, and one older than `stale` is
// taken to be left by a computer that went down, and is removed.
class LockFile {
public:
    // Takes the lock, trying again until `wait` has passed: nullptr when the
    // lock file stayed in the way. Other failures throw (76 for a missing
    // folder, 52 for a share that is not there).
    static std::unique_ptr<LockFile> acquire(const QString& drivePath, int waitMs, int staleMs);
    ~LockFile();  // removes the lock file
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

private:
    explicit LockFile(QString hostPath) : hostPath_(std::move(hostPath)) {}
    QString hostPath_;
};

}  // namespace qv::platform
