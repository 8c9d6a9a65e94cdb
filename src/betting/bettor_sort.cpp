#include "betting/bettor_sort.h"

#include <QStringView>
#include <algorithm>
#include <utility>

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
    // The first four code units of each name, packed high to low and padded
    // with 0, decide between most names without comparing the names: where
    // two such keys differ, the names compare as their keys do. A name with
    // half of a character beyond the basic plane among its first four units
    // has no key (NoKey) and is always compared whole. The sort moves only
    // keys and row positions.
    constexpr quint64 NoKey = ~quint64(0);
    struct Keyed {
        quint64 key;
        size_t row;
    };
    std::vector<Keyed> listed;
    listed.reserve(roster.size());
    for (size_t r = 0; r < roster.size(); ++r) {
        const QString& name = roster[r].name;
        if (roster[r].number == EmptySlotNumber || name.isEmpty()) continue;
        quint64 key = 0;
        for (qsizetype i = 0; i < 4 && key != NoKey; ++i) {
            const char16_t unit = i < name.size() ? name[i].unicode() : 0;
            key = unit < 0xD800 ? (key << 16) | unit : NoKey;
        }
        listed.push_back({key, r});
    }
    // Stable: among equal names the earlier row comes first.
    std::stable_sort(listed.begin(), listed.end(), [&roster](const Keyed& a, const Keyed& b) {
        if (a.key != b.key && a.key != NoKey && b.key != NoKey) return a.key < b.key;
        return precedes(roster[a.row].name, roster[b.row].name);
    });
    std::vector<BettorEntry> sorted;
    sorted.reserve(listed.size());
    for (const Keyed& k : listed) sorted.push_back(roster[k.row]);
    return sorted;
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
    for (; row <= rows; ++row)
        for (int col = 1; col <= out.cols(); ++col) out(row, col) = FieldValue::empty();
}

BettorListing listBettorsFrom(const std::vector<BettorEntry>& sortedRows, const QString& text)
{
    const qsizetype n = text.size();
    const auto start = std::find_if(sortedRows.begin(), sortedRows.end(), [&](const BettorEntry& row) {
        return QStringView(row.name).left(n).compare(text, Qt::CaseSensitive) >= 0;
    });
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
