#include "common/roster_file.h"

#include <algorithm>
#include <cmath>

#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/record_line.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;
using platform::InputFile;

namespace {

InputFile openRosterForReading(const QString& path, MissingRoster missing)
{
    try {
        return InputFile(path);
    } catch (const RuntimeError& e) {
        if (e.number() != err::FileNotFound || missing == MissingRoster::Fail) throw;
        // A roster lost while its backup still holds the bettors is not
        // started afresh: the next save would write the empty roster over
        // the backup as well. The load fails and the backup can be restored.
        if (fileHoldsRecords(dataFilePath(names::BettorsBackup))) throw;
        Files::replaceWhole(path, QByteArray());
        return InputFile(path);
    }
}

// The highest number found at item `bettorItem` of the records of one file.
double highestInFile(const QString& path, int itemsPerRecord, int bettorItem)
{
    std::optional<InputFile> file;
    try {
        file.emplace(path);
    } catch (const RuntimeError& e) {
        if (e.number() == err::FileNotFound) return 0;
        throw;
    }
    ItemReader reader(*file);
    double highest = 0;
    try {
        while (!reader.atEnd()) {
            // Only the bettor's item is converted; the others are passed
            // over with the failures a full read would give.
            for (int item = 1; item <= itemsPerRecord; ++item) {
                if (item != bettorItem) {
                    reader.skip();
                } else if (const std::optional<double> n = reader.numberOrNone()) {
                    highest = std::max(highest, *n);
                }
            }
        }
    } catch (const RuntimeError& e) {
        // A record cut short by the end of the file ends the scan.
        if (e.number() != err::InputPastEndOfFile) throw;
    }
    return highest;
}

}  // namespace

LoadStatus readRoster(RosterState& roster, MissingRoster missing)
{
    Table2<FieldValue>& t = roster.BettorTable;
    // Every row emptied: number EmptySlotNumber, name "".
    if (t.rows() > 0) t.fillRows({FieldValue::number(EmptySlotNumber), FieldValue::text(QString())});
    roster.NextBettor = 1;

    int liveRecords = 0;
    try {
        underContext(context::BettorsInput, [&] {
            InputFile file = openRosterForReading(dataFilePath(names::Bettors), missing);
            liveRecords = recordCount(file.data());
            ItemReader reader(file);
            int records = 0;
            double lastNumber = 0;
            while (!reader.atEnd()) {
                const FieldValue number = reader.item();
                const FieldValue name = reader.item();
                const double n = number.toNumber();
                const int row = records + 1;
                t(row, 1) = number;
                t(row, 2) = name;
                records = row;
                lastNumber = n;
            }
            roster.NextBettor = records > 0 ? lastNumber + 1 : 1;
        });
    } catch (const RuntimeError& e) {
        return LoadStatus::failed(e);
    }
    return withBackupCheck(LoadStatus::complete(), rosterPair(), liveRecords);
}

bool isEmptyRosterRow(const RosterState& roster, int row)
{
    const Table2<FieldValue>& t = roster.BettorTable;
    return numberEquals(t(row, 1), EmptySlotNumber) && t(row, 2).toText().isEmpty();
}

bool isBettorRow(const RosterState& roster, int row)
{
    const Table2<FieldValue>& t = roster.BettorTable;
    if (numberEquals(t(row, 1), EmptySlotNumber)) return false;
    return !(numberEquals(t(row, 1), DeletedBettorNumber) && t(row, 2).toText().isEmpty());
}

std::vector<BettorRecord> rosterRecords(const RosterState& roster)
{
    const Table2<FieldValue>& t = roster.BettorTable;
    std::vector<BettorRecord> records;
    for (int row = 1; row <= t.rows(); ++row) {
        if (isBettorRow(roster, row)) records.push_back(BettorRecord{t(row, 1), t(row, 2)});
    }
    return records;
}

std::vector<BettorRecord> bettorTableRows(const RosterState& roster, int last)
{
    const Table2<FieldValue>& t = roster.BettorTable;
    if (last > t.rows()) throw RuntimeError(err::SubscriptOutOfRange);
    std::vector<BettorRecord> rows;
    rows.reserve(static_cast<size_t>(std::max(last, 0)));
    for (int row = 1; row <= last; ++row) rows.push_back(BettorRecord{t(row, 1), t(row, 2)});
    return rows;
}

int bettorRowsInUse(const EventSettings& event, const RosterState& roster)
{
    return std::min(toIndex(event.MaxBettors.toNumber()), roster.BettorTable.rows());
}

std::vector<BettorRecord> readRosterRecords(const QString& path, const QString& readContext, int limit)
{
    InputFile file(path, readContext);
    ItemReader reader(file);
    std::vector<BettorRecord> records;
    while (!reader.atEnd()) {
        if (limit >= 0 && static_cast<int>(records.size()) >= limit) throw RuntimeError(err::SubscriptOutOfRange);
        BettorRecord r;
        r.number = reader.item();
        r.name = reader.item();
        records.push_back(r);
    }
    return records;
}

namespace {

QByteArray rosterBytes(const std::vector<BettorRecord>& records)
{
    QByteArray bytes;
    for (const BettorRecord& r : records) bytes += bettorRecordLine(r);
    return bytes;
}

}  // namespace

FilePair rosterPair()
{
    return dataPair(names::Bettors, names::BettorsBackup, context::BettorsOutput, context::BettorsBackupOutput,
                    PairRemedy::Restore);
}

void writeRosterFile(const QString& path, const std::vector<BettorRecord>& records)
{
    Files::replaceWhole(path, rosterBytes(records));
}

void writeRosterPair(const RosterState& roster)
{
    writeRosterPair(rosterRecords(roster));
}

void writeRosterPair(const std::vector<BettorRecord>& records, PairWrite write)
{
    // A record that cannot be written is the live file's failure.
    const QByteArray bytes = underContext(context::BettorsOutput, [&] { return rosterBytes(records); });
    rewritePair(rosterPair(), bytes, write);
}

void clearRosterFiles(RosterState& roster)
{
    const BettorRecord any = anyBettorRecord();
    rewritePair(rosterPair(), rosterBytes({any}), PairWrite::Clear);

    Table2<FieldValue>& t = roster.BettorTable;
    for (int row = 1; row <= t.rows(); ++row) {
        t(row, 1) = row == 1 ? any.number : FieldValue::number(EmptySlotNumber);
        t(row, 2) = row == 1 ? any.name : FieldValue::text(QString());
    }
    roster.NextBettor = AnyBettorNumber + 1;
}

double highestBettorInBetFiles()
{
    return underContext(context::BettorNumbersInput, [] {
        double highest = 0;
        for (int race = 1; race <= RaceCount; ++race) {
            // BetRecord: bettor, post, kind, amount.
            highest = std::max(highest, highestInFile(raceFilePath(names::Bets, race), 4, 1));
            // MultibetRecord: three posts, type, amount, bettor.
            highest = std::max(highest, highestInFile(raceFilePath(names::Multibets, race), 6, 6));
        }
        return highest;
    });
}

void raiseNextBettorPastNumbersInUse(RosterState& roster)
{
    const Table2<FieldValue>& t = roster.BettorTable;
    double next = std::max(roster.NextBettor, std::floor(highestBettorInBetFiles()) + 1);
    for (int row = 1; row <= t.rows(); ++row) {
        if (isEmptyRosterRow(roster, row)) continue;
        next = std::max({next, static_cast<double>(row) + 1, std::floor(t(row, 1).toNumber()) + 1});
    }
    roster.NextBettor = next;
}

}  // namespace qv
