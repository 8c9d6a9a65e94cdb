#include "exotics/multibets_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/appended_lines.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/record_line.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;
using platform::AppendFile;

QByteArray multibetRecordLine(const MultibetRecord& r, Precision precision)
{
    QByteArray line;
    line.reserve(64);
    appendMultibetRecordLine(line, r, precision);
    return line;
}

void appendMultibetRecordLine(QByteArray& out, const MultibetRecord& r, Precision precision)
{
    const auto number = [precision](double v) {
        return precision == Precision::Single ? RecordItem::single(singleNumber(v)) : RecordItem::numberItem(v);
    };
    appendRecordLine(out, {number(r.first), number(r.second), number(r.third), RecordItem::textItem(r.type),
                           number(r.amount), number(r.bettor)});
}

namespace {

// Records a read makes room for at once (64 bytes each).
constexpr int MaxReservedRecords = 1 << 20;

}  // namespace

QString sharedTypeCode(const QString& read)
{
    for (const QString& code : {ExoticBetType::Exacta, ExoticBetType::Quinela, ExoticBetType::Trifecta,
                                ExoticBetType::DailyDouble, ExoticBetType::Pick3})
        if (read == code) return code;
    return read;
}

MultibetRecord readMultibetRecord(ItemReader& reader)
{
    MultibetRecord r;
    r.first = reader.number();
    r.second = reader.number();
    r.third = reader.number();
    r.type = sharedTypeCode(reader.item().toText());
    r.amount = reader.number();
    r.bettor = reader.number();
    return r;
}

namespace {

// Reads the race's live file through `readRecords`, which is handed the
// file open for input and the records its lines hold: the status of the
// read, the file closed again whichever way it ends, with the backup's
// notice when the backup holds more records. The file is read under the
// context the caller's step left: a part record at its end, left out of
// what `readRecords` reads, and a record that cannot be read are reported
// under it.
template <typename ReadRecords>
LoadStatus readLiveFile(const EventSettings& event, int race, ReadRecords&& readRecords,
                        BackupCount backupCount = BackupCount::Always)
{
    LoadStatus status = LoadStatus::complete();
    int liveRecords = 0;
    std::optional<RuntimeError> partRecord;
    try {
        closeLiveBetJournal();
        const QString path = raceFilePath(event, names::Multibets, race);
        platform::InputFile file(path);
        if (leaveOutPartRecord(file, MultibetRecordItems)) partRecord = partRecordReport(path, file.context());
        titledWith(file.context(), [&] {
            liveRecords = recordCount(file.data());
            readRecords(file, liveRecords);
        });
    } catch (const RuntimeError& e) {
        status = LoadStatus::failed(e);
    }
    if (partRecord) status = status.withPartRecord(*partRecord);
    // A missing live file holds no records: its backup is checked all the
    // same. A race that is no race has no pair.
    if (backupCount == BackupCount::Skip) return status;
    if (race >= 1 && race <= RaceCount) status = withBackupCheck(status, multibetsPair(event, race), liveRecords);
    return status;
}

// The items of one record as readMultibetRecord reads them, in the same
// order with the same failures, but with the type passed over: it is made
// only for the records that are wanted (typeItem).
struct RecordItems {
    double first = 0;
    double second = 0;
    double third = 0;
    qsizetype typeAt = 0;  // where the type item starts
    double amount = 0;
    double bettor = 0;
};

RecordItems readRecordItems(ItemReader& reader, const platform::InputCursor& at)
{
    RecordItems r;
    r.first = reader.number();
    r.second = reader.number();
    r.third = reader.number();
    r.typeAt = at.pos;
    reader.skip();
    r.amount = reader.number();
    r.bettor = reader.number();
    return r;
}

// The whole record of items read by readRecordItems: the type item is read
// again from where it starts (which the pass over it proved readable), and
// the reader left where it was.
MultibetRecord wholeRecord(const RecordItems& r, ItemReader& reader, platform::InputCursor& at)
{
    const qsizetype next = at.pos;
    at.pos = r.typeAt;
    QString type = sharedTypeCode(reader.item().toText());
    at.pos = next;
    return MultibetRecord{r.first, r.second, r.third, std::move(type), r.amount, r.bettor};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the bytes [b, e) are just what a rewrite writes for the number:
// its digits alone for a whole number of up to 7 digits (which single
// precision holds exactly), else its single-precision text.
bool writtenAsRewritten(const char* b, const char* e, double value)
{
    const qsizetype size = e - b;
    if (size >= 1 && size <= 7 && (size == 1 || *b != '0') && std::all_of(b, e, isDigit)) return true;
    try {
        const std::string text = plainNumberBytes(singleNumber(value), Precision::Single);
        return static_cast<qsizetype>(text.size()) == size && std::equal(b, e, text.data());
    } catch (const RuntimeError&) {
        return false;
    }
}

// Whether the bytes of a record [begin, end), from its first item to past
// its line end, are the line multibetRecordLine writes for it at single
// precision: each number written as the rewrite writes it, the type quoted
// and holding no line break, commas and one CR LF and nothing else.
bool recordAsRewritten(const char* d, qsizetype begin, qsizetype end, const RecordItems& r)
{
    if (end - begin < 2 || d[end - 2] != '\r' || d[end - 1] != '\n') return false;
    const char* p = d + begin;
    const char* const last = d + end - 2;
    // A number ending at the next comma (or, for the last, at the line end).
    const auto number = [&p, last](double value, bool final) {
        const char* const stop = final ? last : static_cast<const char*>(std::memchr(p, ',', last - p));
        if (!stop || !writtenAsRewritten(p, stop, value)) return false;
        p = final ? stop : stop + 1;
        return true;
    };
    if (!number(r.first, false) || !number(r.second, false) || !number(r.third, false)) return false;
    if (p >= last || *p != '"') return false;
    const char* q = p + 1;
    while (q < last && *q != '"' && *q != '\r' && *q != '\n') ++q;
    if (q + 1 >= last || *q != '"' || q[1] != ',') return false;
    p = q + 2;
    return number(r.amount, false) && number(r.bettor, true);
}

}  // namespace

MultibetsRead readMultibets(const EventSettings& event, int race, BackupCount backupCount)
{
    MultibetsRead read;
    read.status = readLiveFile(
        event, race,
        [&read](platform::InputFile& file, int liveRecords) {
            // A record per line, as a rule: room for them at once, up to a
            // bound that a damaged file of many short lines cannot pass.
            read.records.reserve(static_cast<size_t>(std::min(liveRecords, MaxReservedRecords)));
            ItemReader reader(file);
            while (!reader.atEnd()) read.records.push_back(readMultibetRecord(reader));
        },
        backupCount);
    return read;
}

BettorMultibetsRead readMultibetsOfBettor(const EventSettings& event, int race, std::optional<double> bettor)
{
    BettorMultibetsRead read;
    read.status = readLiveFile(event, race, [&read, bettor](platform::InputFile& file, int) {
        ItemReader reader(file);
        platform::InputCursor& at = file.cursor();
        while (!reader.atEnd()) {
            const RecordItems r = readRecordItems(reader, at);
            ++read.recordsRead;
            if (bettor && r.bettor == *bettor) read.records.push_back({read.recordsRead, wholeRecord(r, reader, at)});
        }
    });
    return read;
}

MultibetsWithout readMultibetsWithout(const EventSettings& event, int race, const std::vector<int>& numbers,
                                      BackupCount backupCount)
{
    MultibetsWithout read;
    read.status = readLiveFile(event, race, [&read, &numbers](platform::InputFile& file, int) {
        ItemReader reader(file);
        platform::InputCursor& at = file.cursor();
        const char* const d = file.data().constData();
        read.keptLines.reserve(file.data().size());
        auto asked = numbers.begin();
        // The kept records written as they stand, not yet copied.
        qsizetype runBegin = 0;
        qsizetype runEnd = 0;
        const auto copyRun = [&] {
            if (runEnd > runBegin) read.keptLines.append(d + runBegin, runEnd - runBegin);
            runBegin = runEnd = 0;
        };
        while (!reader.atEnd()) {
            const qsizetype begin = at.pos;
            const RecordItems r = readRecordItems(reader, at);
            const qsizetype end = at.pos;
            const int number = ++read.recordsRead;
            while (asked != numbers.end() && *asked < number) ++asked;
            if (asked != numbers.end() && *asked == number) {
                read.taken.push_back({number, wholeRecord(r, reader, at)});
                continue;
            }
            if (read.failure) continue;
            if (recordAsRewritten(d, begin, end, r)) {
                if (runEnd != begin) {
                    copyRun();
                    runBegin = begin;
                }
                runEnd = end;
                continue;
            }
            copyRun();
            try {
                read.keptLines += multibetRecordLine(wholeRecord(r, reader, at), Precision::Single);
            } catch (const RuntimeError& e) {
                read.failure = e;
            }
        }
        if (!read.failure) copyRun();
    }, backupCount);
    return read;
}

void appendMultibetRecord(const QString& drivePath, const MultibetRecord& r)
{
    closeLiveBetJournal();
    AppendFile file(drivePath);
    appendStart(file, MultibetRecordItems);
    file.write(multibetRecordLine(r));
    file.close();
}

PairAppend appendMultibetsToPair(const EventSettings& event, int race, const std::vector<MultibetRecord>& records)
{
    PairAppend done;
    AppendedLines live{raceFilePath(event, names::Multibets, race), 0, {}};
    AppendedLines backup{raceFilePath(event, names::MultibetsBackup, race), 0, {}};
    closeBetJournals();
    std::optional<AppendFile> liveFile;
    std::optional<AppendFile> backupFile;
    try {
        liveFile.emplace(live.drivePath);
        live.offset = appendStart(*liveFile, MultibetRecordItems);
        for (const MultibetRecord& r : records) {
            const QByteArray line = multibetRecordLine(r);
            live.lines << line;
            liveFile->write(line);
            ++done.inLive;
            if (!backupFile) {
                backupFile.emplace(backup.drivePath);
                backup.offset = appendStart(*backupFile, MultibetRecordItems);
            }
            backup.lines << line;
            backupFile->write(line);
            ++done.inBackup;
        }
        liveFile->close();
        if (backupFile) backupFile->close();
    } catch (const RuntimeError& e) {
        done.failure = e;
        liveFile.reset();
        backupFile.reset();
        done.inLive = standingLines(live, done.inLive);
        if (!backup.lines.isEmpty()) done.inBackup = standingLines(backup, done.inBackup);
    }
    return done;
}

FilePair multibetsPair(const EventSettings& event, int race)
{
    FilePair pair = racePair(event, names::Multibets, names::MultibetsBackup, race, context::MultibetsOutput,
                             context::MultibetsBackupOutput);
    pair.recordItems = MultibetRecordItems;
    return pair;
}

void rewriteMultibetsPair(const EventSettings& event, int race, const std::vector<MultibetRecord>& records)
{
    // A record that cannot be written is the live file's failure.
    const QByteArray bytes = underContext(context::MultibetsOutput, [&] {
        QByteArray lines;
        lines.reserve(24 * static_cast<qsizetype>(records.size()));
        for (const MultibetRecord& r : records) appendMultibetRecordLine(lines, r, Precision::Single);
        closeLiveBetJournal();
        return lines;
    });
    rewritePair(multibetsPair(event, race), bytes);
}

void rewriteKeptMultibets(const EventSettings& event, int race, const MultibetsWithout& read)
{
    underContext(context::MultibetsOutput, [&] {
        if (read.failure) throw *read.failure;
        closeLiveBetJournal();
    });
    rewritePair(multibetsPair(event, race), read.keptLines);
}

void putInRefundRow(RaceState& raceState, int row, const MultibetRecord& r)
{
    raceState.RefundRows(row, 1) = singleNumber(r.first);
    raceState.RefundRows(row, 2) = singleNumber(r.second);
    raceState.RefundRows(row, 3) = singleNumber(r.third);
    raceState.RefundRows(row, 4) = singleNumber(r.amount);
    raceState.RefundRows(row, 5) = singleNumber(r.bettor);
    raceState.RefundTypes(row) = r.type;
}

MultibetRecord multibetOfRefundRow(const RaceState& raceState, int row)
{
    const Table2<float>& rows = raceState.RefundRows;
    return MultibetRecord{rows(row, 1), rows(row, 2), rows(row, 3), raceState.RefundTypes(row), rows(row, 4),
                          rows(row, 5)};
}

}  // namespace qv
