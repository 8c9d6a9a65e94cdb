/*
 * Loads a race's horses file record by record into HorseTable, builds and writes that file from an
 * array of records, and maps a pool item to a colour. The record count is taken before parsing and
 * feeds the backup twin check. Writing hands one complete byte image to a whole-file replace
 * before any per-post callback runs.
 */
#include "common/horses_file.h"

#include <cmath>

#include "common/file_names.h"
#include "common/numbers.h"
#include "common/record_line.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

LoadStatus ReadHorsesFile(const EventSettings& event, RaceState& raceState, int race,
                          const std::function<void(int post, const HorseRecord&)>& each)
{
    // Stays 0 when the file cannot be opened, so the backup check then compares the backup against
    // no live records.
    int liveRecords = 0;
    LoadStatus status = LoadStatus::complete();
    try {
        platform::InputFile file(raceFilePath(event, names::Horses, race));
        titledWith(file.context(), [&] {
            liveRecords = recordCount(file.data());
            ItemReader reader(file);
            // Exactly 21 records and no end-of-file test: a short file fails
            // with error 62 on its first missing item.
            for (int post = 1; post <= PostCount; ++post) {
                const HorseRecord r = readHorseRecord(reader);
                StoreHorseRow(raceState, post, r);
                // The callback sees each record right after its row is stored; a throw from it
                // stops the loop like a read failure and is caught below.
                if (each) each(post, r);
            }
        });
    } catch (const RuntimeError& e) {
        status = LoadStatus::failed(e);
    }
    // A race that is no race has no pair to check.
    if (race < 1 || race > RaceCount) return status;
    return withBackupCheck(status, horsesPair(event, race), liveRecords);
}

FilePair horsesPair(const EventSettings& event, int race)
{
    FilePair pair = racePair(event, names::Horses, names::HorsesBackup, race, context::HorsesOutput,
                             context::HorsesBackupOutput);
    // The race's clear leaves its horses alone.
    pair.remedy = PairRemedy::Restore;
    return pair;
}

QByteArray horsesFileBytes(const HorseRecords& records, HorseWriter writer)
{
    QByteArray bytes;
    for (int post = 1; post <= PostCount; ++post) bytes += horseRecordLine(records[post - 1], writer);
    return bytes;
}

void WriteHorsesFile(const QString& path, const HorseRecords& records, HorseWriter writer,
                     const std::function<void(int post)>& afterEach)
{
    // The byte image is built in full before replaceWhole is called, so a throw while formatting
    // leaves the file untouched.
    Files::replaceWhole(path, horsesFileBytes(records, writer));
    if (afterEach) {
        for (int post = 1; post <= PostCount; ++post) afterEach(post);
    }
}

HorseRecords emptyField()
{
    HorseRecords records;
    for (int post = 1; post <= PostCount; ++post) records[post - 1] = emptyHorseRecord(post);
    return records;
}

void StoreHorseRow(RaceState& raceState, int post, const HorseRecord& record)
{
    Table2<FieldValue>& t = raceState.HorseTable;
    t(post, 1) = record.post;
    t(post, 2) = record.pool;
    t(post, 3) = record.number;
    t(post, 4) = record.name;
}

bool isEmptySlotName(const FieldValue& name)
{
    return name.isText() && name.rawText() == EmptySlotName;
}

std::optional<std::uint32_t> poolColour(const EventSettings& event, const FieldValue& pool)
{
    const std::optional<double> number = pool.isEmpty() ? 0.0 : numberIn(pool);
    // A NaN or infinite pool is refused before rounding, since roundHalfEven passes such values
    // through unchanged.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    const double value = *number;
    // A pool number is taken as a whole number the way the odds take it.
    const double index = roundHalfEven(value);
    const Table1<std::uint32_t>& colours = event.PoolColours;
    // Example: pool 2.5 rounds half-even to index 2 and 3.5 to 4; a rounded index outside
    // PoolColours' lower and upper bounds gets no colour rather than a clamped one.
    if (index < colours.lower() || index > colours.upper()) return std::nullopt;
    return colours(static_cast<int>(index));
}

}  // namespace qv
