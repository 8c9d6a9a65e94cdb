#include "payoffs/payoff_grid.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <numeric>
#include <optional>

#include "common/numbers.h"
#include "common/radix_sort.h"
#include "common/receipt_switch.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

const QString AmountPicture = QStringLiteral("###0.00");
constexpr int AmountColumn = 30;

// How a cell sorts: empty first, then numbers by value, then texts by
// character code.
struct CellKey {
    int rank = 0;  // 0 empty, 1 number, 2 text
    double number = 0;
    QString text;

    bool operator<(const CellKey& o) const
    {
        if (rank != o.rank) return rank < o.rank;
        if (rank == 1) return number < o.number;
        return text < o.text;
    }
};

CellKey keyOf(const QString& cell)
{
    if (cell.trimmed().isEmpty()) return {0, 0, QString()};
    if (const std::optional<double> n = cellNumber(cell)) return {1, *n, QString()};
    return {2, 0, cell};
}

// Moves the rows into a new order: position i takes the row at rowAt(i).
template <class RowAt>
void moveIntoOrder(std::vector<PayoffGridRow>& rows, size_t count, RowAt rowAt)
{
    std::vector<PayoffGridRow> sorted;
    sorted.reserve(count);
    for (size_t i = 0; i < count; ++i) sorted.push_back(std::move(rows[rowAt(i)]));
    rows = std::move(sorted);
}

// Sorts rows by the keys each row's key function gives, taken once per row:
// the rows stay where they are while a stable sort runs over their positions
// with the same comparisons, then they move into that order.
template <class Key, class Less>
void sortByKeys(std::vector<PayoffGridRow>& rows, Key keyOfRow, Less less)
{
    if (rows.size() < 2) return;
    using K = decltype(keyOfRow(rows.front()));
    std::vector<K> keys;
    keys.reserve(rows.size());
    for (const PayoffGridRow& row : rows) keys.push_back(keyOfRow(row));
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(keys[a], keys[b]); });
    moveIntoOrder(rows, order.size(), [&](size_t i) { return order[i]; });
}

void printRow(const QString& name, const QString& amount)
{
    Printer::item(name);
    Printer::column(AmountColumn);
    Printer::item(amount);
    Printer::endLine();
}

}  // namespace

std::vector<PayoffGridRow> payoffGridRows(const Table2<FieldValue>& payoffList, int maxBettors)
{
    std::vector<PayoffGridRow> rows;
    rows.push_back({});
    double total = 0;
    for (int n = 1; n <= maxBettors; ++n) {
        if (payoffList(n, 1).toNumber() != 1) continue;
        const double amount = payoffList(n, 3).toNumber();
        rows.push_back({QString::number(n), payoffList(n, 2).toText(), formatPicture(amount, AmountPicture)});
        total = finiteNumber(total + amount);
    }
    rows.push_back({QString(), payoffgrid::TotalName, formatPicture(total, AmountPicture)});
    return rows;
}

void sortGridByName(std::vector<PayoffGridRow>& rows)
{
    struct Keys {
        CellKey name, amount;
    };
    sortByKeys(
        rows, [](const PayoffGridRow& r) { return Keys{keyOf(r.name), keyOf(r.amount)}; },
        [](const Keys& a, const Keys& b) {
            if (a.name < b.name) return true;
            if (b.name < a.name) return false;
            return a.amount < b.amount;
        });
}

void sortGridByAmount(std::vector<PayoffGridRow>& rows)
{
    if (rows.size() < 2) return;
    // Each amount is read once and turned into a whole-number key that
    // orders as the amounts do (leadingNumber gives no NaN; -0 counts as 0,
    // as it compares equal to it). A stable radix sort over the keys then
    // keeps equal amounts in their order, in time that grows with the rows.
    struct Keyed {
        quint64 key;
        size_t row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        double amount = leadingNumber(rows[r].amount);
        if (amount == 0) amount = 0;
        const quint64 bits = std::bit_cast<quint64>(amount);
        // Negative numbers order backwards in their bits, and below the others.
        keyed.push_back({(bits >> 63) != 0 ? ~bits : bits | (quint64(1) << 63), r});
    }
    stableSortByKey(keyed);
    moveIntoOrder(rows, keyed.size(), [&](size_t i) { return keyed[i].row; });
}

void printPayoffGrid(const FieldValue& printReceipts, const std::vector<PayoffGridRow>& rows)
{
    Printer::setFont(platform::PrintFont{QStringLiteral("MS Sans Serif"), 8, false});
    printRow(QStringLiteral("BETTOR NAME"), QStringLiteral("AMOUNT"));
    // Every row is printed, also a name that sorts after the total row.
    for (const PayoffGridRow& row : rows) printRow(row.name, row.amount);
    if (receiptsOn(printReceipts)) Printer::endDoc();
}

}  // namespace qv
