#include "maintenance/viewer_grid.h"

#include <algorithm>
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

int compareKeys(const QString& a, const QString& b, bool numeric)
{
    if (numeric) return compareNumbers(leadingNumber(a), leadingNumber(b));
    const std::optional<double> x = cellNumber(a);
    const std::optional<double> y = cellNumber(b);
    if (x && y) return compareNumbers(*x, *y);
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString cell(const ViewerRow& row, int column)
{
    return column < row.cells.size() ? row.cells[column] : QString();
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
    std::stable_sort(rows.begin(), rows.end(), [&](const ViewerRow& a, const ViewerRow& b) {
        for (int c = firstKey; c <= lastKey; ++c) {
            const int order = compareKeys(cell(a, c), cell(b, c), numeric);
            if (order != 0) return descending ? order > 0 : order < 0;
        }
        return false;
    });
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
