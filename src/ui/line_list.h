#pragma once
// Lists of many text lines (listings, bettor lists, payoff and refund
// lines): every row is laid out in a cell of one height and of the width of
// the widest line, so a fill of thousands of lines does not measure each of
// them and the horizontal scroll still reaches the end of the longest one.
// A list keeps its cells while its rows come through these functions; one
// cleared and filled again starts afresh.
#include <QAbstractListModel>
#include <QFont>
#include <QList>
#include <QListView>
#include <QListWidget>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace qv::ui {

// Empties the list and fills it with these lines, one row each; row i holds
// values[i] under Qt::UserRole when values are given (one for each line).
void fillLineList(QListWidget* list, const QStringList& lines, const QList<QVariant>& values = {});

// Adds these lines after the rows of the list, the cells widened when one
// of them is wider than every row so far; values as for fillLineList.
void appendLines(QListWidget* list, const QStringList& lines, const QList<QVariant>& values = {});

// Puts one line in the list at `row` (insertItem's rules), the cells widened
// when it is wider than every row so far, and returns its item.
QListWidgetItem* insertLine(QListWidget* list, int row, const QString& line);

// Lines made when they are read: how many there are, line i (0 to
// count - 1), and the first of those of most characters (-1 when unknown).
struct LineSource {
    qsizetype count = 0;
    std::function<QString(qsizetype)> line;
    qsizetype longest = -1;
};

// The rows of a list view that shows lines and nothing else: each row one
// line of the source, read-only, with the flags and texts of a
// QListWidget's rows. A row costs no item and no text of its own: a list of
// a hundred thousand lines is filled and emptied at once, and only the rows
// shown make their lines.
class LineModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // The rows made anew of these lines (fillLineView also fits the cells).
    void setLines(LineSource lines);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    LineSource lines_;
};

// Shows these lines in the view, one row each, through a LineModel of its
// own (made at the first fill), in cells as fillLineList lays them out: in
// a font of fixed pitch the source's longest line is taken for the widest
// (every line is made and measured otherwise, or when it does not know).
// From the first fill on, Left and Right scroll the view sideways
// (scrollSidewaysByKeys).
void fillLineView(QListView* view, LineSource lines);

// Makes Left and Right (without Shift, Ctrl or Alt) scroll the view's lines
// sideways, eight characters of its font a press, so that the end of a
// line wider than the view can be read with the keys. A list of one column
// has nothing to move to on those keys.
void scrollSidewaysByKeys(QAbstractScrollArea* view);

// The index of the widest of these lines in this font, the first of equally
// wide ones; -1 when there is none. In a font of fixed pitch the line of
// most characters is taken for the widest.
qsizetype widestLine(const QFont& font, const QStringList& lines);

}  // namespace qv::ui
