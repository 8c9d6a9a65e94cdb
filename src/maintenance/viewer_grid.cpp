#include "maintenance/viewer_grid.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <cstdint>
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
// (cellNumber) and the other cell does too, else as the text shown. Each
// key is packed into two places, taken once per column: the cell's place
// among the column's distinct texts in the order texts compare, and its
// place among the column's distinct numbers when it reads as one. Two keys
// compare by their number places when both have one, else by their text
// places: for every pair the answer the cells themselves give, the quirk of
// numbers against texts ("2" < "10" < "1a" < "2") included, so the sort
// makes the very comparisons it would make on the cells.
struct GenericKey {
    uint32_t text = 0;
    int32_t number = -1;  // -1: not a number
};

int compareKeys(const GenericKey& a, const GenericKey& b)
{
    if (a.number >= 0 && b.number >= 0) return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    return a.text < b.text ? -1 : (a.text > b.text ? 1 : 0);
}

// Sets keys[r * width + k] to the generic key of each row's cell in `column`.
void packGenericColumn(const std::vector<ViewerRow>& rows, int column, size_t k, size_t width,
                       std::vector<GenericKey>& keys)
{
    const size_t n = rows.size();
    // The column's distinct texts, viewed in the rows' own cells, which stay
    // put while the sort runs.
    QHash<QStringView, uint32_t> ids;
    std::vector<const QString*> texts;
    std::vector<uint32_t> idOf(n);
    for (size_t r = 0; r < n; ++r) {
        const QString& text = cell(rows[r], column);
        const auto found = ids.constFind(QStringView(text));
        if (found != ids.constEnd()) {
            idOf[r] = *found;
        } else {
            idOf[r] = static_cast<uint32_t>(texts.size());
            ids.insert(QStringView(text), idOf[r]);
            texts.push_back(&text);
        }
    }
    const size_t distinct = texts.size();
    std::vector<GenericKey> keyOf(distinct);
    std::vector<std::optional<double>> numberOf(distinct);
    std::vector<double> numbers;
    for (size_t id = 0; id < distinct; ++id) {
        numberOf[id] = cellNumber(*texts[id]);
        if (numberOf[id]) numbers.push_back(*numberOf[id]);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());  // -0 and 0 are one number
    bool allNumbers = true;
    for (size_t id = 0; id < distinct; ++id) {
        if (!numberOf[id]) {
            allNumbers = false;
            continue;
        }
        keyOf[id].number =
            static_cast<int32_t>(std::lower_bound(numbers.begin(), numbers.end(), *numberOf[id]) - numbers.begin());
    }
    // A column of numbers only never compares its cells as texts.
    if (!allNumbers) {
        std::vector<uint32_t> byText(distinct);
        std::iota(byText.begin(), byText.end(), uint32_t{0});
        std::sort(byText.begin(), byText.end(), [&](uint32_t a, uint32_t b) {
            return QStringView(*texts[a]).compare(QStringView(*texts[b]), Qt::CaseSensitive) < 0;
        });
        for (size_t place = 0; place < distinct; ++place) keyOf[byText[place]].text = static_cast<uint32_t>(place);
    }
    for (size_t r = 0; r < n; ++r) keys[r * width + k] = keyOf[idOf[r]];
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
        for (size_t k = 0; k < width; ++k) packGenericColumn(rows, firstKey + int(k), k, width, keys);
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
