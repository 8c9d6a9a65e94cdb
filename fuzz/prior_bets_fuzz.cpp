// A race's bets file, arbitrary: bettor 1's prior bets listed as a pick
// does, then the first of them deleted. A deletion that goes through must
// leave both files holding exactly the records read less that one.
#include <cstdint>

#include "betting/prior_bets.h"
#include "common/file_names.h"
#include "common/state.h"
#include "fuzz_support.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    ProgramState& s = state();
    fuzz::sizeTables(100, 10);
    for (int post = 1; post <= PostCount; ++post) {
        s.HorseTable(post, 3) = FieldValue::text(QString::number(post));
        s.HorseTable(post, 4) = FieldValue::text(QStringLiteral("HORSE %1").arg(post));
    }
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::writeDataFile(names::Bets + raceSuffix(1), bytes);
    fuzz::writeDataFile(names::BetsBackup + raceSuffix(1), bytes);
    s.SelectedBettorNumber = FieldValue::number(1);
    s.SelectedBettorName = QStringLiteral("ONE");

    fuzz::allowingRuntimeErrors([&] {
        const PriorBetList listed = ListPriorBetsOfSelectedBettor(state(), state(), state());
        if (listed.status.isFailed() || listed.lines.empty()) return;
        const PriorBetDeletionResult result =
            DeleteSelectedPriorBets(state(), state(), state(), {listed.lines.front()});
        if (result.outcome != PriorBetDeletionResult::Outcome::Done) return;
        fuzz::require(fuzz::readDataFile(names::Bets + raceSuffix(1)) ==
                          fuzz::readDataFile(names::BetsBackup + raceSuffix(1)),
                      "the deletion left the two files different");
        if (result.remaining.status.isComplete())
            fuzz::require(result.remaining.lines.size() + 1 == listed.lines.size(),
                          "the deletion did not remove exactly the one bet");
    });
    return 0;
}
