#include "maintenance/viewer_list.h"

#include <algorithm>

#include "common/roster_file.h"
#include "common/state.h"

namespace qv {

std::vector<BettorRecord> viewerRoster()
{
    std::vector<BettorRecord> roster = bettorTableRows(state(), state().BettorTable.rows());
    const auto firstBlank = std::find_if(roster.begin(), roster.end(),
                                         [](const BettorRecord& r) { return r.number.toText().isEmpty(); });
    roster.erase(firstBlank, roster.end());
    return roster;
}

}  // namespace qv
