#pragma once
// Lists of many text lines (listings, bettor lists, payoff and refund
// lines): every row is laid out in a cell of one height and of the width of
// the widest line, so a fill of thousands of lines does not measure each of
// them and the horizontal scroll still reaches the end of the longest one.
// A list keeps its cells while its rows come through these functions; one
// cleared and filled again starts afresh.
#include <QFont>
#include <QList>
#include <QListWidget>
#include <QStringList>
#include <QVariant>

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

// The index of the widest of these lines in this font, the first of equally
// wide ones; -1 when there is none. In a font of fixed pitch the line of
// most characters is taken for the widest.
qsizetype widestLine(const QFont& font, const QStringList& lines);

}  // namespace qv::ui
