#pragma once
// Test backend of fault injection on files: the system calls beneath the file
// layer (and beneath Qt) are wrapped in every test program, so that a test can
// make the n-th creating open, write, sync, close, rename, unlink or cut-back
// (ftruncate) of a file on the test's drives or shares, or the sync of a
// folder after a rename or a deletion, fail with a chosen errno, as a full
// disk, a read-only file system or a failing device would. The program's own
// code runs as it does in use; only the system's answer changes.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QByteArray>
#include <optional>
#include <vector>

namespace qv::platform {

// The steps of a file change that a test can make fail. Only files on the
// drives and shares of the test (Drives::root(), Drives::shareRoot()) take
// part; a temporary file of a whole-file replace counts as the file it
// replaces.
enum class FileStep {
    Open,    // a file made by an open (a missing file created, a replace's new file)
    Write,   // bytes handed to the system
    Sync,    // written bytes made durable (fsync)
    Close,   // a file opened for writing closed
    Rename,  // a file renamed, named by the file it renames: a replace's new file put in place of the old one
    Delete,  // a file deleted
    CutBack,     // a file cut back to a length it had (ftruncate): what a failed append wrote taken out
    FolderSync,  // a folder made durable after a rename or deletions in it (fsync of the folder); its path is the folder's
};
// Folder syncs are steps only for a plan that asks for them (countFolderSyncs,
// or failing that kind): the writers' tables leave them out unless they ask.
// Their failure comes after the rename or the deletion, so it leaves the
// change made, reported; a writer passes it on as it passes on any failure
// of its replace or deletion.
inline constexpr int FileStepKinds = 8;

// One system call of a file change as a recording plan saw it, with host
// paths (a replace's temporary file under its own name).
struct RecordedCall {
    FileStep step = FileStep::Open;
    QString path;      // the file's; a folder's for FolderSync; the new name for Rename
    QString from;      // Rename: the old name
    int fd = -1;       // Open, Write, Sync, CutBack: the descriptor
    bool makes = false;     // Open: a missing file created or an existing one emptied
    bool empties = false;   // Open: an existing file emptied (O_TRUNC)
    qint64 offset = 0;      // Write: where the bytes went; CutBack: the length cut to
    QByteArray bytes;       // Write: the bytes written
};

class FileFaultPlan {
public:
    // Installs itself; the destructor puts back the plan installed before.
    FileFaultPlan();
    ~FileFaultPlan();
    FileFaultPlan(const FileFaultPlan&) = delete;
    FileFaultPlan& operator=(const FileFaultPlan&) = delete;

    // Makes the n-th step (1-based, counted from now over every kind) fail
    // with this errno; 0 picks the step's usual errno (ENOSPC for a write,
    // EIO for a sync, a close, a cut-back or a folder's sync, EACCES for an
    // open, a rename or a delete).
    void failStep(int n, int error = 0);
    // Makes the n-th step of one kind fail.
    void failStep(FileStep kind, int n, int error = 0);
    // Counts folder syncs as steps from now on (see FileStep::FolderSync).
    void countFolderSyncs() { folderSyncs_ = true; }
    bool countsFolderSyncs() const { return folderSyncs_; }
    // Makes the first cut-back after the planned failure fail too (0: its
    // usual errno): a failed write whose cut-back fails, which leaves the
    // part of the bytes the write took at the end of the file. Given after
    // failStep, which plans a failure afresh.
    void alsoFailCutBack(int error = 0);

    // Every step on one file fails, once that file has passed `passing`
    // steps, with this errno (0: the step's usual errno): a failure that
    // goes on, such as a file that cannot be written again after it failed.
    void failPathAfter(const QString& drivePath, int passing, int error = 0);
    // The next `times` steps of one kind on one file fail with this errno
    // (0: the step's usual errno), and the steps after them pass: a share
    // that refuses a file for a while, as one refuses to rename a file that
    // another computer holds open. Apart from the planned failure: failed()
    // does not tell these.
    void failPathSteps(const QString& drivePath, FileStep kind, int times, int error = 0);

    // How often one file was opened, for reading too (an open for reading
    // is no step), since the plan was installed.
    int opensOf(const QString& drivePath) const { return opens_.value(drivePath); }
    // Called by the wrappers for every open that succeeded.
    void opened(const QString& drivePath) { ++opens_[drivePath]; }

    // Records every call on the test's files from now on: each open for
    // writing (creating or not: an append's descriptor must be known), write,
    // fsync of a file or a folder, ftruncate, rename and unlink, in order.
    // Recording fails nothing by itself; it counts folder syncs as steps.
    void recordCalls()
    {
        recording_ = true;
        folderSyncs_ = true;
    }
    bool recording() const { return recording_; }
    const std::vector<RecordedCall>& calls() const { return calls_; }
    void record(RecordedCall call) { calls_.push_back(std::move(call)); }

    // Steps seen so far, and one line per step ("Write C:\Quintavel\Init").
    int steps() const { return steps_; }
    const QStringList& log() const { return log_; }
    // Whether the planned failure happened.
    bool failed() const { return failed_; }

    // Called by the wrappers for every step: the errno it fails with, or 0.
    int failure(FileStep step, const QString& drivePath);

    static QString stepName(FileStep step);
    static int usualErrno(FileStep step);
    // The program's error number for a step failing with its usual errno.
    static int usualError(FileStep step);

private:
    FileFaultPlan* previous_;
    int steps_ = 0;
    int stepsOfKind_[FileStepKinds] = {};
    std::optional<FileStep> kind_;
    int target_ = 0;
    int error_ = 0;
    bool failed_ = false;
    bool folderSyncs_ = false;
    std::optional<int> cutBackError_;
    bool cutBackFailed_ = false;
    QStringList log_;
    bool recording_ = false;
    std::vector<RecordedCall> calls_;
    struct PathPlan {
        int passing = 0;
        int error = 0;
        int seen = 0;
    };
    QHash<QString, PathPlan> pathPlans_;
    struct RefusalPlan {
        QString path;
        FileStep kind;
        int times = 0;
        int error = 0;
    };
    QList<RefusalPlan> refusals_;
    QHash<QString, int> opens_;
};

// The drive path ("C:\Q\Init", "\\MASTER\Qshare\res") of a host path on the
// test's drives or shares, the temporary file of a replace named as the file
// it replaces; "" for any other path.
QString faultDrivePath(const QString& hostPath);

// Files whose name starts with this take no part in any plan (the lock file
// of a shared folder and its companions: their own tests fail their steps
// through hooks of their own, and a data writer's table fails only the
// writer's steps). Empty: every file takes part.
void leaveOutOfFileFaults(const QString& fileNamePrefix);

// Referenced by the test mains, so that the wrappers are linked into every
// test program whether or not it uses a plan.
void linkFileFaultWrappers();

}  // namespace qv::platform
