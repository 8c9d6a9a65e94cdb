// The race-card import over an arbitrary derbyday.txt. A card that the
// import accepts leaves horses files that read back and price without error.
#include <cstdint>

#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/race_bets.h"
#include "common/state.h"
#include "fuzz_support.h"
#include "roster/race_card.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    fuzz::writeDataFile(names::RaceCard, fuzz::bytesOf(data, size));

    bool accepted = false;
    fuzz::allowingRuntimeErrors([&] { accepted = importRaceCard(state()).completed(); });
    if (!accepted) return 0;
    // The import writes races 1 to k in order into a data directory that
    // held none: the first race without a horses file is past the last one.
    for (int race = 1; race <= RaceCount; ++race) {
        if (!fuzz::dataFileExists(names::Horses + raceSuffix(race))) break;
        try {
            if (ReadHorsesFile(state(), state(), race).isFailed()) throw RuntimeError(err::InputPastEndOfFile);
            ComputeWinOdds(state());
        } catch (const RuntimeError&) {
            fuzz::require(false, "a horses file written by the import does not read back or price");
        }
    }
    return 0;
}
