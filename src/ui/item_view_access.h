#pragma once
// The accessible form of the program's lists and grids (ui/accessibility.h
// installs it): Qt's own table form, with two things changed. A line or a
// cell reports the focus only while its list or grid holds the keyboard
// focus (Qt marks the current one focused whatever holds the keys), and a
// list or grid titled by a label is named by the label's caption as it
// reads now, so a name follows its caption.
class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

namespace qv::ui {

// The accessible form of a list view or a table view, for the program's
// accessible factory; nothing for any other object, or for a class name
// other than the object's own.
QAccessibleInterface* itemViewAccessible(const QString& className, QObject* object);

// The caption a control is announced by when it has no accessible name of
// its own: the text of the label whose buddy it is, trimmed ("" when no
// label titles it).
QString labelCaption(const QWidget* control);

}  // namespace qv::ui
