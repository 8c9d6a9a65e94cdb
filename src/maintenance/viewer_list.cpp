#include "maintenance/viewer_list.h"

#include "common/state.h"

namespace qv {

std::vector<BettorRecord> viewerRoster()
{
    const ProgramState& s = state();
    std::vector<BettorRecord> roster;
    for (int row = 1; row <= s.BettorTable.rows(); ++row) {
        const FieldValue& number = s.BettorTable(row, 1);
        if (number.toText().isEmpty()) break;
        roster.push_back(BettorRecord{number, s.BettorTable(row, 2)});
    }
    return roster;
}

}  // namespace qv
