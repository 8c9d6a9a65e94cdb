#pragma once
// Keys as a person presses them: each goes to the control that has the
// focus, as the keyboard sends it, and the next one goes wherever the focus
// is then. A screen's keyboard path starts at the focus its window gives on
// being activated.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace qv::test {

// Activates the window of `screen`; returns the control the activation
// focused (nullptr when none).
inline QWidget* activate(QWidget* screen)
{
    QApplication::setActiveWindow(screen->window());
    return QApplication::focusWidget();
}

inline QWidget* focused()
{
    return QApplication::focusWidget();
}

// Presses and releases a key on the focused control.
inline void pressKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QWidget* w = focused();
    ASSERT_NE(w, nullptr) << "no control has the focus";
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &press);
    // The press may have moved the focus (Tab) or closed the screen.
    if (QWidget* now = focused(); now == w) {
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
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

// What an assistive technology's press does to a control.
inline void accessiblePress(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(iface, nullptr);
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr) << w->objectName().toStdString();
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        << w->objectName().toStdString();
    const QPointer<QWidget> alive = w;
    actions->doAction(QAccessibleActionInterface::pressAction());
    // A button's press is an animated click: it is down for a moment and
    // clicks when it comes up.
    auto* button = qobject_cast<QAbstractButton*>(w);
    QElapsedTimer waited;
    waited.start();
    while (button && alive && button->isDown() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(!alive || !button || !button->isDown()) << "the press never clicked";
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

// The name an assistive technology announces a control by.
inline QString accessibleName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

}  // namespace qv::test
