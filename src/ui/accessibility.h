#pragma once
// What makes a screen usable without a mouse and through a screen reader:
// the name each control is announced by, the order Tab walks, and the arrow
// keys of grids of text boxes.
#include <QList>
#include <QString>
#include <functional>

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

// The label that titles a control: the control is announced by its caption.
// A list view takes no name from a label whose buddy it is, so it is also
// named by the caption's text.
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
// Up and Down move between the rows of a grid of text boxes, to the box of
// the same column in the row above or below (past any that is hidden or
// disabled); Left and Right keep moving the caret. Rows may differ in
// length. The tab order is the screen's own (tabChain).
void linkGridRows(const QList<QList<QWidget*>>& rows);

}  // namespace qv::ui
