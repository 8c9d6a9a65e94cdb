#include "ui/race_buttons.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>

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

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// After an arrow key in a group of race options: the option it moved the
// focus to is clicked, as the mouse clicks it, where Qt has not done so.
// Qt clicks it only when the option the key was pressed on was checked, so
// from a group with no race selected the arrows would move the focus alone
// and leave the screen on no race (or on the race it showed before).
void selectArrivedRace(QAbstractButton* from)
{
    auto* to = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (!to || to == from || to->isChecked() || !to->isCheckable() || !to->autoExclusive() ||
        to->parentWidget() != from->parentWidget())
        return;
    to->click();
}

// The arrow keys of race options a screen lays out itself.
class ArrowsSelect : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !isArrow(static_cast<QKeyEvent*>(event)->key()))
            return QObject::eventFilter(watched, event);
        // The option moves the focus as it does with the key, then the race
        // it moved to is selected; a key the option leaves (ignored) goes on
        // to its parent as before.
        auto* option = static_cast<QAbstractButton*>(watched);
        const QPointer<QAbstractButton> kept(option);
        static_cast<QObject*>(option)->event(event);
        if (kept && event->isAccepted())
            selectArrivedRace(option);
        return true;
    }
};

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
    // does not load the race again over what the screen holds. An arrow
    // key selects the race it moves to (selectArrivedRace).
    void keyPressEvent(QKeyEvent* event) override
    {
        if (isChecked() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select)) {
            event->accept();
            return;
        }
        QRadioButton::keyPressEvent(event);
        if (isArrow(event->key()))
            selectArrivedRace(this);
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

void selectRacesWithArrows(const QList<QRadioButton*>& options)
{
    for (QRadioButton* option : options) {
        if (option)
            option->installEventFilter(new ArrowsSelect(option));
    }
}

}  // namespace qv::ui
