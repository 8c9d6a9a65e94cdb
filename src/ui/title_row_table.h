#pragma once
// A table whose first row is its title row: the row keeps its place at the
// top of the table while the rows below it scroll. The title row stays a row
// of the model and of the table (row 0): a click, Space or Enter on a title
// acts on it as on any cell, it can be the current cell, and an assistive
// technology reads it as the table's first row, at the place it shows.
#include <QTableView>

namespace qv::ui {

class TitleRowTable : public QTableView {
    Q_OBJECT

public:
    explicit TitleRowTable(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // The place of a cell in the viewport; a title lies above it, where the
    // title row shows.
    QRect visualRect(const QModelIndex& index) const override;
    // A title is always in sight: making one current scrolls no row.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // The strip that shows the title row, over the top of the table.
    QTableView* titleStrip() const { return strip_; }

protected:
    void updateGeometries() override;

private:
    void keepTitleRowOutOfTheRows();
    void copyColumnWidths();

    QTableView* strip_;
};

}  // namespace qv::ui
