#pragma once
// Lists of many text lines (listings): every row is laid out in a cell of
// one height and of the width of the widest line, so a fill of thousands of
// lines does not measure each of them and the horizontal scroll still
// reaches the end of the longest one.
#include <QFont>
#include <QListWidget>
#include <QStringList>

namespace qv::ui {

// Empties the list and fills it with these lines, one row each.
void fillLineList(QListWidget* list, const QStringList& lines);

// The index of the widest of these lines in this font, the first of equally
// wide ones; -1 when there is none. In a font of fixed pitch the line of
// most characters is taken for the widest.
qsizetype widestLine(const QFont& font, const QStringList& lines);

}  // namespace qv::ui
