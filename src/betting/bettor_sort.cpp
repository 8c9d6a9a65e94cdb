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

// A roster row is listed unless it is an empty slot (number 0) or nameless.
bool isListed(double number, const QString& name)
{
    return number != EmptySlotNumber && !name.isEmpty();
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
        if (!isListed(roster[r].number, name)) continue;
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
    // The rows are read as RosterEntries reads them (the same failures in
    // the same order) but only the listed ones are kept: a roster far below
    // its capacity is mostly empty slots.
    const Table2<FieldValue>& table = roster.BettorTable;
    if (rows > table.rows()) throw RuntimeError(err::SubscriptOutOfRange);
    std::vector<BettorEntry> entries;
    for (int r = 1; r <= rows; ++r) {
        const double number = table(r, 1).toNumber();
        QString name = table(r, 2).toText();
        if (isListed(number, name)) entries.push_back({number, std::move(name)});
    }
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

namespace {

// The listing rule over `count` sorted rows, row i's name given by
// nameAt(i) and its entry by entryAt(i): only the rows listed are made
// entries.
template <class NameAt, class EntryAt>
BettorListing listingFrom(qsizetype count, const NameAt& nameAt, const EntryAt& entryAt, const QString& text)
{
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < count && QStringView(nameAt(start)).left(n).compare(text, Qt::CaseSensitive) < 0) ++start;
    BettorListing listing;
    if (start == count) return listing;
    listing.found = true;
    for (qsizetype i = start; i < count && !nameAt(i).isEmpty(); ++i) listing.items.push_back(entryAt(i));
    return listing;
}

}  // namespace

BettorListing listBettorsFrom(const std::vector<BettorEntry>& sortedRows, const QString& text)
{
    return listingFrom(
        static_cast<qsizetype>(sortedRows.size()), [&](qsizetype i) -> const QString& { return sortedRows[size_t(i)].name; },
        [&](qsizetype i) { return sortedRows[size_t(i)]; }, text);
}

BettorListing ListBettorsFrom(const EventSettings& event, const RosterState& roster, const QString& text)
{
    const int rows = maxBettors(event);
    // Every row's number is read as a number first, as a failure to read one
    // stops the listing whichever rows it shows.
    for (int i = 1; i <= rows; ++i) (void)roster.SortedBettors(i, 1).toNumber();
    const auto nameAt = [&](qsizetype i) { return roster.SortedBettors(int(i) + 1, 2).toText(); };
    const auto entryAt = [&](qsizetype i) {
        return BettorEntry{roster.SortedBettors(int(i) + 1, 1).toNumber(), roster.SortedBettors(int(i) + 1, 2).toText()};
    };
    return listingFrom(std::max(rows, 0), nameAt, entryAt, text);
}

}  // namespace qv
