// The roster file of a shared folder, arbitrary (every computer that joins
// rewrites it), re-read and merged by the roster save of a computer that
// added one bettor, here on the data folder as if it were the share. A
// save that goes through writes the pair alike, readable whole, with the
// new bettor there once under a number no other bettor has (unless a
// bettor of that name was there already).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/file_names.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "fuzz_support.h"
#include "roster/roster_merge.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    ProgramState& s = state();
    s.MaxBettors = FieldValue::number(20);
    s.sizeBettorTables();
    fuzz::writeDataFile(names::Bettors, fuzz::bytesOf(data, size));

    const QString added = QStringLiteral("NEW-BETTOR");
    const std::vector<BettorRecord> loaded = {anyBettorRecord(),
                                              {FieldValue::number(2), FieldValue::text(QStringLiteral("SMITH-JOHN"))}};
    for (int row = 1; row <= 2; ++row) {
        s.BettorTable(row, 1) = loaded[row - 1].number;
        s.BettorTable(row, 2) = loaded[row - 1].name;
    }
    s.BettorTable(3, 1) = FieldValue::number(3);
    s.BettorTable(3, 2) = FieldValue::text(added);

    const auto isAdded = [&](const BettorRecord& r) { return textEquals(r.name, added); };
    fuzz::allowingRuntimeErrors([&] {
        const std::vector<BettorRecord> before = readRosterRecords(dataFilePath(state(), names::Bettors));
        const auto there = std::count_if(before.begin(), before.end(), isAdded);
        if (saveRosterToShare(state(), state(), loaded) != SharedRosterSave::Saved) return;
        const QByteArray live = fuzz::readDataFile(names::Bettors);
        fuzz::require(live == fuzz::readDataFile(names::BettorsBackup), "the roster and its backup differ");
        std::vector<BettorRecord> saved;
        try {
            saved = readRosterRecords(dataFilePath(state(), names::Bettors));
        } catch (const RuntimeError&) {
            fuzz::require(false, "the saved roster does not read whole");
        }
        // A bettor of that name already there is the same person: not added.
        fuzz::require(std::count_if(saved.begin(), saved.end(), isAdded) == std::max<std::ptrdiff_t>(there, 1),
                      "the new bettor is not there once");
        if (there > 0) return;
        const BettorRecord mine = *std::find_if(saved.begin(), saved.end(), isAdded);
        const std::optional<double> number = numberIn(mine.number);
        fuzz::require(number.has_value(), "the new bettor has no number");
        for (const BettorRecord& r : saved) {
            if (isAdded(r)) continue;
            const std::optional<double> other = numberIn(r.number);
            fuzz::require(!other || *other != *number, "the new bettor's number is another's");
        }
    });
    return 0;
}
