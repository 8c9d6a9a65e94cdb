#include "common/clear_guard.h"

#include "common/file_names.h"
#include "common/record_line.h"
#include "platform/file_context.h"

namespace qv {

bool betsClearedThisVisit(const QString& betsCleared)
{
    return betsCleared != u"no";
}

bool allBetFilesEmpty()
{
    for (int race = 1; race <= RaceCount; ++race) {
        if (fileHoldsRecords(raceFilePath(names::Bets, race))) return false;
    }
    return true;
}

bool rosterMayBeCleared(const QString& betsCleared)
{
    return underContext(rosterclear::Title, [&] { return betsClearedThisVisit(betsCleared) && allBetFilesEmpty(); });
}

}  // namespace qv
