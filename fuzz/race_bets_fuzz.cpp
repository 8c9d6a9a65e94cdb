// The current race's bets file, arbitrary, loaded into the bet and pool
// tables and priced as win odds. The race's field is fixed: posts 1 and 2
// are the coupled entry of pool 1, posts 3 to 8 run alone. The tables hold
// 100 bets, so a longer file runs out of rows.
#include <cstdint>

#include "common/file_names.h"
#include "common/race_bets.h"
#include "common/state.h"
#include "fuzz_support.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    ProgramState& s = state();
    fuzz::sizeTables(100, 50);
    for (int post = 1; post <= 8; ++post) {
        s.HorseTable(post, 1) = FieldValue::number(post);
        s.HorseTable(post, 2) = FieldValue::number(post <= 2 ? 1 : 0);
    }
    fuzz::writeDataFile(names::Bets + raceSuffix(1), fuzz::bytesOf(data, size));

    fuzz::allowingRuntimeErrors([] {
        // The odds are computed from what the load read, also after a failure.
        static_cast<void>(LoadRaceBets(state(), state()));
        ComputeWinOdds(state());
    });
    return 0;
}
