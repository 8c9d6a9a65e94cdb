/*
 * Guards clearing the roster. It needs BetsCleared set to anything but "no" and every race's bets
 * file empty, checked under the "Clear Bettors" file context.
 */
#include "common/clear_guard.h"

#include "common/file_names.h"
#include "common/record_line.h"
#include "platform/file_context.h"

namespace qv {

bool betsClearedThisVisit(const QString& betsCleared)
{
    // The comparison is exact, so "No" counts as cleared.
    return betsCleared != u"no";
}

bool allBetFilesEmpty(const EventSettings& event)
{
    for (int race = 1; race <= RaceCount; ++race) {
        // The first race whose file holds a record ends the check; later files are not read.
        if (fileHoldsRecords(raceFilePath(event, names::Bets, race))) return false;
    }
    return true;
}

bool rosterMayBeCleared(const EventSettings& event)
{
    // With && the bets files are read only when the bets were cleared on this visit.
    return underContext(rosterclear::Title,
                        [&] { return betsClearedThisVisit(event.BetsCleared) && allBetFilesEmpty(event); });
}

}  // namespace qv
