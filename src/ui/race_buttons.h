#pragma once
// The twelve race option buttons "1".."12" (optrace_1..optrace_12) that many
// screens use to pick the race they work on. The group is one stop of the
// Tab order: Tab and Shift+Tab enter it at the checked button (at the first
// button when none is checked, from either side) and the next Tab or
// Shift+Tab leaves it; the arrow keys move within it, Space selects the
// race of the button that has the focus and does nothing on the race
// already selected. An arrow key selects the race it moves to, as a click
// on its button does, also from a group with no race selected.
#include <QButtonGroup>
#include <QList>
#include <QRadioButton>
#include <QWidget>

namespace qv::ui {

class RaceButtons : public QWidget {
    Q_OBJECT

public:
    static constexpr int Count = 12;

    // The buttons are laid out in rows of `columns`.
    explicit RaceButtons(QWidget* parent = nullptr, int columns = Count);

    // Selects a race from code. When that changes the selection, the button is
    // checked and its action runs as for a click (raceClicked is emitted);
    // selecting the race already selected does nothing. Throws
    // RuntimeError(SubscriptOutOfRange) for a race outside 1..12.
    void select(int race);
    // The selected race, 0 when none.
    int selected() const;
    // Leaves no race selected, without running any action.
    void clearSelection();
    // Button of a race, 1..12; throws RuntimeError(SubscriptOutOfRange) otherwise.
    QRadioButton* button(int race) const;

protected:
    // Tab or Shift+Tab from one of the buttons: on to the control after or
    // before the group.
    bool focusNextPrevChild(bool next) override;

signals:
    // A click on a race's button (mouse, keyboard, an assistive technology's
    // press), also a mouse click or a press on the race already selected, or
    // any other change of the selection to that race (select(), setChecked(),
    // an assistive technology's toggle). clearSelection() emits nothing.
    void raceClicked(int race);

private:
    QButtonGroup group_;
    bool clicking_ = false;  // a click is changing a button's state
};

// Race options a screen lays out itself (radio buttons of one parent, each
// the only one checked): an arrow key selects the race it moves to, as a
// click on its option does, also where none was checked, as in RaceButtons.
void selectRacesWithArrows(const QList<QRadioButton*>& options);

}  // namespace qv::ui
