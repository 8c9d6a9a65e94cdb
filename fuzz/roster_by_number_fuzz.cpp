// The Bettors file, arbitrary, read as the payoff screen reads it: by
// bettor number. Whatever the file holds, every entry of the roster is
// empty or holds its own number.
#include <cstdint>

#include "common/file_names.h"
#include "common/state.h"
#include "fuzz_support.h"
#include "payoffs/payoff_screen.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    ProgramState& s = state();
    fuzz::sizeTables(10, 30);
    for (int n = 1; n <= 30; ++n) {
        s.BettorTable(n, 1) = FieldValue::number(31 - n);
        s.BettorTable(n, 2) = FieldValue::text(QStringLiteral("STALE"));
    }
    fuzz::writeDataFile(names::Bettors, fuzz::bytesOf(data, size));

    QStringList leftOut;
    static_cast<void>(readRosterByNumber(state(), state(), &leftOut));
    for (int n = 1; n <= 30; ++n) {
        const double number = s.BettorTable(n, 1).toNumber();
        fuzz::require(number == 0 || number == n, "a roster entry holds another bettor's number");
        fuzz::require(s.BettorTable(n, 2).toText() != QStringLiteral("STALE"), "a stale roster entry survived");
    }
    return 0;
}
