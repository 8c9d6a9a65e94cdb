// The settings reader over an arbitrary settings file, then the settings
// written again from what it read.
#include <cstdint>

#include "common/file_names.h"
#include "common/init_record.h"
#include "common/state.h"
#include "fuzz_support.h"
#include "platform/files.h"

using namespace qv;
using platform::Files;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    fuzz::writeDataFile(names::Init, fuzz::bytesOf(data, size));
    QString dataDirectory;
    fuzz::allowingRuntimeErrors([&] {
        platform::InputFile file(settingsFilePath(state()));
        // A failed read is an expected outcome; what it read is written back.
        static_cast<void>(readInitRecord(state(), file, &dataDirectory));
    });
    fuzz::allowingRuntimeErrors([&] {
        Files::replaceWhole(dataFilePath(state(), QStringLiteral("Init again")),
                            initRecordLine(state(), dataDirectory, InitReserved::AsRead));
    });
    return 0;
}
