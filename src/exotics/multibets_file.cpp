#include "exotics/multibets_file.h"

#include <algorithm>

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
    const auto number = [precision](double v) {
        return precision == Precision::Single ? RecordItem::single(singleNumber(v)) : RecordItem::numberItem(v);
    };
    return formatRecordLine({number(r.first), number(r.second), number(r.third), RecordItem::textItem(r.type),
                             number(r.amount), number(r.bettor)});
}

namespace {

// Records a read makes room for at once (64 bytes each).
constexpr int MaxReservedRecords = 1 << 20;

// A type code as read, or the program's own copy of that code: a file of
// many records then holds one copy of each code instead of one a record.
QString sharedTypeCode(const QString& read)
{
    for (const QString& code : {ExoticBetType::Exacta, ExoticBetType::Quinela, ExoticBetType::Trifecta,
                                ExoticBetType::DailyDouble, ExoticBetType::Pick3})
        if (read == code) return code;
    return read;
}

}  // namespace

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

MultibetsRead readMultibets(int race)
{
    MultibetsRead read;
    int liveRecords = 0;
    try {
        closeLiveBetJournal();
        platform::InputFile file(raceFilePath(names::Multibets, race));
        liveRecords = recordCount(file.data());
        // A record per line, as a rule: room for them at once, up to a
        // bound that a damaged file of many short lines cannot pass.
        read.records.reserve(static_cast<size_t>(std::min(liveRecords, MaxReservedRecords)));
        ItemReader reader(file);
        while (!reader.atEnd()) read.records.push_back(readMultibetRecord(reader));
    } catch (const RuntimeError& e) {
        read.status = LoadStatus::failed(e);
    }
    // A missing live file holds no records: its backup is checked all the
    // same. A race that is no race has no pair.
    if (race >= 1 && race <= RaceCount) read.status = withBackupCheck(read.status, multibetsPair(race), liveRecords);
    return read;
}

void appendMultibetRecord(const QString& drivePath, const MultibetRecord& r)
{
    closeLiveBetJournal();
    AppendFile file(drivePath);
    file.write(multibetRecordLine(r));
    file.close();
}

PairAppend appendMultibetsToPair(int race, const std::vector<MultibetRecord>& records)
{
    PairAppend done;
    AppendedLines live{raceFilePath(names::Multibets, race), 0, {}};
    AppendedLines backup{raceFilePath(names::MultibetsBackup, race), 0, {}};
    closeBetJournals();
    std::optional<AppendFile> liveFile;
    std::optional<AppendFile> backupFile;
    try {
        liveFile.emplace(live.drivePath);
        live.offset = liveFile->end();
        for (const MultibetRecord& r : records) {
            const QByteArray line = multibetRecordLine(r);
            live.lines << line;
            liveFile->write(line);
            ++done.inLive;
            if (!backupFile) {
                backupFile.emplace(backup.drivePath);
                backup.offset = backupFile->end();
            }
            backup.lines << line;
            backupFile->write(line);
            ++done.inBackup;
        }
        liveFile->close();
        if (backupFile) backupFile->close();
    } catch (const RuntimeError& e) {
        done.error = e;
        liveFile.reset();
        backupFile.reset();
        done.inLive = standingLines(live, done.inLive);
        if (!backup.lines.isEmpty()) done.inBackup = standingLines(backup, done.inBackup);
    }
    return done;
}

FilePair multibetsPair(int race)
{
    return racePair(names::Multibets, names::MultibetsBackup, race, context::MultibetsOutput,
                    context::MultibetsBackupOutput);
}

void rewriteMultibetsPair(int race, const std::vector<MultibetRecord>& records)
{
    // A record that cannot be written is the live file's failure.
    const QByteArray bytes = underContext(context::MultibetsOutput, [&] {
        QByteArray lines;
        lines.reserve(24 * static_cast<qsizetype>(records.size()));
        for (const MultibetRecord& r : records) lines += multibetRecordLine(r, Precision::Single);
        closeLiveBetJournal();
        return lines;
    });
    rewritePair(multibetsPair(race), bytes);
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
