#include "ui/race_buttons.h"

#include <QGridLayout>
#include <QKeyEvent>

#include "platform/errors.h"
#include "ui/accessibility.h"
#include "ui/screen.h"

namespace qv::ui {

namespace {

// Makes the checked button of the group, else its first, the one button
// Tab stops at.
void keepTabStop(const QButtonGroup& group)
{
    QAbstractButton* stop = group.checkedButton();
    if (!stop)
        stop = group.button(1);
    for (QAbstractButton* b : group.buttons())
        setTabStop(b, b == stop);
}

// A race button that marks the time a click changes its state: the group
// reports such a change once, as the click, and any other change (from
// code, or an assistive technology's toggle) when it happens.
class RaceButton : public QRadioButton {
public:
    RaceButton(const QString& text, QWidget* parent, bool* clicking)
        : QRadioButton(text, parent), clicking_(clicking)
    {
    }

protected:
    // An option button that takes the focus makes itself its group's Tab
    // stop; the stop goes back to the checked button.
    void focusInEvent(QFocusEvent* event) override
    {
        QRadioButton::focusInEvent(event);
        if (const QButtonGroup* races = group())
            keepTabStop(*races);
    }

    // Space (or Select) on the race already selected leaves the selection
    // as it is and runs nothing: the key that Tab brings to this button
    // does not load the race again over what the screen holds.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (isChecked() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select)) {
            event->accept();
            return;
        }
        QRadioButton::keyPressEvent(event);
    }

    // A click changes the state here and reports after it. The group
    // unchecks the button selected before through its nextCheckState, inside
    // this one: the mark is put back as it was, not simply lifted.
    void nextCheckState() override
    {
        const bool outer = *clicking_;
        *clicking_ = true;
        QRadioButton::nextCheckState();
        *clicking_ = outer;
    }

private:
    bool* clicking_;
};

}  // namespace

RaceButtons::RaceButtons(QWidget* parent, int columns) : QWidget(parent)
{
    if (columns < 1)
        columns = Count;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int race = 1; race <= Count; ++race) {
        auto* b = new RaceButton(QString::number(race), this, &clicking_);
        Screen::name(b, "optrace", race);
        // One group of option buttons, announced and moved through with the
        // arrow keys as one: the group keeps one race checked;
        // clearSelection() lifts that for a moment to leave none.
        b->setAutoExclusive(true);
        group_.addButton(b, race);
        grid->addWidget(b, (race - 1) / columns, (race - 1) % columns);
    }
    group_.setExclusive(true);
    // However the selection changes, the race action runs: a click (mouse,
    // keyboard, an assistive technology's press) reports itself, also on the
    // race already selected; any other change reports the race it selects.
    connect(&group_, &QButtonGroup::idClicked, this, &RaceButtons::raceClicked);
    connect(&group_, &QButtonGroup::idToggled, this, [this](int race, bool checked) {
        keepTabStop(group_);
        if (checked && !clicking_)
            emit raceClicked(race);
    });
    keepTabStop(group_);
}

bool RaceButtons::focusNextPrevChild(bool next)
{
    // No button of the group is a stop on the way out, whichever has the
    // focus and whichever is checked.
    for (QAbstractButton* b : group_.buttons())
        setTabStop(b, false);
    const bool moved = QWidget::focusNextPrevChild(next);
    keepTabStop(group_);
    return moved;
}

QRadioButton* RaceButtons::button(int race) const
{
    if (race < 1 || race > Count)
        throw qv::RuntimeError(qv::err::SubscriptOutOfRange);
    return static_cast<QRadioButton*>(group_.button(race));
}

void RaceButtons::select(int race)
{
    // Checking the button reports the change; the race already selected
    // does not change.
    button(race)->setChecked(true);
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
    checked->setAutoExclusive(false);
    checked->setChecked(false);
    checked->setAutoExclusive(true);
    group_.setExclusive(true);
}

}  // namespace qv::ui
