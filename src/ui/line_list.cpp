#include "ui/line_list.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace qv::ui {

qsizetype widestLine(const QFont& font, const QStringList& lines)
{
    // Measuring a line costs far more than laying a row out: in a font of
    // fixed pitch the longest line is the widest, and only a font of varying
    // pitch needs every line measured.
    const bool fixedPitch = QFontInfo(font).fixedPitch();
    const QFontMetrics metrics(font);
    qsizetype widest = -1;
    qsizetype widestSize = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype size = fixedPitch ? lines[i].size() : metrics.horizontalAdvance(lines[i]);
        if (size > widestSize) {
            widestSize = size;
            widest = i;
        }
    }
    return widest;
}

void fillLineList(QListWidget* list, const QStringList& lines)
{
    list->clear();
    list->setGridSize(QSize());
    if (lines.isEmpty()) return;
    // The row of the widest line as the list lays it out, with its margins
    // and the height of a line of the list's font, is the cell of every row.
    list->addItem(lines[widestLine(list->font(), lines)]);
    const QSize row = list->sizeHintForIndex(list->model()->index(0, 0));
    list->clear();
    list->setGridSize(row);
    list->addItems(lines);
}

}  // namespace qv::ui
