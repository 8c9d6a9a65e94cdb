#include "betting/bettor_sort.h"

#include <algorithm>

#include "common/records.h"
#include "common/roster_file.h"
#include "platform/errors.h"

namespace qv {

namespace {

// Names and typed text order by character code only.
bool precedes(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

int maxBettors(const EventSettings& event)
{
    return toIndex(event.MaxBettors.toNumber());
}

}  // namespace

std::vector<BettorEntry> sortBettorsByName(const std::vector<BettorEntry>& roster)
{
    std::vector<BettorEntry> listed;
    listed.reserve(roster.size());
    for (const BettorEntry& row : roster) {
        if (row.number == EmptySlotNumber || row.name.isEmpty()) continue;
        listed.push_back(row);
    }
    // Stable: among equal names the earlier row comes first.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const BettorEntry& a, const BettorEntry& b) { return precedes(a.name, b.name); });
    return listed;
}

std::vector<BettorEntry> RosterEntries(const EventSettings& event, const RosterState& roster)
{
    return bettorEntries(bettorTableRows(roster, std::max(maxBettors(event), 0)));
}

void SortBettorsByName(const EventSettings& event, RosterState& roster)
{
    const int rows = std::max(maxBettors(event), 0);

    // Everything is read before anything is written, so a failure leaves
    // SortedBettors as it was.
    const std::vector<BettorEntry> entries = RosterEntries(event, roster);
    if (rows > roster.SortedBettors.rows()) throw RuntimeError(err::SubscriptOutOfRange);

    const std::vector<BettorEntry> sorted = sortBettorsByName(entries);
    Table2<FieldValue>& out = roster.SortedBettors;
    int row = 1;
    for (const BettorEntry& b : sorted) {
        out(row, 1) = FieldValue::number(b.number);
        out(row, 2) = FieldValue::text(b.name);
        ++row;
    }
    out.emptyRows(row, rows);
}

BettorListing listBettorsFrom(const std::vector<BettorEntry>& sortedRows, const QString& text)
{
    const qsizetype n = text.size();
    const auto start = std::find_if(sortedRows.begin(), sortedRows.end(),
                                    [&](const BettorEntry& row) { return !precedes(row.name.left(n), text); });
    BettorListing listing;
    if (start == sortedRows.end()) return listing;
    listing.found = true;
    for (auto it = start; it != sortedRows.end() && !it->name.isEmpty(); ++it) listing.items.push_back(*it);
    return listing;
}

BettorListing ListBettorsFrom(const EventSettings& event, const RosterState& roster, const QString& text)
{
    const int rows = maxBettors(event);
    std::vector<BettorEntry> sorted;
    sorted.reserve(static_cast<size_t>(std::max(rows, 0)));
    for (int i = 1; i <= rows; ++i)
        sorted.push_back({roster.SortedBettors(i, 1).toNumber(), roster.SortedBettors(i, 2).toText()});
    return listBettorsFrom(sorted, text);
}

}  // namespace qv
