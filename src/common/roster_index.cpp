/*
 * Maps each bettor number to the position of its first roster entry, so find and position answer
 * with one hash lookup instead of a roster scan.
 */
#include "common/roster_index.h"

#include "common/field_value.h"

namespace qv {

RosterIndex::RosterIndex(const std::vector<BettorRecord>& roster) : roster_(roster)
{
    first_.reserve(roster.size());
    for (std::size_t i = 0; i < roster.size(); ++i) {
        // An entry with no number is skipped, and try_emplace leaves an existing key alone, so a
        // repeated number keeps its earlier entry.
        if (const std::optional<double> n = numberIn(roster[i].number)) first_.try_emplace(*n, i);
    }
}

const BettorRecord* RosterIndex::find(double number) const
{
    const std::optional<std::size_t> i = position(number);
    return i ? &roster_[*i] : nullptr;
}

std::optional<std::size_t> RosterIndex::position(double number) const
{
    const auto it = first_.find(number);
    if (it == first_.end()) return std::nullopt;
    return it->second;
}

}  // namespace qv
