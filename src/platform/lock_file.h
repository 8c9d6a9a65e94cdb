#pragma once
// The lock file of a folder that other computers change too.
#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace qv::platform {

// An exclusive lock held by a lock file for a read-modify-write of files that
// other computers change too. The file is created only when it does not
// exist, holding a token of its holder; another holder's file is waited for,
// and one older than `stale` is taken to be left by a computer that went
// down, and is broken. The age is judged by the clock of the folder (the
// computer that offers it), never by this computer's own clock.
//
// Beside the lock file, in the same folder, stand for a moment only: its
// key ("<lock>.key", held by whoever takes a lock file off its name; empty,
// so that letting go and breaking a stale lock need no free space), probe
// files that read the folder's clock, and files taken off the lock's name
// on their way out ("<lock>.<unique>.probe" and ".gone").
class LockFile {
public:
    // Takes the lock, trying again until `wait` has passed: nullptr when the
    // lock file stayed in the way. Other failures throw (76 for a missing
    // folder, 52 for a share that is not there, and the file errors of the
    // lock, its key or a probe file).
    static std::unique_ptr<LockFile> acquire(const QString& drivePath, int waitMs, int staleMs);
    // Removes the lock file if it is still this holder's: a lock broken as
    // stale and taken by another computer is left to that one. A rename the
    // share refuses for the moment (the file open on another computer) is
    // tried again within the release wait: the taker's wait, a second at
    // least. Never throws; a lock file that cannot be removed is named in
    // the program's log, goes stale and is broken in time.
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // The number of locks this program holds now: while one is held, every
    // other computer waits, so no box may wait for a person then.
    static int heldCount();

    // True for the name of a file that stands beside a lock file for a
    // moment only, a probe or a file taken off a name ("<lock>.<unique>.probe"
    // and ".gone"): what a run stopped in that moment leaves behind.
    static bool isPassingName(const QString& fileName);
    // The time now, in ns since the epoch, by the clock of the folder of the
    // lock file `drivePath` (whether or not a lock is ever taken there):
    // read from a probe file made there for a moment. Throws the file errors
    // of the probe (76 for a missing folder).
    static qint64 folderTimeNs(const QString& drivePath);

    // Points where tests step in, to play another computer or the share's
    // own clock; the program sets none.
    struct Steps {
        // A probe file is made; its time is read next. A test sets the
        // probe's time to play a folder whose clock is not this computer's.
        std::function<void(const QString& probeHostPath)> probed;
        // A lock file was judged stale; it is broken next. A test plays a
        // computer that broke it first and took the lock.
        std::function<void()> judgedStale;
        // Holding the key, the file on the lock's name was found to be the
        // one to take off; it is renamed next.
        std::function<void()> checked;
        // Stands for the pause between two tries while the lock or its key
        // is held: the pause is not slept, and the waiter's clock moves on
        // by it. A test plays a long wait so.
        std::function<void(std::chrono::milliseconds pause)> paused;
    };
    static void setSteps(Steps steps);

private:
    LockFile(QString hostPath, quint64 device, quint64 inode, QByteArray token, int releaseWaitMs, int staleMs);

    QString hostPath_;
    // What makes the file on the lock's name this holder's.
    quint64 device_ = 0;
    quint64 inode_ = 0;
    QByteArray token_;
    int releaseWaitMs_ = 0;
    int staleMs_ = 0;
};

}  // namespace qv::platform
