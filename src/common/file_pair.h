#pragma once
// A live data file and its backup twin (bets, exotic bets, roster, horses),
// rewritten as one unit, and the rule that keeps a backup holding more
// records than its live file from being written over.
//
// Every whole rewrite of a pair goes through rewritePair: it reads the live
// file's bytes, replaces the live file, then the backup, and when the backup
// cannot be replaced it puts the live file back as it was. Appends are not
// rewrites: they go on to both files whatever their counts.
#include <QByteArray>
#include <QString>
#include <optional>

#include "common/load_status.h"
#include "common/state_groups.h"
#include "platform/errors.h"

namespace qv {

// How the files of a pair are brought in line again when the backup holds
// more records than the live file.
enum class PairRemedy {
    RestoreOrClearRace,  // a race's files: "Use Backup Files" or the clear of the race
    Restore,             // the roster: "Use Backup Files"
};

struct FilePair {
    QString livePath;       // drive paths
    QString backupPath;
    QString liveName;       // as the messages name the files: "Bets Race1"
    QString backupName;     // "Betsbackup Race1"
    QString liveContext;    // FileContext while the live file is read, replaced or put back
    QString backupContext;  // FileContext while the backup is read or replaced
    PairRemedy remedy = PairRemedy::RestoreOrClearRace;
    // Appended files: the items of a whole record, so that a part record at
    // the end of either file is not counted (common/appended_lines.h); 0 for
    // files rewritten whole, whose every line counts.
    int recordItems = 0;
};

// The pair of a race's files in the event's data directory: base names from
// file_names.h and the race.
FilePair racePair(const EventSettings& event, const QString& liveBase, const QString& backupBase, int race,
                  const QString& liveContext, const QString& backupContext);
// The pair of two files of the event's data directory that are not per race.
FilePair dataPair(const EventSettings& event, const QString& liveName, const QString& backupName,
                  const QString& liveContext, const QString& backupContext, PairRemedy remedy);

// The records a file's bytes hold: its lines that hold anything (a line end
// is LF, a CR before it belongs to it; the last line needs none).
int recordCount(const QByteArray& bytes);

// The records of a file as it stands, a missing file holding none, a part
// record at the end of an appended file (records of `recordItems` items)
// left out. Other failures to read it pass to the caller, read under
// `context` or (without one) under the caller's.
int fileRecordCount(const QString& drivePath, const std::optional<QString>& context = std::nullopt,
                    int recordItems = 0);

namespace pairmsg {
// The title of the box that shows a load's notice.
inline const QString NoticeTitle = QStringLiteral("Backup files");
}  // namespace pairmsg

// What the backup-ahead message is for: a load that found it, or a rewrite
// that it refused.
enum class BackupAheadAt { Load, Rewrite };

// The one text of a backup holding more records than its live file, e.g.
// "Bettorsbackup holds 57 records but Bettors only 0. Use Backup Files to
// bring the backup's records back. Nothing was written."
QString backupAheadMessage(const FilePair& pair, int liveRecords, int backupRecords, BackupAheadAt at);

// The check of a load that has read the live file (`liveRecords` of them):
// the backup's records are counted, and when they are more the load's
// status carries the message as its notice. A backup that cannot be read
// gives no notice (the rewrite that would need it refuses on its own).
LoadStatus withBackupCheck(LoadStatus status, const FilePair& pair, int liveRecords);

// A pair rewrite that ended otherwise than with both files replaced and
// otherwise than with nothing changed. (A plain RuntimeError from
// rewritePair means that nothing changed: the live file failed, or the
// backup failed and the live file was put back as it was.)
class PairError : public RuntimeError {
public:
    enum class Kind {
        // The backup holds more records than the live file: refused before
        // anything was written. Error 70.
        BackupAhead,
        // The backup could not be replaced, nor the live file put back: the
        // live file holds the change, the backup the records from before it.
        // The error number is the backup's failure.
        LiveChanged,
    };
    PairError(Kind kind, int number, QString message, QString context);

    Kind kind() const { return kind_; }
    bool liveChanged() const { return kind_ == Kind::LiveChanged; }
    // The whole text a report shows (fileErrorText gives it too).
    const QString& message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

// What a rewrite writes, which tells whether the backup-ahead rule refuses
// it: only what comes from the live file may not go over a fuller backup.
enum class PairWrite {
    Records,        // the live file's records as changed: refused while the backup holds more
    BackupRecords,  // the backup's own records as the viewer showed them, less one removed
    Clear,          // a clear that empties both files on purpose
};

// Replaces the live file and then the backup, each whole, by `bytes`. The
// live file's bytes are read first (a missing file is put back as missing).
// FileContext names the file of the step that failed: the live file's
// context for its read, its replace and its put-back, the backup's for its
// count and its replace. Throws a plain RuntimeError when nothing changed,
// PairError otherwise (see above). The one exception is a failed sync of
// the folder after a replace's rename (Files::replaceWhole), which its note
// names and RuntimeError::changeMade marks: that file holds its new bytes,
// though perhaps not on the disk (the live file after a backup's, which is
// then not put back). A put-back that deletes the live file syncs its folder
// before a plain failure says nothing changed.
void rewritePair(const FilePair& pair, const QByteArray& bytes, PairWrite write = PairWrite::Records);

}  // namespace qv
