#pragma once
// Drives and files: the only place where the program's drive-letter paths
// ("C:\Quintavel\Init") become host paths, and the file objects that every
// read and append goes through. Failures throw qv::RuntimeError with the old
// run-time error numbers.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace qv::platform {

// The folder that a computer offers to the others: "\\NAME\Qshare\".
inline const QString ShareFolder = QStringLiteral("Qshare");

// Drive map. Without QUINTAVEL_DRIVES, drive C: is the user's home folder and
// no other letter is a drive. With QUINTAVEL_DRIVES=<root>, letter X is the
// folder <root>/X when that folder exists. Tests set the root directly.
//
// Shared folders of other computers: "\\NAME\Qshare\x" is the file
// <share root>/NAME/Qshare/x, the share root given by QUINTAVEL_SHARES (one
// folder per computer name, each offering its "Qshare" folder, typically a
// mounted network folder). NAME is matched without regard to letter case.
class Drives {
public:
    // Root folder holding one folder per drive letter; empty = default map.
    static void setRoot(const QString& root);
    static QString root();

    // Root folder holding one folder per computer name; empty = none (every
    // share path is then error 52, the network is not there).
    static void setShareRoot(const QString& root);
    static QString shareRoot();

    // Host path of a drive-letter path. "\" and "/" both separate; doubled
    // separators and "." steps are harmless. Throws 76 for a path without a
    // drive letter or with a ".." step, 68 for a letter that is no drive.
    // A share path "\\NAME\Qshare\..." is the one path without a drive
    // letter: 52 when NAME is not a plain computer name (letters, digits,
    // "-" and "_"), names no computer of the share root, or that computer
    // offers no "Qshare" folder.
    static QString hostPath(const QString& drivePath);

    // True for a share path ("\\" followed by a computer name).
    static bool isSharePath(const QString& path);
    // A plain computer name: letters, digits, "-" and "_", at least one.
    // Nothing else may stand between "\\" and "\Qshare\", so that no name
    // can lead a share path into another folder.
    static bool isComputerName(const QString& name);

    // True when the letter (A..Z, either case) maps to an existing folder.
    static bool isDrive(QChar letter);
    // The letters that are drives, upper case, in alphabetical order.
    static QStringList letters();
};

// Read position in a file opened for input: the whole file is read at open.
struct InputCursor {
    QByteArray data;
    qsizetype pos = 0;
    bool atEnd() const { return pos >= data.size(); }
};

// What the file layer keeps of a file an object holds open (files.cpp).
struct HeldFile;

// A file read whole at open, held open (for strict mode) while the object
// lives and closed when it goes, however the step that opened it ends; a
// moved-from object holds nothing. A whole file is written with
// Files::replaceWhole, never through an object.
class InputFile {
public:
    // 53 when the file is missing, 76 when its folder is missing, 75 for a
    // folder. The form with a `context` first makes it the file context (see
    // file_context.h), so a failed open carries it as its title.
    explicit InputFile(const QString& drivePath);
    InputFile(const QString& drivePath, const QString& context);
    // The file, or nothing where the open would fail with 53 (a file missing
    // from a folder that is there); every other failure throws as above. For
    // steps that pass over a missing file: no failure is raised for it.
    static std::optional<InputFile> openIfPresent(const QString& drivePath);
    static std::optional<InputFile> openIfPresent(const QString& drivePath, const QString& context);
    ~InputFile();
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The read position in the bytes read at open.
    InputCursor& cursor();
    const InputCursor& cursor() const;
    bool atEnd() const { return cursor().atEnd(); }
    const QByteArray& data() const { return cursor().data; }
    // The drive path it was opened with.
    const QString& drivePath() const;
    // The context it was opened under: the one given, or for an open given
    // none, the text the step before it left as the file context. What a
    // read finds in the file is reported under it.
    const QString& context() const;

private:
    InputFile(const QString& drivePath, const QString& hostPath, QByteArray data);

    std::unique_ptr<HeldFile> file_;
};

// A file held open for adding to its end (the bet journals, the exotic bets
// files, appended transfers). The destructor closes it without a word: for
// the way out of a step that already failed, and for files whose records
// their step made durable (close()). A moved-from object holds nothing.
class AppendFile {
public:
    // Creates a missing file: 76 when its folder is missing, 75 for a
    // folder, 70 for a file or folder it may not change. The form with a
    // `context` first makes it the file context.
    explicit AppendFile(const QString& drivePath);
    AppendFile(const QString& drivePath, const QString& context);
    ~AppendFile();
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Writes bytes at the end of the file and hands them to the system at
    // once: a written line is never held back in the program. 61/70/57 on a
    // failed write, which leaves the file at its former length (no part of
    // the bytes stays). When that cut-back fails too, the failure is the
    // cut-back's (57, or 70 for a file it may not change) and its note says
    // that the file may now end in a part record. 52 once the file is closed.
    void write(const QByteArray& bytes);
    // The bytes after the file's last line end: a last line without its line
    // end, "" when the file is empty or ends in one. 57 when it cannot be
    // read back, 52 once the file is closed.
    QByteArray lastLine() const;
    // Cuts the file back to a length it had (a part record taken off its
    // end), durable with the next sync or close; a failure as a failed
    // write's cut-back.
    void cutBack(qint64 length);
    // The length of the file: where the next write will start (52 once the
    // file is closed).
    qint64 end() const;
    // Makes what was written durable (fsync). A failure throws 61/70/57;
    // what the file then holds is known only by reading it again.
    void sync();
    // Closes the file, what was written first made durable: a failed sync
    // or close throws 61 (no space), 70 (read-only) or 57 (I/O error) with
    // the file closed all the same, and what it then holds is known only by
    // reading it again. Closing a closed file does nothing.
    void close();
    bool isOpen() const { return file_ != nullptr; }
    // The drive path it was opened with ("" once closed).
    QString drivePath() const;

private:
    std::unique_ptr<HeldFile> file_;
};

class Files {
public:
    // Whether an InputFile or AppendFile holds this file open (the same file
    // under any spelling of its path).
    static bool isOpen(const QString& drivePath);
    // The drive paths of the files the objects hold open, in the order they
    // were opened: empty when nothing is left open.
    static QStringList openFiles();

    // Replaces a whole file with these bytes, or creates it, and returns only
    // when the new bytes are on the disk: they go to a temporary file in the
    // same folder, whose every write, sync and close is checked before it is
    // renamed over the file. A failure at any step leaves the old file whole
    // (or no file), removes the temporary file and throws: 76 for a missing
    // folder, 75 for a directory, 70 for a file or folder it may not change
    // (a read-only file system included, and in strict mode a file an
    // object holds open), 61 for a full disk, 57 for an I/O error or any other
    // failure. Once the new file is renamed over the old one, the folder is
    // synced so that the rename is on the disk too: a file system that
    // cannot sync a folder is no failure, but any other failure of it is
    // reported as a failed sync is, with a note that the file was replaced
    // but the change may not be on the disk (it stays in place: the old
    // contents are gone), and marked as a failure met once the change was
    // made (RuntimeError::changeMade). Every whole-file write of the program goes through
    // here.
    static void replaceWhole(const QString& drivePath, const QByteArray& bytes);
    static void replaceWhole(const QString& drivePath, const QByteArray& bytes, const QString& context);
    // The temporary file that replaceWhole writes beside a file is named
    // "<name>" + TemporaryMark + six letters or digits.
    static inline const QString TemporaryMark = QStringLiteral(".qvnew-");
    // The name of the file a temporary file stands in for ("" for a name that
    // is not a temporary file's).
    static QString targetOfTemporary(const QString& fileName);

    // Cuts a file back to a length it had (what an append added taken out
    // again) and makes the cut durable; failures as for a write, and one
    // after the open (the cut, its sync or close) carries the note that the
    // file may still end in what was added (addedBytesNote).
    static void cutBack(const QString& drivePath, qint64 length);
    // The name a drive path ends in ("Bets Race1" of "C:\Quintavel\Bets
    // Race1"), as the notes of failures name a file.
    static QString nameOf(const QString& drivePath);
    // The note of a failed write whose cut-back failed, naming the file:
    // "Bets Race1 may now end in a part record".
    static QString partRecordNote(const QString& drivePath);
    // The note of a failed Files::cutBack: "Bets Race1 may still end in what
    // was added to it".
    static QString addedBytesNote(const QString& drivePath);

    // Deletes a file: 53 when missing, 76 when its folder is missing. The
    // deletion is on the disk only once its folder is synced (syncFolderOf):
    // a power cut before that may bring the file back.
    static void remove(const QString& drivePath);
    static void remove(const QString& drivePath, const QString& context);
    // Makes the deletions done so far in the folder of this file durable (a
    // sync of the folder): one call after several deletions in one folder is
    // enough, and it comes before anything reports them as done or prints
    // what relies on them. As replaceWhole's folder sync, a file system that
    // cannot sync a folder is no failure; any other failure is reported as a
    // failed sync is, with the note that the file was deleted but the change
    // may not be on the disk (deletedNote), marked changeMade.
    static void syncFolderOf(const QString& drivePath);
    static void syncFolderOf(const QString& drivePath, const QString& context);
    // A deletion made durable: remove, then syncFolderOf.
    static void removeDurably(const QString& drivePath);
    static void removeDurably(const QString& drivePath, const QString& context);
    // The note of a failed folder sync after a deletion: "Bets Race1 was
    // deleted, but the change may not be on the disk".
    static QString deletedNote(const QString& drivePath);
    // Copies a file over another (the backup twin over the live file) as one
    // replaceWhole: 53 when the source is missing, 76 when a folder is
    // missing; a failure leaves the target as it was.
    static void copy(const QString& fromDrivePath, const QString& toDrivePath);
    static void copy(const QString& fromDrivePath, const QString& toDrivePath, const QString& context);
    // Makes a directory: 75 when it exists, 76 when its parent is missing.
    static void makeDir(const QString& drivePath);
    // Makes a directory unless it exists: true when it was made, false when
    // it was there already; other failures as makeDir.
    static bool makeDirIfMissing(const QString& drivePath);
    static bool makeDirIfMissing(const QString& drivePath, const QString& context);
    static bool fileExists(const QString& drivePath);
    static bool dirExists(const QString& drivePath);

    // Names of the folders / files directly inside a folder, sorted without
    // regard to letter case; the files leave out the program's leftovers
    // (platform/leftovers.h). 76 when the folder is missing.
    static QStringList directories(const QString& folderDrivePath);
    static QStringList files(const QString& folderDrivePath);
    // The names of everything a folder holds (files, folders, links, the
    // program's leftovers), or nothing when it cannot be listed: for passing
    // over, with one look at the folder, files of a set most of which are
    // missing.
    static std::optional<QSet<QString>> namesIn(const QString& folderDrivePath);
    // The name of the file inside a folder whose name equals `name` without
    // regard to letter case (the exact name first), or "" when there is none.
    static QString findFileName(const QString& folderDrivePath, const QString& name);

    // Strict mode (tests): deleting, copying over or rewriting a file that an
    // InputFile or AppendFile holds open fails with 70, as on the original platform.
    static void setStrict(bool on);
    static bool strict();
};

// Error number of a failed open, unlink or mkdir of a host path, from the
// system's errno: a missing file is 53 when its folder is there (else 76).
int hostErrorNumber(int error, const QString& hostPath);

}  // namespace qv::platform
