#pragma once
// Keys as a person presses them: each goes to the control that has the
// focus, as the keyboard sends it, and the next one goes wherever the focus
// is then. A screen's keyboard path starts at the focus its window gives on
// being activated. While a drop-down list is open its list takes the keys,
// as it does under a person's hands.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace qv::test {

// Activates the window of `screen`, as the window system does a window it
// brings to the front, and lets the activation's events run; returns the
// control the activation focused (nullptr when none).
inline QWidget* activate(QWidget* screen)
{
    QWidget* top = screen->window();
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    QApplication::processEvents();
    return QApplication::focusWidget();
}

inline QWidget* focused()
{
    return QApplication::focusWidget();
}

// The object name of the focused control, "(none)" when none has it.
inline QString focusedName()
{
    QWidget* w = focused();
    return w ? w->objectName() : QStringLiteral("(none)");
}

// Where a key goes: the open list of a drop-down list, else the focus.
inline QWidget* keyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return focused();
}

// The open list of this drop-down list, which takes the keys; nullptr when
// the list is not open.
inline QWidget* openList(QComboBox* box)
{
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup || !box->view()->isVisible()) return nullptr;
    return popup->focusWidget() ? popup->focusWidget() : box->view();
}

// Presses and releases a key on this control, wherever the focus is. A key
// held down repeats with `autoRepeat` set on both events.
inline void sendKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {},
                    bool autoRepeat = false)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text, autoRepeat);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text, autoRepeat);
    QCoreApplication::sendEvent(w, &release);
}

// Presses and releases a key on the control that takes the keys (see
// keyTarget).
inline void pressKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {},
                     bool autoRepeat = false)
{
    QWidget* w = keyTarget();
    ASSERT_NE(w, nullptr) << "no control has the focus";
    QKeyEvent press(QEvent::KeyPress, key, mods, text, autoRepeat);
    QCoreApplication::sendEvent(w, &press);
    // The press may have moved the focus (Tab) or closed the screen.
    if (QWidget* now = keyTarget(); now == w) {
        QKeyEvent release(QEvent::KeyRelease, key, mods, text, autoRepeat);
        QCoreApplication::sendEvent(w, &release);
    }
}

inline void pressTab(int times = 1)
{
    for (int i = 0; i < times; ++i) pressKey(Qt::Key_Tab);
}
inline void pressBacktab() { pressKey(Qt::Key_Backtab, Qt::ShiftModifier); }
inline void pressEnter() { pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }
inline void pressSpace() { pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")); }

// Types text into the focused control, one key per character.
inline void typeText(const QString& text)
{
    for (const QChar c : text) {
        const int key = c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode());
        pressKey(key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
}

// Presses Tab until `target` has the focus, at most `most` times; the
// number of presses, or -1 when the focus never got there.
inline int tabTo(QWidget* target, int most = 200)
{
    for (int presses = 0; presses <= most; ++presses) {
        if (focused() == target) return presses;
        pressKey(Qt::Key_Tab);
    }
    return -1;
}

// Presses Tab (Shift+Tab when `back`) until the control of this name has
// the focus, at most `most` times; fails the test when it never does.
inline void tabTo(const QString& name, bool back = false, int most = 400)
{
    for (int presses = 0; presses < most && focusedName() != name; ++presses) {
        if (back)
            pressBacktab();
        else
            pressKey(Qt::Key_Tab);
    }
    ASSERT_EQ(focusedName().toStdString(), name.toStdString()) << (back ? "Shift+Tab" : "Tab") << " never got there";
}

// What an assistive technology's action (press, toggle, ...) does to a
// control.
inline void accessibleAction(QWidget* w, const QString& action)
{
    ASSERT_NE(w, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(iface, nullptr);
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr) << w->objectName().toStdString();
    ASSERT_TRUE(actions->actionNames().contains(action))
        << w->objectName().toStdString() << ": no " << action.toStdString();
    const QPointer<QWidget> alive = w;
    actions->doAction(action);
    // A button's press or toggle is an animated click: it is down for a
    // moment and clicks when it comes up.
    auto* button = qobject_cast<QAbstractButton*>(w);
    QElapsedTimer waited;
    waited.start();
    while (button && alive && button->isDown() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(!alive || !button || !button->isDown()) << "the press never clicked";
}

// What an assistive technology's press does to a control.
inline void accessiblePress(QWidget* w)
{
    accessibleAction(w, QAccessibleActionInterface::pressAction());
}

// The caption of the label a control is titled by, as an assistive
// technology finds it ("" when none).
inline QString accessibleLabel(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface) return {};
    for (const auto& [other, relation] : iface->relations(QAccessible::Label)) {
        (void)relation;
        return other->text(QAccessible::Name);
    }
    return {};
}

// A list of texts as one line, for messages of failed checks.
inline std::string joined(const QStringList& texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

// A text of a control (its name, value, ...) as an assistive technology
// reads it; "" when it has none.
inline QString accessibleText(QWidget* w, QAccessible::Text t)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(t) : QString();
}

// The name an assistive technology announces a control by.
inline QString accessibleName(QWidget* w)
{
    return accessibleText(w, QAccessible::Name);
}

}  // namespace qv::test
