#pragma once
// The left column of the two exotic screens, the bet screen and the payoff
// screen: the banner and race boxes over it, the race buttons under " RACE ",
// the horses of the race and the instructions.
#include <QListWidget>
#include <QString>
#include <QTextEdit>
#include <QWidget>

#include "exotics/exotic_field.h"
#include "ui/race_buttons.h"
#include "ui/text_cell.h"

namespace qv {

// What the two screens' columns show differently.
struct ExoticPanelTexts {
    QString banner;          // both banner boxes until a race is shown
    QString raceTooltip;     // on the button of race 1
    QString horsesCaption;   // the caption over the horses
    QString horsesTooltip;   // on the horse list
    QString instructions;
    int instructionsHeight = 0;
    // The horse list's lines: "post number name", else "number name".
    bool postInHorseLines = false;
};

struct ExoticPanel {
    ui::TextCell* txtbanner = nullptr;
    ui::TextCell* txtbanner1 = nullptr;
    ui::RaceButtons* optrace = nullptr;
    QListWidget* lsthorses = nullptr;
    QTextEdit* Text1 = nullptr;
    bool postInHorseLines = false;

    // The race box shows `raceSuffix`, the banner box the event's banner.
    void showBanner(const QString& raceSuffix);
    // Adds a line for each post of the read that has one.
    void listHorses(const ExoticField& field);
    // The column's controls in the order Tab walks them, top to bottom.
    QList<QWidget*> tabStops() const;
};

// Builds the column on `parent`: the banner boxes, " RACE ", the race
// buttons, the caption over the horses, the horse list and the
// instructions, in that order.
ExoticPanel buildExoticPanel(QWidget* parent, const ExoticPanelTexts& texts);

}  // namespace qv
