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
// that can be pressed, the buttons whose press a modal box refuses), and
// keeps the events of controls whose window is not on the display (a screen
// being built and loaded, a window going away) from the assistive
// technologies. Runs once; the program calls it at its start, before any
// window is made (a control keeps the form it was first presented by), and
// every screen and text cell calls it too.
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

// Whether a modal window (a box waiting for its answer, the busy box over a
// screen) keeps the input from the window of `control`, as Qt keeps the
// mouse and the keys from it. An assistive technology's press, toggle or
// click of such a control does nothing, as a click on it does nothing.
bool blockedByModal(const QWidget* control);

// Runs `action` (through the handler guard) when one of `keys` is pressed
// in `control` without Ctrl, Alt or Shift, in place of what the control
// does with the key; a key held down acts once.
void onKeys(QWidget* control, const QList<int>& keys, const std::function<void()>& action);

// Tab walks the controls in this order, from one to the next.
void tabChain(const QList<QWidget*>& controls);
// Makes a control a stop of the Tab walk or not; one that is not still
// takes the focus from a click, the arrows of its group or the program.
void setTabStop(QWidget* control, bool stop);
// Up and Down move between the rows of a grid of text boxes, to the box of
// the same column in the row above or below (past any that is hidden or
// disabled); Left and Right keep moving the caret. Rows may differ in
// length. The tab order is the screen's own (tabChain).
void linkGridRows(const QList<QList<QWidget*>>& rows);
// A grid of boxes the cashier clicks (rather than types a field into) as one
// stop of the Tab order, as a group of race buttons is: Tab and Shift+Tab
// enter it at its current cell and the next Tab or Shift+Tab leaves it. Up
// and Down move within the column as linkGridRows does; Left and Right move
// to the next box of the row, in a box that takes typing only from the edge
// of its text (Left with the caret at its start, Right at its end, either
// with the whole text selected), so that they still move the caret in an
// amount being typed. Boxes hidden or disabled are passed over. Only the
// boxes of `stops` are ever the current cell: at first the first of them
// that shows, then the last of them the focus came to (by the arrows, a
// click or the program); the others, as a locked column, are read with the
// arrows and never stopped at by Tab. The screen's tabChain gives all the
// boxes, row by row, the place of the grid in the walk.
void linkGridAsOneStop(const QList<QList<QWidget*>>& rows, const QList<QWidget*>& stops);

}  // namespace qv::ui
