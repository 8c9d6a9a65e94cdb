#pragma once
// The file viewer's grid operations that know no widget: sorting its rows
// the way the grid's sort frame does, and printing the rows as shown.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

#include "maintenance/viewer_list.h"

namespace qv {

// The grid's sort codes.
enum class GridSort {
    GenericAscending = 1,   // keys compared as numbers when both read as numbers, else as text
    GenericDescending = 2,
    NumericAscending = 3,   // keys compared by their leading numbers
    NumericDescending = 4,
};

// The sort code the sort frame picks: "A" or "D" for the direction, and
// numeric or not; none for any other direction (nothing is sorted).
std::optional<GridSort> gridSortFor(const QString& direction, bool numeric);

// Sorts rows (the rows below the title row, showing `texts`) by the
// columns firstKey to lastKey as keys, left to right. Rows that compare
// equal keep their order. A failure (memory) leaves the rows as they were.
void sortViewerRows(const ViewerTexts& texts, std::vector<ViewerRow>& rows, int firstKey, int lastKey, GridSort code);

// The order sortViewerRows puts the rows in, found without changing them:
// order[i] is the position of the row that goes to place i.
std::vector<size_t> viewerSortOrder(const ViewerTexts& texts, const std::vector<ViewerRow>& rows, int firstKey,
                                    int lastKey, GridSort code);

// Prints the title row and then every row as shown: the first line in
// "Courier New" 8 and every later one in "Courier" 8, each followed by an
// empty line; columns 0 to 6 at print positions 1, 10, 25, 55, 65, 90 and
// 100, columns 2 and 4 cut to 20 characters, a column whose position the
// line has passed on a new line at that position. The job is ended unless
// endJob is false.
void printViewerRows(const QStringList& titles, const std::vector<QStringList>& rows, bool endJob);

}  // namespace qv
