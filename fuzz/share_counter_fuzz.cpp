// The counter file of a shared folder, arbitrary (every computer that joins
// rewrites it): read as a start reads it, then counted out of as End
// Networked Betting does, on the data folder as if it were the share. A
// counter that End rewrites must read back whole, with a count that is not
// negative; one that does not read whole is left as it was.
#include <algorithm>
#include <cstdint>

#include "common/file_names.h"
#include "common/state.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "transfer/network_mode.h"

using namespace qv;
using platform::Files;

namespace {

LoadStatus readCounter(ShareCounterRecord* record)
{
    platform::InputFile file(dataFilePath(state(), names::ShareCounter));
    return readShareCounter(file, record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::writeDataFile(names::ShareCounter, bytes);
    ShareCounterRecord read;
    bool whole = false;
    fuzz::allowingRuntimeErrors([&] { whole = readCounter(&read).isComplete(); });

    fuzz::allowingRuntimeErrors([&] { static_cast<void>(leaveNetworkMode(state())); });
    fuzz::require(Files::openFiles().isEmpty(), "the counter file left open");
    const QByteArray after = fuzz::readDataFile(names::ShareCounter);
    if (!whole) {
        fuzz::require(after == bytes, "a counter that does not read whole was rewritten");
        return 0;
    }
    ShareCounterRecord again;
    fuzz::allowingRuntimeErrors([&] {
        fuzz::require(readCounter(&again).isComplete(), "the rewritten counter does not read whole");
        fuzz::require(again.count >= 0 && again.count == std::max(0.0, read.count - 1),
                      "the count was not one lower");
    });
    return 0;
}
