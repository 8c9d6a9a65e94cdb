#include "ui/title_row_table.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QWheelEvent>

namespace qv::ui {

namespace {

// The title row shown by a table of its own, laid over the place the table
// keeps for a header: the same model, the same current cell and selection,
// the same columns, scrolled sideways with the table and never down. It
// takes no focus; a press on it gives the table the focus, and what the
// mouse does on it the table reports as its own (pressed, clicked ...).
class TitleStrip : public QTableView {
public:
    explicit TitleStrip(QTableView* table) : QTableView(table), table_(table)
    {
        setObjectName(QStringLiteral("titleStrip"));
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setTabKeyNavigation(false);
        setAutoScroll(false);
        setWordWrap(false);
    }

    // The table scrolls the strip sideways; nothing else scrolls it.
    void scrollTo(const QModelIndex&, ScrollHint) override {}

protected:
    // The wheel scrolls the rows, as over the table.
    void wheelEvent(QWheelEvent* event) override { QCoreApplication::sendEvent(table_->viewport(), event); }

private:
    QTableView* table_;
};

}  // namespace

TitleRowTable::TitleRowTable(QWidget* parent) : QTableView(parent), strip_(new TitleStrip(this))
{
    // The table keeps the place of its header for the title row: the header
    // itself stays beneath the strip, as the store of the column widths.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { strip_->setColumnWidth(column, width); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, strip_->horizontalScrollBar(), &QScrollBar::setValue);
    for (auto signal : {&QAbstractItemView::pressed, &QAbstractItemView::clicked, &QAbstractItemView::doubleClicked,
                        &QAbstractItemView::activated})
        connect(strip_, signal, this, signal);
    connect(strip_, &QAbstractItemView::pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
}

void TitleRowTable::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    QItemSelectionModel* own = strip_->selectionModel();
    strip_->setModel(model);
    QItemSelectionModel* made = strip_->selectionModel();
    strip_->setSelectionModel(selectionModel());
    if (made != own) delete made;
    if (!model) return;
    // Whenever the rows are made anew, the title row leaves them again.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { keepTitleRowOutOfTheRows(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { keepTitleRowOutOfTheRows(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { keepTitleRowOutOfTheRows(); });
    keepTitleRowOutOfTheRows();
}

void TitleRowTable::keepTitleRowOutOfTheRows()
{
    // Among the rows, the title row takes no height: it shows in the strip.
    if (model() && model()->rowCount() > 0 && rowHeight(0) != 0) setRowHeight(0, 0);
    copyColumnWidths();
}

void TitleRowTable::copyColumnWidths()
{
    if (!model()) return;
    for (int c = 0; c < model()->columnCount(); ++c)
        if (strip_->columnWidth(c) != columnWidth(c)) strip_->setColumnWidth(c, columnWidth(c));
}

void TitleRowTable::updateGeometries()
{
    // The title row is as high as any row.
    const int height = verticalHeader()->defaultSectionSize();
    QHeaderView* header = horizontalHeader();
    if (header->isHidden()) header->show();
    if (header->minimumHeight() != height || header->maximumHeight() != height) header->setFixedHeight(height);
    strip_->verticalHeader()->setDefaultSectionSize(height);
    strip_->setShowGrid(showGrid());
    strip_->setGridStyle(gridStyle());
    strip_->setSelectionMode(selectionMode());
    strip_->setSelectionBehavior(selectionBehavior());
    QTableView::updateGeometries();
    strip_->setGeometry(header->geometry());
    strip_->raise();
    strip_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

QRect TitleRowTable::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() != 0 || index.model() != model()) return QTableView::visualRect(index);
    const QRect title = strip_->visualRect(index);
    if (title.isNull()) return title;
    return title.translated(strip_->viewport()->mapTo(this, QPoint()) - viewport()->pos());
}

void TitleRowTable::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.row() != 0 || index.model() != model()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // Only sideways, to the title's column: the rows stay where they are.
    const int rows = verticalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    verticalScrollBar()->setValue(rows);
}

}  // namespace qv::ui
