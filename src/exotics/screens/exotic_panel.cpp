/*
 * Builds the shared left column of the exotic screens and keeps pointers to its widgets in
 * ExoticPanel so they can be filled later. buildExoticPanel creates the controls from the screen's
 * texts. showBanner and listHorses fill them as races are shown, and tabStops gives their focus
 * order.
 */
#include "exotics/screens/exotic_panel.h"

#include <QRect>

#include "common/state.h"
#include "exotics/screens/exotic_grid.h"
#include "ui/accessibility.h"
#include "ui/banner_box.h"

namespace qv {

namespace {

// Every control in the column starts at x = 8 and, below the banners, is 236 wide.
constexpr int LeftX = 8;
constexpr int LeftW = 236;

}  // namespace

void ExoticPanel::showBanner(const QString& raceSuffix)
{
    txtbanner1->setCellText(raceSuffix);
    txtbanner->setCellText(state().Banner.toText());
}

void ExoticPanel::listHorses(const ExoticField& field)
{
    for (const ExoticFieldPost& p : field.posts) {
        // Posts the read did not list add no line. Example: post 3, number 12, name Star gives "3
        // 12 Star" with postInHorseLines set and "12 Star" without it.
        if (!p.listed) continue;
        const QString line = p.number + QLatin1Char(' ') + p.name;
        lsthorses->addItem(postInHorseLines ? p.post + QLatin1Char(' ') + line : line);
    }
}

ExoticPanel buildExoticPanel(QWidget* parent, const ExoticPanelTexts& texts)
{
    ExoticPanel panel;
    panel.postInHorseLines = texts.postInHorseLines;
    // Both banner boxes start with the screen's banner text; showBanner later puts the event
    // banner in this one and the race suffix in txtbanner1.
    panel.txtbanner = lockedBox(parent, QStringLiteral("txtbanner"), texts.banner, QRect(LeftX, 6, 420, 28));
    panel.txtbanner1 = lockedBox(parent, QStringLiteral("txtbanner1"), texts.banner, QRect(LeftX + 424, 6, 150, 28));
    ui::styleBannerCells(panel.txtbanner, panel.txtbanner1);
    ui::nameFor(panel.txtbanner, QStringLiteral("Banner"));
    ui::nameFor(panel.txtbanner1, QStringLiteral("Race"));
    QLabel* raceCaption =
        exoticCaption(parent, QStringLiteral("Text5"), QStringLiteral(" RACE "), QRect(LeftX, 40, 60, 22));
    panel.optrace = new ui::RaceButtons(parent, 6);
    ui::labelFor(raceCaption, panel.optrace);
    panel.optrace->setGeometry(LeftX, 64, LeftW, 56);
    // Only the race 1 button gets the tooltip.
    panel.optrace->button(1)->setToolTip(texts.raceTooltip);
    QLabel* horsesCaption =
        exoticCaption(parent, QStringLiteral("Text2"), texts.horsesCaption, QRect(LeftX, 126, LeftW, 22));
    panel.lsthorses = new QListWidget(parent);
    panel.lsthorses->setObjectName(QStringLiteral("lsthorses"));
    panel.lsthorses->setGeometry(LeftX, 150, LeftW, 300);
    panel.lsthorses->setToolTip(texts.horsesTooltip);
    // The horse list is for reading only; its rows cannot be selected.
    panel.lsthorses->setSelectionMode(QAbstractItemView::NoSelection);
    ui::labelFor(horsesCaption, panel.lsthorses);
    panel.Text1 = new QTextEdit(parent);
    panel.Text1->setObjectName(QStringLiteral("Text1"));
    panel.Text1->setGeometry(LeftX, 458, LeftW, texts.instructionsHeight);
    panel.Text1->setReadOnly(true);
    panel.Text1->setPlainText(texts.instructions);
    ui::nameFor(panel.Text1, QStringLiteral("Instructions"));
    return panel;
}

QList<QWidget*> ExoticPanel::tabStops() const
{
    QList<QWidget*> stops = {txtbanner, txtbanner1};
    // Each race button is a separate stop, race 1 first.
    for (int race = 1; race <= ui::RaceButtons::Count; ++race) stops << optrace->button(race);
    stops << lsthorses << Text1;
    return stops;
}

}  // namespace qv
