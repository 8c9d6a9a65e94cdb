#pragma once
// What makes a screen usable without a mouse and through a screen reader:
// the name each control is announced by, the order Tab walks, and the arrow
// keys of grids of text boxes.
#include <QList>
#include <QString>
#include <functional>

class QAccessibleEvent;
class QLabel;
class QWidget;

namespace qv::ui {

// Installs the accessible form of the program's own controls (a text cell
// that can be pressed), and keeps the events of controls whose window is
// not on the display (a screen being built and loaded, a window going away)
// from the assistive technologies. Runs once; every screen and text cell
// calls it.
void installAccessibility();
// Whether that handler tells an assistive technology of this event: not
// when it is about a control whose window is off the display, nor when it
// announces the focus on a control (or a line of a list or grid) that does
// not hold the keyboard focus.
bool toldToClients(const QAccessibleEvent* event);

// The label that titles a control: the control is announced by its caption
// as it reads at any moment (trimmed for a list, a grid or a group of race
// buttons); when the caption changes, an assistive technology is told of the
// control's new name.
void labelFor(QLabel* label, QWidget* control);
// The name a control is announced by where no label of its own titles it:
// the caption of the box it stands in, or a caption the screen leaves unseen.
void nameFor(QWidget* control, const QString& name);
// A cell of a grid, announced by its column and row: "$WIN, post 4".
void nameCell(QWidget* cell, const QString& column, const QString& row);
// The name nameCell gives, for a cell that is no widget of its own (a cell
// of a table view).
QString cellName(const QString& column, const QString& row);

// Runs `action` (through the handler guard) when one of `keys` is pressed
// in `control` without Ctrl, Alt or Shift, in place of what the control
// does with the key; a key held down acts once.
void onKeys(QWidget* control, const QList<int>& keys, const std::function<void()>& action);

// Tab walks the controls in this order, from one to the next.
void tabChain(const QList<QWidget*>& controls);
// Up and Down move between the rows of a grid of text boxes, to the box of
// the same column in the row above or below (past any that is hidden or
// disabled); Left and Right keep moving the caret. Rows may differ in
// length. The tab order is the screen's own (tabChain).
void linkGridRows(const QList<QList<QWidget*>>& rows);

}  // namespace qv::ui
