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
#include <QList>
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

// The text a keyboard gives a key under X11 with a US layout, as every key
// the tests press carries it: Tab and Shift+Tab "\t", Enter (the main one
// and the keypad's) "\r", Backspace "\b", Escape "\x1b", Delete "\x7f",
// a letter its small or, with Shift, its capital letter (with Ctrl, its
// control character: Ctrl+A "\x01"), a digit, Space or sign itself. The
// keys that type nothing (arrows, F-keys, Home, End, Page Up ...) carry no
// text.
inline QString keyText(int key, Qt::KeyboardModifiers mods)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Delete: return QStringLiteral("\x7f");
    default: break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        if (mods.testFlag(Qt::ControlModifier)) return QString(QChar(key - Qt::Key_A + 1));
        return QString(QChar(mods.testFlag(Qt::ShiftModifier) ? key : key - Qt::Key_A + 'a'));
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) return QString(QChar(key));
    return {};
}

// The modifiers a key arrives with: those held, and the keypad's own mark on
// the keypad's Enter.
inline Qt::KeyboardModifiers keyMods(int key, Qt::KeyboardModifiers held)
{
    return key == Qt::Key_Enter ? held | Qt::KeypadModifier : held;
}

// The key and modifiers that type a character on a US keyboard: a capital
// or a sign over a digit needs Shift.
struct KeyStroke {
    int key = 0;
    Qt::KeyboardModifiers mods;
};
inline KeyStroke strokeFor(QChar c)
{
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    switch (c.unicode()) {
    case '\t': return {Qt::Key_Tab, Qt::NoModifier};
    case '\r': return {Qt::Key_Return, Qt::NoModifier};
    case '\b': return {Qt::Key_Backspace, Qt::NoModifier};
    case 0x1b: return {Qt::Key_Escape, Qt::NoModifier};
    case 0x7f: return {Qt::Key_Delete, Qt::NoModifier};
    default: break;
    }
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) return {c.unicode() - 'a' + Qt::Key_A, Qt::NoModifier};
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) return {c.unicode(), Qt::ShiftModifier};
    return {c.unicode(), shifted.contains(c) ? Qt::ShiftModifier : Qt::NoModifier};
}

// Presses and releases a key on this control, wherever the focus is, with
// the text the keyboard gives it. A key held down repeats with `autoRepeat`
// set on both events.
inline void sendKey(QWidget* w, int key, Qt::KeyboardModifiers held = Qt::NoModifier, bool autoRepeat = false)
{
    const Qt::KeyboardModifiers mods = keyMods(key, held);
    const QString text = keyText(key, mods);
    QKeyEvent press(QEvent::KeyPress, key, mods, text, autoRepeat);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text, autoRepeat);
    QCoreApplication::sendEvent(w, &release);
}

// Presses and releases a key on the control that takes the keys (see
// keyTarget), with the text the keyboard gives it.
inline void pressKey(int key, Qt::KeyboardModifiers held = Qt::NoModifier, bool autoRepeat = false)
{
    QWidget* w = keyTarget();
    ASSERT_NE(w, nullptr) << "no control has the focus";
    const Qt::KeyboardModifiers mods = keyMods(key, held);
    const QString text = keyText(key, mods);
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
inline void pressEnter() { pressKey(Qt::Key_Return); }
inline void pressSpace() { pressKey(Qt::Key_Space); }

// The keys that type `text`, one a character; fails the test for a
// character no key types.
inline QList<KeyStroke> strokesFor(const QString& text)
{
    QList<KeyStroke> strokes;
    for (const QChar c : text) {
        const KeyStroke stroke = strokeFor(c);
        EXPECT_EQ(keyText(stroke.key, stroke.mods), QString(c)) << "no key types this character";
        strokes.append(stroke);
    }
    return strokes;
}

// Types text into the focused control, one key per character, each pressed
// as the keyboard types it.
inline void typeText(const QString& text)
{
    for (const KeyStroke& stroke : strokesFor(text)) pressKey(stroke.key, stroke.mods);
}

// Types text into this control, wherever the focus is.
inline void sendText(QWidget* w, const QString& text)
{
    for (const KeyStroke& stroke : strokesFor(text)) sendKey(w, stroke.key, stroke.mods);
}

// Presses Tab until `target` has the focus, at most `most` times; the
// number of presses, or -1 when the focus never got there.
inline int tabTo(QWidget* target, int most = 200)
{
    for (int presses = 0; presses <= most; ++presses) {
        if (focused() == target) return presses;
        pressTab();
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
            pressTab();
    }
    ASSERT_EQ(focusedName().toStdString(), name.toStdString()) << (back ? "Shift+Tab" : "Tab") << " never got there";
}

// Presses Tab (Shift+Tab when `back`) until a control whose name begins
// with `prefix` ("optrace_") has the focus, at most `most` times; the name
// of the first one reached, "" when none ever is.
inline QString tabToAny(const QString& prefix, bool back = false, int most = 400)
{
    for (int presses = 0; presses < most && !focusedName().startsWith(prefix); ++presses) {
        if (back)
            pressBacktab();
        else
            pressTab();
    }
    return focusedName().startsWith(prefix) ? focusedName() : QString();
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
