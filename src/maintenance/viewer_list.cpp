#include "maintenance/viewer_list.h"

#include <algorithm>

#include "common/roster_file.h"

namespace qv {

std::vector<BettorRecord> viewerRoster(const RosterState& roster)
{
    std::vector<BettorRecord> rows = bettorTableRows(roster, roster.BettorTable.rows());
    const auto firstBlank = std::find_if(rows.begin(), rows.end(),
                                         [](const BettorRecord& r) { return r.number.toText().isEmpty(); });
    rows.erase(firstBlank, rows.end());
    return rows;
}

ViewerRemoval refusedRemoval(const ViewerList& shown, const QString& message)
{
    ViewerRemoval out = refusedResult<ViewerRemoval>(message);
    out.list = shown;
    return out;
}

QString rowLabel(int label, Precision p)
{
    char digits[PlainWholeNumberChars];
    if (const char* const end = plainWholeNumberChars(label, p, digits))
        return QString::fromLatin1(digits, static_cast<qsizetype>(end - digits));
    return plainNumberText(label, p);
}

}  // namespace qv
