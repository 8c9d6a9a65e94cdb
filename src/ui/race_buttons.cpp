#include "ui/race_buttons.h"

#include <QGridLayout>

#include "platform/errors.h"
#include "ui/screen.h"

namespace qv::ui {

RaceButtons::RaceButtons(QWidget* parent, int columns) : QWidget(parent)
{
    if (columns < 1)
        columns = Count;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int race = 1; race <= Count; ++race) {
        auto* b = new QRadioButton(QString::number(race), this);
        Screen::name(b, "optrace", race);
        // The group keeps one race checked; clearSelection() lifts that
        // for a moment to leave none.
        b->setAutoExclusive(false);
        group_.addButton(b, race);
        grid->addWidget(b, (race - 1) / columns, (race - 1) % columns);
    }
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idClicked, this, &RaceButtons::raceClicked);
}

QRadioButton* RaceButtons::button(int race) const
{
    if (race < 1 || race > Count)
        throw qv::RuntimeError(qv::err::SubscriptOutOfRange);
    return static_cast<QRadioButton*>(group_.button(race));
}

void RaceButtons::select(int race)
{
    QRadioButton* b = button(race);
    if (b->isChecked())
        return;
    b->setChecked(true);
    emit raceClicked(race);
}

int RaceButtons::selected() const
{
    const int id = group_.checkedId();
    return id > 0 ? id : 0;
}

void RaceButtons::clearSelection()
{
    QAbstractButton* checked = group_.checkedButton();
    if (!checked)
        return;
    group_.setExclusive(false);
    checked->setChecked(false);
    group_.setExclusive(true);
}

}  // namespace qv::ui
