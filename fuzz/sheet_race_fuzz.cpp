// A race's horses file, arbitrary, shown as the bet sheet shows a race:
// the field into HorseTable, the race's (empty) bets and the odds. Whatever
// the file holds, a post the sheet does not show has no horse in HorseTable.
#include <cstdint>

#include "betting/bet_sheet.h"
#include "common/file_names.h"
#include "common/state.h"
#include "fuzz_support.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    ProgramState& s = state();
    s.MaxBets = FieldValue::number(20);
    s.MaxBettors = FieldValue::number(10);
    s.sizeCapacityTables();
    for (int post = 1; post <= PostCount; ++post)
        s.HorseTable(post, 4) = FieldValue::text(QStringLiteral("EARLIER RACE"));
    fuzz::writeDataFile(names::Horses + raceSuffix(1), fuzz::bytesOf(data, size));

    fuzz::allowingRuntimeErrors([&] {
        const SheetRace race = LoadSheetRace();
        for (int post = 1; post <= PostCount; ++post) {
            const SheetRow& row = race.rows[post - 1];
            if (row.name.isEmpty() && row.number.isEmpty())
                fuzz::require(s.HorseTable(post, 4).toText() != QStringLiteral("EARLIER RACE"),
                              "a post not shown kept a horse of the race before");
            if (race.status.isFailed()) fuzz::require(row.odds.isEmpty(), "odds shown after a failed load");
        }
    });
    return 0;
}
