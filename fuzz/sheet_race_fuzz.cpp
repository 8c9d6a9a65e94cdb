// A race's horses file, arbitrary, shown as the bet sheet shows a race:
// the field into HorseTable, the race's (empty) bets and the odds. Whatever
// the file holds, a post the sheet does not show has no horse in HorseTable.
// Then the same race as the race summary shows it: after a failure nothing
// of it is shown.
#include <cstdint>

#include "betting/bet_sheet.h"
#include "betting/race_summary.h"
#include "common/file_names.h"
#include "common/state.h"
#include "fuzz_support.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    ProgramState& s = state();
    fuzz::sizeTables(20, 10);
    for (int post = 1; post <= PostCount; ++post)
        s.HorseTable(post, 4) = FieldValue::text(QStringLiteral("EARLIER RACE"));
    fuzz::writeDataFile(names::Horses + raceSuffix(1), fuzz::bytesOf(data, size));

    fuzz::allowingRuntimeErrors([&] {
        const SheetRace race = LoadSheetRace(state(), state());
        for (int post = 1; post <= PostCount; ++post) {
            const SheetRow& row = race.rows[post - 1];
            if (row.name.isEmpty() && row.number.isEmpty())
                fuzz::require(s.HorseTable(post, 4).toText() != QStringLiteral("EARLIER RACE"),
                              "a post not shown kept a horse of the race before");
            if (race.status.isFailed()) fuzz::require(row.odds.isEmpty(), "odds shown after a failed load");
        }
    });
    fuzz::allowingRuntimeErrors([&] {
        const SummaryRace summary = LoadSummaryRace(state(), state());
        if (summary.status.isComplete()) return;
        fuzz::require(summary.allTotal.isEmpty(), "a total shown after a failed summary load");
        for (const SummaryRow& row : summary.rows)
            fuzz::require(row.number.isEmpty() && row.name.isEmpty() && row.win.isEmpty() && row.odds.isEmpty(),
                          "a row shown after a failed summary load");
    });
    return 0;
}
