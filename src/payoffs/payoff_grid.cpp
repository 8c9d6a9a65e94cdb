#include "payoffs/payoff_grid.h"

#include <QHash>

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

// Moves the rows into a new order: position i takes the row at rowAt(i).
template <class RowAt>
void moveIntoOrder(std::vector<PayoffGridRow>& rows, size_t count, RowAt rowAt)
{
    std::vector<PayoffGridRow> sorted;
    sorted.reserve(count);
    for (size_t i = 0; i < count; ++i) sorted.push_back(std::move(rows[rowAt(i)]));
    rows = std::move(sorted);
}

// A number as a whole-number key that orders as the numbers do (-0 counting
// as 0): negative numbers order backwards in their bits, and below the
// others. No finite number gets key 0.
quint64 numberKey(double value)
{
    if (value == 0) value = 0;
    const quint64 bits = std::bit_cast<quint64>(value);
    return (bits >> 63) != 0 ? ~bits : bits | (quint64(1) << 63);
}

// How a cell sorts: empty (blanks only) first, then numbers (cellNumber)
// by value, then texts by character code. This gives each cell its place
// among the distinct cells of the column in that order: equal cells get one
// rank, a lower cell a lower one. The empty cells rank 0, the numbers next
// by value (a radix sort over their keys), the texts last; each distinct
// text is compared with the others only once.
template <class CellOf>
std::vector<quint32> cellRanks(const std::vector<PayoffGridRow>& rows, const CellOf& cellOf)
{
    struct Keyed {
        quint64 key;
        size_t row;
    };
    std::vector<quint32> ranks(rows.size(), 0);
    std::vector<Keyed> numbers;
    std::vector<size_t> texted;
    QHash<QString, quint32> textIds;
    std::vector<QString> texts;
    std::vector<quint32> textOf(rows.size(), 0);
    for (size_t r = 0; r < rows.size(); ++r) {
        const QString& cell = cellOf(rows[r]);
        if (std::all_of(cell.cbegin(), cell.cend(), [](QChar c) { return c.isSpace(); })) continue;
        if (const std::optional<double> n = cellNumber(cell)) {
            numbers.push_back({numberKey(*n), r});
            continue;
        }
        auto at = textIds.constFind(cell);
        if (at == textIds.cend()) {
            at = textIds.insert(cell, quint32(texts.size()));
            texts.push_back(cell);
        }
        textOf[r] = *at;
        texted.push_back(r);
    }
    stableSortByKey(numbers);
    quint32 rank = 0;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i == 0 || numbers[i].key != numbers[i - 1].key) ++rank;
        ranks[numbers[i].row] = rank;
    }
    std::vector<quint32> byText(texts.size());
    std::iota(byText.begin(), byText.end(), quint32{0});
    std::sort(byText.begin(), byText.end(), [&](quint32 a, quint32 b) { return texts[a] < texts[b]; });
    std::vector<quint32> textRank(texts.size());
    for (size_t i = 0; i < byText.size(); ++i) textRank[byText[i]] = rank + 1 + quint32(i);
    for (const size_t r : texted) ranks[r] = textRank[textOf[r]];
    return ranks;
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
    if (rows.size() < 2) return;
    // Each row's name and amount become their ranks among the column's
    // cells, packed name above amount: a stable radix sort over that key
    // gives the order of a stable sort comparing the cells pair by pair.
    const std::vector<quint32> names = cellRanks(rows, [](const PayoffGridRow& r) -> const QString& { return r.name; });
    const std::vector<quint32> amounts =
        cellRanks(rows, [](const PayoffGridRow& r) -> const QString& { return r.amount; });
    struct Keyed {
        quint64 key;
        size_t row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) keyed.push_back({(quint64(names[r]) << 32) | amounts[r], r});
    stableSortByKey(keyed);
    moveIntoOrder(rows, keyed.size(), [&](size_t i) { return keyed[i].row; });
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
        keyed.push_back({numberKey(leadingNumber(rows[r].amount)), r});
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
