#include "maintenance/viewer_grid.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "common/numbers.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

int compareNumbers(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

const QString NoCell;

// A cell that a short row lacks is empty.
const QString& cell(const ViewerRow& row, int column)
{
    return column < row.cells.size() ? row.cells[column] : NoCell;
}

// A cell as the generic sort compares it: as a number when it reads as one
// (cellNumber) and the other cell does too, else as the text shown.
// The text is a view of the row's own cell, which stays put while the sort
// runs.
struct GenericKey {
    QStringView text;
    double number = 0;
    bool isNumber = false;
};

GenericKey genericKey(const ViewerRow& row, int column)
{
    const QString& text = cell(row, column);
    const std::optional<double> number = cellNumber(text);
    return {QStringView(text), number.value_or(0), number.has_value()};
}

int compareKeys(const GenericKey& a, const GenericKey& b)
{
    if (a.isNumber && b.isNumber) return compareNumbers(a.number, b.number);
    const int c = a.text.compare(b.text, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Print positions (1-based) of columns 0 to 6.
constexpr int Positions[] = {1, 10, 25, 55, 65, 90, 100};
constexpr int CutWidth = 20;

void printRow(const QStringList& cells)
{
    for (int c = 0; c < static_cast<int>(std::size(Positions)) && c < cells.size(); ++c) {
        QString text = cells[c];
        if (c == 2 || c == 4) text = text.left(CutWidth);
        Printer::column(Positions[c]);
        Printer::item(text);
    }
    Printer::endLine();
}

void setFont(const QString& name)
{
    Printer::setFontSize(8);
    Printer::setFontName(name);
    Printer::setFontSize(8);
}

}  // namespace

std::optional<GridSort> gridSortFor(const QString& direction, bool numeric)
{
    if (direction == QLatin1String("A")) return numeric ? GridSort::NumericAscending : GridSort::GenericAscending;
    if (direction == QLatin1String("D")) return numeric ? GridSort::NumericDescending : GridSort::GenericDescending;
    return std::nullopt;
}

void sortViewerRows(std::vector<ViewerRow>& rows, int firstKey, int lastKey, GridSort code)
{
    const bool numeric = code == GridSort::NumericAscending || code == GridSort::NumericDescending;
    const bool descending = code == GridSort::GenericDescending || code == GridSort::NumericDescending;
    if (rows.size() < 2 || firstKey > lastKey) return;  // nothing would move
    const size_t n = rows.size();
    const size_t width = static_cast<size_t>(lastKey - firstKey + 1);
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    // The rows stay where they are while the sort runs over their positions,
    // each row's keys taken once; the comparisons, and so the order, are the
    // ones of the rows compared cell by cell.
    const auto orderOf = [&](int o) { return descending ? o > 0 : o < 0; };
    if (numeric) {
        std::vector<double> keys(n * width);
        for (size_t r = 0; r < n; ++r)
            for (size_t k = 0; k < width; ++k) keys[r * width + k] = leadingNumber(cell(rows[r], firstKey + int(k)));
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            for (size_t k = 0; k < width; ++k) {
                const int o = compareNumbers(keys[a * width + k], keys[b * width + k]);
                if (o != 0) return orderOf(o);
            }
            return false;
        });
    } else {
        std::vector<GenericKey> keys(n * width);
        for (size_t r = 0; r < n; ++r)
            for (size_t k = 0; k < width; ++k) keys[r * width + k] = genericKey(rows[r], firstKey + int(k));
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            for (size_t k = 0; k < width; ++k) {
                const int o = compareKeys(keys[a * width + k], keys[b * width + k]);
                if (o != 0) return orderOf(o);
            }
            return false;
        });
    }
    std::vector<ViewerRow> sorted;
    sorted.reserve(n);
    for (const size_t r : order) sorted.push_back(std::move(rows[r]));
    rows = std::move(sorted);
}

void printViewerRows(const QStringList& titles, const std::vector<QStringList>& rows, bool endJob)
{
    setFont(QStringLiteral("Courier New"));
    printRow(titles);
    setFont(QStringLiteral("Courier"));
    Printer::endLine();
    for (const QStringList& row : rows) {
        printRow(row);
        setFont(QStringLiteral("Courier"));
        Printer::endLine();
    }
    if (endJob) Printer::endDoc();
}

}  // namespace qv
