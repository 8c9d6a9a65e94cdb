#include "exotics/multibets_file.h"

#include "common/appended_lines.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/record_line.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;
using platform::OpenMode;

QByteArray multibetRecordLine(const MultibetRecord& r, Precision precision)
{
    const auto number = [precision](double v) {
        return precision == Precision::Single ? RecordItem::single(singleNumber(v)) : RecordItem::numberItem(v);
    };
    return formatRecordLine({number(r.first), number(r.second), number(r.third), RecordItem::textItem(r.type),
                             number(r.amount), number(r.bettor)});
}

MultibetRecord readMultibetRecord(int slot)
{
    MultibetRecord r;
    r.first = readNumberItem(slot);
    r.second = readNumberItem(slot);
    r.third = readNumberItem(slot);
    r.type = readItem(slot).toText();
    r.amount = readNumberItem(slot);
    r.bettor = readNumberItem(slot);
    return r;
}

MultibetsRead readMultibets(int race)
{
    MultibetsRead read;
    int liveRecords = 0;
    try {
        const platform::TakenSlot taken(MultibetsSlot);
        Files::open(MultibetsSlot, raceFilePath(names::Multibets, race), OpenMode::Input);
        liveRecords = recordCount(Files::input(MultibetsSlot).data);
        while (!endOfFile(MultibetsSlot)) read.records.push_back(readMultibetRecord(MultibetsSlot));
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
    const platform::TakenSlot taken(MultibetsSlot);
    Files::open(MultibetsSlot, drivePath, OpenMode::Append);
    Files::write(MultibetsSlot, multibetRecordLine(r));
    Files::close(MultibetsSlot);
}

PairAppend appendMultibetsToPair(int race, const std::vector<MultibetRecord>& records)
{
    PairAppend done;
    AppendedLines live{raceFilePath(names::Multibets, race), 0, {}};
    AppendedLines backup{raceFilePath(names::MultibetsBackup, race), 0, {}};
    const platform::TakenSlot liveTaken(MultibetsSlot);
    const platform::TakenSlot backupTaken(MultibetsBackupSlot);
    try {
        Files::open(MultibetsSlot, live.drivePath, OpenMode::Append);
        live.offset = Files::endOf(MultibetsSlot);
        for (const MultibetRecord& r : records) {
            const QByteArray line = multibetRecordLine(r);
            live.lines << line;
            Files::write(MultibetsSlot, line);
            ++done.inLive;
            if (!Files::isOpen(MultibetsBackupSlot)) {
                Files::open(MultibetsBackupSlot, backup.drivePath, OpenMode::Append);
                backup.offset = Files::endOf(MultibetsBackupSlot);
            }
            backup.lines << line;
            Files::write(MultibetsBackupSlot, line);
            ++done.inBackup;
        }
        Files::close(MultibetsSlot);
        Files::close(MultibetsBackupSlot);
    } catch (const RuntimeError& e) {
        done.error = e;
        Files::release(MultibetsSlot);
        Files::release(MultibetsBackupSlot);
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
        for (const MultibetRecord& r : records) lines += multibetRecordLine(r, Precision::Single);
        Files::release(MultibetsSlot);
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
