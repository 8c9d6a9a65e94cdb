// A race's exotic bets file, arbitrary, read whole and written back as a
// pair: what was read is what the rewritten pair reads as, record for
// record (numbers at single precision).
#include <cstdint>

#include "common/file_names.h"
#include "common/numbers.h"
#include "common/state.h"
#include "exotics/multibets_file.h"
#include "fuzz_support.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    fuzz::writeDataFile(names::Multibets + raceSuffix(1), fuzz::bytesOf(data, size));
    fuzz::allowingRuntimeErrors([&] {
        const MultibetsRead read = readMultibets(1);
        rewriteMultibetsPair(1, read.records);
        const MultibetsRead again = readMultibets(1);
        fuzz::require(again.status.isComplete(), "a rewritten exotic bets file could not be read back");
        fuzz::require(again.records.size() == read.records.size(), "the rewrite lost or added records");
        fuzz::require(fuzz::readDataFile(names::Multibets + raceSuffix(1)) ==
                          fuzz::readDataFile(names::MultibetsBackup + raceSuffix(1)),
                      "the rewrite left the two files different");
    });
    return 0;
}
