#pragma once
// The three finish rows of the payoff screen and of the slip calculator: the
// horse, the amounts to win, place and show, and the row's total, each box
// announced by its column's title and its finishing place ("WIN, 1st").
#include <QString>

#include "ui/accessibility.h"
#include "ui/text_cell.h"

namespace qv {

struct FinishRowBoxes {
    ui::TextCell* winhorse;
    ui::TextCell* placehorse;
    ui::TextCell* showhorse;
    ui::TextCell* winwin;
    ui::TextCell* winplace;
    ui::TextCell* winshow;
    ui::TextCell* placeplace;
    ui::TextCell* placeshow;
    ui::TextCell* showshow;
    ui::TextCell* wintotal;
    ui::TextCell* placetotal;
    ui::TextCell* showtotal;
};

// The title of the finish rows' total column.
inline QString finishTotalTitle()
{
    return QStringLiteral("TOTAL$");
}

// Names the boxes by the titles the screen shows over its win, place and
// show columns.
inline void nameFinishRows(const FinishRowBoxes& b, const QString& win, const QString& place, const QString& show)
{
    const QString first = QStringLiteral("1st");
    const QString second = QStringLiteral("2nd");
    const QString third = QStringLiteral("3rd");
    const QString horse = QStringLiteral("HORSE");
    const QString total = finishTotalTitle();
    ui::nameCell(b.winhorse, horse, first);
    ui::nameCell(b.placehorse, horse, second);
    ui::nameCell(b.showhorse, horse, third);
    ui::nameCell(b.winwin, win, first);
    ui::nameCell(b.winplace, place, first);
    ui::nameCell(b.winshow, show, first);
    ui::nameCell(b.placeplace, place, second);
    ui::nameCell(b.placeshow, show, second);
    ui::nameCell(b.showshow, show, third);
    ui::nameCell(b.wintotal, total, first);
    ui::nameCell(b.placetotal, total, second);
    ui::nameCell(b.showtotal, total, third);
}

}  // namespace qv
