#pragma once
// The horses file of a race (21 HorseRecords, record k = post k) as every
// screen that shows a race's field reads it, its rewriting, and the pool
// colour of a horse's name.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "common/field_value.h"
#include "common/file_pair.h"
#include "common/load_status.h"
#include "common/records.h"
#include "common/state_groups.h"

namespace qv {

namespace context {
inline const QString HorsesInput = QStringLiteral("Horses input");
inline const QString HorsesOutput = QStringLiteral("Horses output");
inline const QString HorsesBackupOutput = QStringLiteral("Horsesbackup output");
}  // namespace context

using HorseRecords = std::array<HorseRecord, PostCount>;  // [0] = post 1

// Reads the race's horses file ("Horses" & RaceSuffix) into HorseTable: for
// k = 1 to 21 one record of four items, kept as read, into row k, then
// `each(k, record)` when given. Lines after the 21st are ignored. A failure
// (of the read or of `each`) ends the read and is returned, not reported:
// error 53 for a missing file, 62 for one with fewer than 21 records; the
// rows read before it stay stored. The file is closed whatever happens. The
// caller sets FileContext. A backup holding more records than the horses
// file (a missing or short one) is the status's notice, whether the read
// completed or not.
LoadStatus ReadHorsesFile(const EventSettings& event, RaceState& raceState, int race,
                          const std::function<void(int post, const HorseRecord&)>& each = {});

// The race's horses file and its backup as a pair: FileContext "Horses
// output" and "Horsesbackup output".
FilePair horsesPair(const EventSettings& event, int race);

// The bytes of a horses file of 21 records, each with the item kinds of
// `writer`.
QByteArray horsesFileBytes(const HorseRecords& records, HorseWriter writer);

// Replaces a horses file (or its backup twin) by the 21 records, each with
// the item kinds of `writer`, in one whole-file replace; once the file is
// in place `afterEach(k)` runs for k = 1 to 21. A failure leaves the old
// file whole and runs none.
void WriteHorsesFile(const QString& path, const HorseRecords& records, HorseWriter writer,
                     const std::function<void(int post)>& afterEach = {});

// The field of a new event: post k, pool 0, "", "" for k = 1 to 21.
HorseRecords emptyField();

// Sets all four columns of HorseTable row `post` from a record.
void StoreHorseRow(RaceState& raceState, int post, const HorseRecord& record);

// True for the name "zzz" that the race-card import gives an empty post.
bool isEmptySlotName(const FieldValue& name);

// The background colour of a horse's name for its pool number, from
// PoolColours. A pool that is not a number or lies outside 0 to 9 (possible
// in an edited file or from a two-digit coupled entry) has none: the name
// keeps the default background. An empty item counts as pool 0.
std::optional<std::uint32_t> poolColour(const EventSettings& event, const FieldValue& pool);

}  // namespace qv
