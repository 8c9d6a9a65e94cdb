// The bettor-name import over an arbitrary import file: its items listed,
// then all of them added to the roster files of the data directory. The
// roster holds 20 bettors, so a long list does not fit.
#include <QStringList>
#include <cstdint>

#include "common/state.h"
#include "fuzz_support.h"
#include "roster/bettor_import.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    fuzz::sizeTables(100, 20);
    chooseImportDestination(state(), QStringLiteral("Bettors"));
    const QString path = fuzz::writeDataFile(QStringLiteral("names.txt"), fuzz::bytesOf(data, size));

    // The file was just written, so its listing cannot fail: every item is
    // listed, a number too large to hold included.
    QStringList items;
    try {
        items = listImportFile(path);
    } catch (const RuntimeError&) {
        fuzz::require(false, "the listing of a readable import file failed");
    }
    fuzz::allowingRuntimeErrors([&] { ImportBettorNames(state(), state(), items); });
    return 0;
}
