/*
 * Holds the file viewer's grid content: setList and setEmpty replace everything in one reset,
 * setRows and sortRows reorder the rows, and removeRecordRow and takeListLessRow drop a single row
 * with narrower signals. Row 0 is always the titles, so grid row r is rows_[r - 1]. Cells hold ids
 * into the shared ViewerTexts rather than strings. data() serves the shown text, a name for blank
 * cells, column 0's record and bold titles.
 */
#include "maintenance/screens/viewer_model.h"

#include <QFont>
#include <algorithm>

#include "common/radix_sort.h"
#include "ui/accessibility.h"

namespace qv {

void ViewerModel::setList(const ViewerList& list)
{
    beginResetModel();
    columns_ = list.columns();
    titles_ = list.titles;
    rows_ = list.rows;
    texts_ = list.texts;
    inListOrder_ = true;
    endResetModel();
}

void ViewerModel::setEmpty(int columns)
{
    beginResetModel();
    columns_ = columns;
    titles_.clear();
    rows_.clear();
    texts_ = ViewerTexts();
    inListOrder_ = true;
    endResetModel();
}

void ViewerModel::setRows(std::vector<ViewerRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void ViewerModel::sortRows(int firstKey, int lastKey, GridSort code)
{
    // The order is found before the reset, so a failure while computing it leaves the rows and the
    // view untouched.
    std::vector<size_t> order = viewerSortOrder(texts_, rows_, firstKey, lastKey, code);
    beginResetModel();
    // Nothing below can fail: the rows only move.
    putInOrder(rows_, std::move(order));
    inListOrder_ = false;
    endResetModel();
}

void ViewerModel::removeRecordRow(int row, int record)
{
    // Row 0 (the titles) and rows past the end are ignored.
    if (row < 1 || row > static_cast<int>(rows_.size())) return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + (row - 1));
    endRemoveRows();
    // Records after the removed one move down, e.g. removing record 5 turns records 6 and 7 into 5
    // and 6.
    for (ViewerRow& r : rows_) {
        if (r.record > record) --r.record;
    }
}

void ViewerModel::takeListLessRow(const ViewerList& list, int row)
{
    const int last = static_cast<int>(list.rows.size());
    if (row >= 1 && row <= static_cast<int>(rows_.size())) {
        beginRemoveRows({}, row, row);
        rows_.erase(rows_.begin() + (row - 1));
        endRemoveRows();
    }
    // A count mismatch means the list is not this grid less one row, so it is taken whole in a
    // reset.
    if (rows_.size() != list.rows.size()) {
        setList(list);
        return;
    }
    // The list's texts hold every text the rows showed, and what changed.
    texts_ = list.texts;
    // Because first starts past last, nothing is emitted when no row differs; if rows 3 and 7
    // differ, one range from row 3 to the last is signalled.
    int first = last + 1;  // the first grid row whose cells changed
    for (int r = 1; r <= last; ++r) {
        const ViewerRow& now = list.rows[static_cast<size_t>(r - 1)];
        ViewerRow& was = rows_[static_cast<size_t>(r - 1)];
        if (was.cells != now.cells || was.count != now.count || was.record != now.record) {
            first = std::min(first, r);
            was = now;
        }
    }
    // std::max keeps the column index at 0 for a grid of no columns.
    if (first <= last) emit dataChanged(index(first, 0), index(last, std::max(columns_ - 1, 0)));
}

QString ViewerModel::text(int row, int column) const
{
    if (row == 0) return column < titles_.size() ? titles_[column] : QString();
    return texts_.text(rows_[static_cast<size_t>(row - 1)].cell(column));
}

QString ViewerModel::columnName(int column) const
{
    const QString title = column < titles_.size() ? titles_[column] : QString();
    return title.trimmed().isEmpty() ? QStringLiteral("column %1").arg(column + 1) : title;
}

QString ViewerModel::rowName(int row)
{
    return row == 0 ? QStringLiteral("title row") : QStringLiteral("row %1").arg(row);
}

int ViewerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1 + static_cast<int>(rows_.size());
}

int ViewerModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant ViewerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns_) return {};
    if (role == Qt::DisplayRole) return text(index.row(), index.column());
    // A cell with a text is announced by it.
    if (role == Qt::AccessibleTextRole) {
        // An empty result leaves a cell's own text as its announcement.
        if (!text(index.row(), index.column()).trimmed().isEmpty()) return {};
        return ui::cellName(columnName(index.column()), rowName(index.row()));
    }
    // Only column 0 of a data row carries its record.
    if (role == RecordRole && index.row() > 0 && index.column() == 0)
        return rows_[static_cast<size_t>(index.row() - 1)].record;
    if (role == Qt::FontRole && index.row() == 0) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

QVariant ViewerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (orientation == Qt::Horizontal) return section >= 0 && section < columns_ ? columnName(section) : QVariant();
    return section >= 0 && section < rowCount() ? rowName(section) : QVariant();
}

}  // namespace qv
