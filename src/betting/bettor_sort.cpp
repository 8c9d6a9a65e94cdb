#include "betting/bettor_sort.h"

#include <QStringView>
#include <algorithm>
#include <deque>
#include <utility>

#include "common/radix_sort.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "platform/errors.h"

namespace qv {

namespace {

int maxBettors(const EventSettings& event)
{
    return toIndex(event.MaxBettors.toNumber());
}

// A roster row is listed unless it is an empty slot (number 0) or nameless.
bool isListed(double number, const QString& name)
{
    return number != EmptySlotNumber && !name.isEmpty();
}

// The text of a cell, its own without a copy; the text a number or an
// empty cell reads as is made in `scratch`.
const QString& cellText(const FieldValue& cell, QString& scratch)
{
    if (cell.isText()) return cell.rawText();
    scratch = cell.toText();
    return scratch;
}

// The one reader of the roster for the sort and the finder: BettorTable
// rows 1 to MaxBettors in row order, each row's number read as a number and
// then its name as text, so that the failures are those of reading every
// row whole: error 13 for a MaxBettors or a bettor number that is not a
// number, error 9 for a MaxBettors beyond the table. The listed rows go to
// take(number, nameCell, name); `name` lasts only for the call. The rows
// after those the table holds all read as its fill: read once, and given to
// `take` only when they are listed.
template <class Take>
void readListedRows(const EventSettings& event, const RosterState& roster, const Take& take)
{
    const int rows = std::max(maxBettors(event), 0);
    const Table2<FieldValue>& table = roster.BettorTable;
    if (rows > table.rows()) throw RuntimeError(err::SubscriptOutOfRange);
    const int held = std::min(rows, table.heldRows());
    QString scratch;
    for (int r = 1; r <= held; ++r) {
        const double number = table(r, 1).toNumber();
        const FieldValue& cell = table(r, 2);
        const QString& name = cellText(cell, scratch);
        if (isListed(number, name)) take(number, cell, name);
    }
    if (held == rows) return;
    const double number = table(held + 1, 1).toNumber();
    const FieldValue& cell = table(held + 1, 2);
    const QString& name = cellText(cell, scratch);
    if (!isListed(number, name)) return;
    for (int r = held + 1; r <= rows; ++r) take(number, cell, name);
}

// Positions 0 to count-1 in the order of their names, nameAt(i) giving
// position i's name; equal names keep their order. The first four code
// units of each name, packed high to low and padded with 0, decide between
// most names without comparing the names: where two such keys differ, the
// names compare as their keys do. So the positions are sorted by key, and
// only those of equal keys by their names. A name with half of a character
// beyond the basic plane among its first four units has no key: those are
// sorted by name apart and merged in by name.
template <class NameAt>
std::vector<size_t> nameOrder(size_t count, const NameAt& nameAt)
{
    struct Keyed {
        quint64 key;
        size_t at;
    };
    std::vector<Keyed> keyed;
    std::vector<Keyed> unkeyed;
    keyed.reserve(count);
    for (size_t at = 0; at < count; ++at) {
        const QString& name = nameAt(at);
        quint64 key = 0;
        bool hasKey = true;
        for (qsizetype i = 0; i < 4; ++i) {
            const char16_t unit = i < name.size() ? name[i].unicode() : 0;
            if (unit >= 0xD800) {
                hasKey = false;
                break;
            }
            key = (key << 16) | unit;
        }
        (hasKey ? keyed : unkeyed).push_back({key, at});
    }
    // By name, equal names by position: the order of a stable sort.
    const auto byName = [&nameAt](const Keyed& a, const Keyed& b) {
        const int c = QString::compare(nameAt(a.at), nameAt(b.at), Qt::CaseSensitive);
        return c != 0 ? c < 0 : a.at < b.at;
    };
    stableSortByKey(keyed);
    for (auto first = keyed.begin(); first != keyed.end();) {
        auto last = first + 1;
        while (last != keyed.end() && last->key == first->key) ++last;
        if (last - first > 1) std::sort(first, last, byName);
        first = last;
    }
    std::vector<size_t> order;
    order.reserve(count);
    if (unkeyed.empty()) {
        for (const Keyed& k : keyed) order.push_back(k.at);
        return order;
    }
    std::sort(unkeyed.begin(), unkeyed.end(), byName);
    std::vector<Keyed> merged(count);
    std::merge(keyed.begin(), keyed.end(), unkeyed.begin(), unkeyed.end(), merged.begin(), byName);
    for (const Keyed& k : merged) order.push_back(k.at);
    return order;
}

}  // namespace

std::vector<BettorEntry> sortBettorsByName(const std::vector<BettorEntry>& roster)
{
    std::vector<size_t> listed;
    listed.reserve(roster.size());
    for (size_t r = 0; r < roster.size(); ++r) {
        if (isListed(roster[r].number, roster[r].name)) listed.push_back(r);
    }
    const std::vector<size_t> order = nameOrder(listed.size(), [&](size_t i) -> const QString& { return roster[listed[i]].name; });
    std::vector<BettorEntry> sorted;
    sorted.reserve(order.size());
    for (const size_t i : order) sorted.push_back(roster[listed[i]]);
    return sorted;
}

std::vector<BettorEntry> listedBettorsByName(const EventSettings& event, const RosterState& roster)
{
    std::vector<BettorEntry> listed;
    readListedRows(event, roster,
                   [&](double number, const FieldValue&, const QString& name) { listed.push_back({number, name}); });
    return sortBettorsByName(listed);
}

void SortBettorsByName(const EventSettings& event, RosterState& roster)
{
    const int rows = std::max(maxBettors(event), 0);

    // Everything is read before anything is written, so a failure leaves
    // SortedBettors as it was. The listed rows are kept as their numbers
    // and the names the table holds, not copied; a name that is no text in
    // the table is kept as the text it reads as.
    struct Listed {
        double number;
        const QString* name;
    };
    std::vector<Listed> listed;
    std::deque<QString> madeNames;
    readListedRows(event, roster, [&](double number, const FieldValue& cell, const QString& name) {
        if (cell.isText()) {
            listed.push_back({number, &cell.rawText()});
        } else {
            madeNames.push_back(name);
            listed.push_back({number, &madeNames.back()});
        }
    });
    if (rows > roster.SortedBettors.rows()) throw RuntimeError(err::SubscriptOutOfRange);

    const std::vector<size_t> order = nameOrder(listed.size(), [&](size_t i) -> const QString& { return *listed[i].name; });
    Table2<FieldValue>& out = roster.SortedBettors;
    int row = 1;
    for (const size_t i : order) {
        const Listed& b = listed[i];
        out(row, 1) = FieldValue::number(b.number);
        // A search after a search finds the same names in the same rows: a
        // cell that holds the very text already is left as it is.
        FieldValue& name = out(row, 2);
        if (!name.isText() || name.rawText().constData() != b.name->constData() || name.rawText().size() != b.name->size())
            name = FieldValue::text(*b.name);
        ++row;
    }
    out.emptyRows(row, rows);
}

namespace {

// The listing rule over `count` sorted rows, row i's name given by
// nameAt(i, scratch) (made in `scratch` where it must be made) and its entry
// by entryAt(i): only the rows listed are made entries. Rows from `sameFrom`
// on all read as the same row, which is read once for the start.
template <class NameAt, class EntryAt>
BettorListing listingFrom(qsizetype count, qsizetype sameFrom, const NameAt& nameAt, const EntryAt& entryAt,
                          const QString& text)
{
    const qsizetype n = text.size();
    QString scratch;
    const auto before = [&](qsizetype i) {
        return QStringView(nameAt(i, scratch)).left(n).compare(text, Qt::CaseSensitive) < 0;
    };
    const qsizetype scanned = std::min(count, sameFrom);
    qsizetype start = 0;
    while (start < scanned && before(start)) ++start;
    if (start == scanned && scanned < count && before(scanned)) start = count;
    BettorListing listing;
    if (start == count) return listing;
    listing.found = true;
    for (qsizetype i = start; i < count && !nameAt(i, scratch).isEmpty(); ++i) listing.items.push_back(entryAt(i));
    return listing;
}

}  // namespace

BettorListing listBettorsFrom(const std::vector<BettorEntry>& sortedRows, const QString& text)
{
    const auto count = static_cast<qsizetype>(sortedRows.size());
    return listingFrom(
        count, count, [&](qsizetype i, QString&) -> const QString& { return sortedRows[size_t(i)].name; },
        [&](qsizetype i) { return sortedRows[size_t(i)]; }, text);
}

BettorListing ListBettorsFrom(const EventSettings& event, const RosterState& roster, const QString& text)
{
    const int rows = maxBettors(event);
    const Table2<FieldValue>& sorted = roster.SortedBettors;
    // Every row's number is read as a number first, as a failure to read one
    // stops the listing whichever rows it shows. The rows after those the
    // table holds all read as its fill: one of them is read for all.
    const int held = std::clamp(sorted.heldRows(), 0, std::max(rows, 0));
    for (int i = 1; i <= held; ++i) (void)sorted(i, 1).toNumber();
    if (rows > held) {
        (void)sorted(held + 1, 1).toNumber();
        if (rows > sorted.rows()) throw RuntimeError(err::SubscriptOutOfRange);
    }
    const auto nameAt = [&](qsizetype i, QString& scratch) -> const QString& {
        return cellText(sorted(int(i) + 1, 2), scratch);
    };
    const auto entryAt = [&](qsizetype i) {
        return BettorEntry{sorted(int(i) + 1, 1).toNumber(), sorted(int(i) + 1, 2).toText()};
    };
    return listingFrom(std::max(rows, 0), held, nameAt, entryAt, text);
}

}  // namespace qv
