#pragma once
// The file viewer's grid content as a table model: row 0 the titles, then
// one row per list row. Each row keeps the record it shows, so a sort or the
// removal of a row never loses which record a row stands for. The rows are
// held as the list gives them, so a display of thousands of records fills
// the grid at once.
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "maintenance/viewer_grid.h"
#include "maintenance/viewer_list.h"

namespace qv {

class ViewerModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The role of a row's first cell that gives its record (0 for none).
    static constexpr int RecordRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the content: the list's titles and rows, its column count.
    void setList(const ViewerList& list);
    // An empty grid of this many columns (the title row only, no titles).
    void setEmpty(int columns);

    // The rows below the title row as shown, the texts they show, and
    // putting rows of these texts back.
    const std::vector<ViewerRow>& rows() const { return rows_; }
    const ViewerTexts& texts() const { return texts_; }
    void setRows(std::vector<ViewerRow> rows);
    // Sorts the rows below the title row in place, whole rows with the
    // records they show (sortViewerRows), in one reset. A failed sort
    // leaves the rows as they were, with no reset.
    void sortRows(int firstKey, int lastKey, GridSort code);
    // The rows are in the order of the list last set (no sort since).
    bool inListOrder() const { return inListOrder_; }
    // Removes grid row `row` (1 or more); the rows below move up with the
    // texts they show, and every row's record after `record` moves down one.
    void removeRecordRow(int row, int record);
    // Takes `list`, which is the list shown less grid row `row` (0: none),
    // its other rows relabelled: the row is removed and the cells that
    // changed are updated, the other rows stay as they are.
    void takeListLessRow(const ViewerList& list, int row);

    const QStringList& titles() const { return titles_; }
    // The text of a cell (row 0 the titles).
    QString text(int row, int column) const;

    // What an assistive technology announces: a column by its title ("column
    // 3" while it has none), a row as "title row" or "row 1" on, and a cell
    // that shows no text by its column and row ("Horse Name, row 4"). The
    // grid shows no header: its title row stays at the top as row 0
    // (ui::TitleRowTable).
    QString columnName(int column) const;
    static QString rowName(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int columns_ = 0;
    QStringList titles_;
    std::vector<ViewerRow> rows_;
    ViewerTexts texts_;
    bool inListOrder_ = true;
};

}  // namespace qv
