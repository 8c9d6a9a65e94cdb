/*
 * Merges this computer's roster into the shared Bettors file without losing what other computers
 * added. saveRosterToShare takes the folder lock and re-reads the file. It hands the loaded,
 * current and re-read rosters to mergeSharedRoster and writes the result while the lock object is
 * still alive. The helpers compare records by FieldValue equality and get numbers with numberIn,
 * skipping fields that hold none.
 */
#include "roster/roster_merge.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/file_names.h"
#include "common/roster_file.h"
#include "common/share_lock.h"
#include "platform/errors.h"

namespace qv {

namespace {

constexpr double LargestNewBettorNumber = 1e14;

bool sameBettor(const BettorRecord& a, const BettorRecord& b)
{
    return valueEquals(a.number, b.number) && valueEquals(a.name, b.name);
}

bool holds(const std::vector<BettorRecord>& roster, const BettorRecord& bettor)
{
    return std::any_of(roster.begin(), roster.end(), [&](const BettorRecord& r) { return sameBettor(r, bettor); });
}

bool holdsName(const std::vector<BettorRecord>& roster, const FieldValue& name)
{
    return std::any_of(roster.begin(), roster.end(),
                       [&](const BettorRecord& r) { return valueEquals(r.name, name); });
}

bool holdsNumber(const std::vector<BettorRecord>& roster, double number)
{
    return std::any_of(roster.begin(), roster.end(), [&](const BettorRecord& r) {
        const std::optional<double> n = numberIn(r.number);
        return n && *n == number;
    });
}

double highestNumber(const std::vector<BettorRecord>& roster)
{
    double highest = 0;
    for (const BettorRecord& r : roster) {
        if (const std::optional<double> n = numberIn(r.number)) highest = std::max(highest, *n);
    }
    return highest;
}

}  // namespace

std::vector<BettorRecord> mergeSharedRoster(const std::vector<BettorRecord>& loaded,
                                            const std::vector<BettorRecord>& current,
                                            const std::vector<BettorRecord>& reread)
{
    std::vector<BettorRecord> merged;
    for (const BettorRecord& r : reread) {
        // A bettor deleted here since the load leaves the merge. A bettor deleted on another
        // computer does not come back, because the second loop skips every loaded record.
        const bool deletedHere = holds(loaded, r) && !holds(current, r);
        if (!deletedHere) merged.push_back(r);
    }
    // Numbers that numberIn cannot read are ignored, and the maximum starts at 0, so rosters
    // without numbers start at 1. If reread holds 1 to 5 and current holds nothing above 5, next
    // is 6.
    double next = std::floor(std::max(highestNumber(reread), highestNumber(current))) + 1;
    for (const BettorRecord& r : current) {
        // holdsName checks merged, which grows as new bettors are added, so a name repeated among
        // this computer's new bettors is also kept once.
        if (holds(loaded, r) || holdsName(merged, r.name)) continue;
        const std::optional<double> n = numberIn(r.number);
        // A new bettor keeps its own number when no one in merged has it. A taken 4 becomes next
        // (6), and next then moves to 7.
        if (n && !holdsNumber(merged, *n)) {
            merged.push_back(r);
        } else {
            // Beyond this a number is no longer written to the file exactly.
            if (next > LargestNewBettorNumber) throw RuntimeError(err::Overflow);
            merged.push_back(BettorRecord{FieldValue::number(next), r.name});
            next += 1;
        }
    }
    return merged;
}

SharedRosterSave saveRosterToShare(const EventSettings& event, const RosterState& roster,
                                   const std::vector<BettorRecord>& loaded)
{
    const ShareLock lock(event.DataPath);
    if (!lock.held()) return SharedRosterSave::Busy;
    const std::vector<BettorRecord> reread = readRosterRecords(dataFilePath(event, names::Bettors));
    const std::vector<BettorRecord> merged = mergeSharedRoster(loaded, recordsOfBettorRows(roster), reread);
    // Met where the roster would be written.
    if (static_cast<int>(merged.size()) > roster.BettorTable.rows())
        throw RuntimeError(err::SubscriptOutOfRange, context::BettorsOutput);
    // Reached only after the size check, so an oversized merge leaves both files as they were.
    writeRosterPair(event, merged);
    return SharedRosterSave::Saved;
}

}  // namespace qv
