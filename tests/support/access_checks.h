#pragma once
// Checks of what a screen reader and a person at a small display meet on a
// screen: every control that takes the focus has a name, and no caption or
// column title is cut.
#include <QString>
#include <QStringList>

#include "ui/accessibility.h"

class QWidget;

namespace qv::test {

// The controls under `root` that take the focus (by Tab or by a click) and
// that an assistive technology finds no name for, by object name.
QStringList unnamedControls(QWidget* root);

// The captions under `root` wider than the room their control gives them,
// in the control's own font: labels, buttons (push, option, check), text
// boxes, combo boxes, the sections of table headers and the cells of
// tables, these two as the view measures them itself. Each as
// "name: caption". Controls named in `unseen` are left out (captions kept
// unseen on purpose), as are hidden ones.
QStringList cutCaptions(QWidget* root, const QStringList& unseen = {});

// The focusable controls under `root` in the order Tab walks them from
// `first`, by object name, until the walk comes back or leaves `root`.
QStringList tabWalk(QWidget* root, QWidget* first);

}  // namespace qv::test
