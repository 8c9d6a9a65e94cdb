#pragma once
// The exotic bets of a race: the live file "Multibets" and its backup
// "Multibetsbackup" (each followed by the race suffix), one record per single
// combination. The backup holds the same records in the same order; it is
// written in the same operation as the live file, always after it. The
// record number of a record is its 1-based line position in the live file;
// no item holds it, and a rewrite renumbers the survivors by position.
//
// None of these functions sets FileContext, except the pair rewrite (the
// file being written): each handler names its own.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "common/file_pair.h"
#include "common/load_status.h"
#include "common/numbers.h"
#include "common/state_groups.h"

namespace qv {

class ItemReader;

namespace context {
inline const QString MultibetsOutput = QStringLiteral("Multibets output");
inline const QString MultibetsBackupOutput = QStringLiteral("Multibetsbackup output");
}  // namespace context

// The five bet type codes, compared exactly and case-sensitively.
namespace ExoticBetType {
inline const QString Exacta = QStringLiteral("EX");
inline const QString Quinela = QStringLiteral("Q");
inline const QString Trifecta = QStringLiteral("T");
inline const QString DailyDouble = QStringLiteral("DD");
inline const QString Pick3 = QStringLiteral("P3");
}  // namespace ExoticBetType

// A type code as read, or the program's own copy of that code: a file of
// many records then holds one copy of each code instead of one a record.
QString sharedTypeCode(const QString& read);

// The exotic bets files are opened for one read or append and closed again.
// They take the place of the bet journals: every function here closes the
// live bets journal before it opens an exotic bets file, and the backup
// journal too before it opens the backup.

// One single combination: six items, in this order in the file.
constexpr int MultibetRecordItems = 6;
struct MultibetRecord {
    double first = 0;   // post 1..21: first place, or the first leg's winner
    double second = 0;  // post 1..21: second place, or the second leg's winner
    double third = 0;   // post 1..21 for T and P3, 0 for EX, Q and DD
    QString type;       // ExoticBetType code, written between double quotes
    double amount = 0;  // dollars on this one combination, may carry cents
    double bettor = 0;  // the bettor's number in the roster

    bool operator==(const MultibetRecord&) const = default;
};

// The record line (CR LF included): the five numbers bare, the type quoted,
// e.g. 3,5,0,"EX",2,17. The bet being made writes its numbers as they are;
// a rewrite from the work tables writes them at single precision.
QByteArray multibetRecordLine(const MultibetRecord& r, Precision precision = Precision::Double);
// The same line added to `out` in place (a rewrite of thousands of records
// is one buffer, not a line each); a record that cannot be written adds
// nothing and throws as multibetRecordLine does.
void appendMultibetRecordLine(QByteArray& out, const MultibetRecord& r, Precision precision);

// Reads the six items of the next record of a file open for input: a bare
// item as a number (an empty item as 0, ".25" and "0.25" alike), the type as
// text. Error 62 for a record cut off by the end of the file, 13 for a
// number item holding text.
MultibetRecord readMultibetRecord(ItemReader& reader);

// What a read of a race's live file gave: the whole records in file order
// (record number = index + 1) and whether the read got to the end.
struct MultibetsRead {
    std::vector<MultibetRecord> records;
    LoadStatus status = LoadStatus::complete();

    // The record number the next appended record receives.
    int nextRecordNumber() const { return static_cast<int>(records.size()) + 1; }
};

// Reads every record of the race's live file (closed again whichever way the
// read ends). An empty file gives no records. A missing file gives no records
// and a failed status with error 53 (it is not created: what to do about it
// is the caller's business); a failure part way keeps the records read before
// it. Reports nothing; a backup holding more records than the live file (a
// missing one holds none) is the status's notice, and a part record at the
// end of the live file (common/appended_lines.h), neither read nor counted,
// is the status's partRecord, under the caller's file context.
//
// A caller that shows no notice asks for the backup not to be counted
// (BackupCount::Skip): the backup is not opened, and the status holds no
// notice.
enum class BackupCount { Always, Skip };
MultibetsRead readMultibets(const EventSettings& event, int race, BackupCount backupCount = BackupCount::Always);

// A record with its record number.
struct NumberedMultibet {
    int recordNumber = 0;
    MultibetRecord record;
};

// What a read of the race's live file gave for one bettor: the records
// whose bettor number equals `bettor` (numeric comparison; none for no
// bettor), in file order, and how many whole records were read in all.
struct BettorMultibetsRead {
    std::vector<NumberedMultibet> records;
    int recordsRead = 0;
    LoadStatus status = LoadStatus::complete();

    int nextRecordNumber() const { return recordsRead + 1; }
};

// readMultibets kept to one bettor's records: every record is read with
// the same failures at the same place, and the status is the same (the
// backup's notice included); the other bettors' records are passed over.
BettorMultibetsRead readMultibetsOfBettor(const EventSettings& event, int race, std::optional<double> bettor);

// What a read of the race's live file gave for a rewrite without some of
// its records: those records, and the bytes of all the others as
// rewriteMultibetsPair writes them.
struct MultibetsWithout {
    std::vector<NumberedMultibet> taken;  // the records of the numbers asked that the file holds, in file order
    int recordsRead = 0;
    LoadStatus status = LoadStatus::complete();
    // The lines of the other records, each as multibetRecordLine writes it
    // at single precision, in file order: a line the file holds in just
    // that form is copied as it stands. Up to the first record that cannot
    // be written, whose failure is `failure` (the rewrite's to meet; the
    // read's own is in status).
    QByteArray keptLines;
    std::optional<RuntimeError> failure;
};

// Reads the race's live file as readMultibets does (the same failures at the
// same place, the same status, the backup counted or not as asked), keeping
// apart the records of `numbers` (ascending record numbers).
MultibetsWithout readMultibetsWithout(const EventSettings& event, int race, const std::vector<int>& numbers,
                                      BackupCount backupCount = BackupCount::Always);

// Appends one record line to a file, creating a missing file, and closes it
// again, the record on the disk. A failed write leaves the file as it was
// (a part record at its end, if its cut-back failed); failures pass to the
// caller.
void appendMultibetRecord(const QString& drivePath, const MultibetRecord& r);

// Records appended to the race's live file and its backup: how many stand in
// each, and the failure that stopped the append (none when all stand).
struct PairAppend {
    int inLive = 0;
    int inBackup = 0;
    std::optional<RuntimeError> failure;
};

// Appends the records to the race's live file and its backup, each file
// opened once (the backup when the first record reached the live file),
// record by record, live then backup, each written at once; then both are
// made durable and closed. After a failure the files say which records stand:
// a failed write was cut back, so the live file is at most one record ahead
// of the backup; after a failed sync or close the files are read again. A
// missing file is created; the backup is never written before its live file.
// Each file is made ready first (appendStart): a part record a failed append
// left at its end is cut away.
PairAppend appendMultibetsToPair(const EventSettings& event, int race, const std::vector<MultibetRecord>& records);

// The race's live file and its backup as a pair: FileContext "Multibets
// output" and "Multibetsbackup output", which the rewrite sets.
FilePair multibetsPair(const EventSettings& event, int race);

// Replaces the race's live file and then its backup, each whole, by these
// records in order, numbers at single precision, through rewritePair: a
// plain failure changed nothing (a failed backup puts the live file back),
// PairError tells of a refusal (the backup holds more records) or of a live
// file that holds the change while its backup could not take it.
void rewriteMultibetsPair(const EventSettings& event, int race, const std::vector<MultibetRecord>& records);

// The same with the kept records of a read that took some out: the pair
// holds the records of the file less those, as the rewrite of the records
// themselves would write them (a kept record that cannot be written is the
// live file's failure, before anything is written).
void rewriteKeptMultibets(const EventSettings& event, int race, const MultibetsWithout& read);

// The work-table layout of a race's records: RefundRows row r holds record r
// as first, second, third post, amount, bettor (single precision) and
// RefundTypes(r) its type.
void putInRefundRow(RaceState& raceState, int row, const MultibetRecord& r);
MultibetRecord multibetOfRefundRow(const RaceState& raceState, int row);

}  // namespace qv
