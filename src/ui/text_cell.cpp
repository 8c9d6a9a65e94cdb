#include "ui/text_cell.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

#include "ui/accessibility.h"

namespace qv::ui {

TextCell::TextCell(QWidget* parent) : QLineEdit(parent)
{
    installAccessibility();
}

void TextCell::setCellText(const QString& text)
{
    setText(text);
    setCursorPosition(0);
}

void TextCell::click()
{
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    emit clicked();
}

namespace {

// Presses and releases a key on the box, as the keyboard sends it; the
// release only while the box is still there.
void sendKey(const QPointer<TextCell>& box, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(box, &press);
    if (!box)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(box, &release);
}

}  // namespace

void TextCell::typeOver(int start, int end, const QString& text)
{
    if (isReadOnly() || !isEnabled())
        return;
    const int length = int(this->text().size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    // A key handler may close the screen, and the box with it.
    const QPointer<TextCell> box(this);
    if (focusPolicy() != Qt::NoFocus && !hasFocus())
        setFocus(Qt::OtherFocusReason);
    if (!box)
        return;
    if (end > start) {
        setSelection(start, end - start);
        sendKey(box, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    } else {
        setCursorPosition(start);
    }
    for (const char32_t code : text.toUcs4()) {
        if (!box)
            return;
        if (!QChar::isPrint(code))
            continue;
        // A letter's key is its capital, typed with Shift for a capital; every
        // other character's key is the character.
        const int key = int(QChar::toUpper(code));
        const Qt::KeyboardModifiers shift = QChar::isUpper(code) ? Qt::ShiftModifier : Qt::NoModifier;
        sendKey(box, key, shift, QString::fromUcs4(&code, 1));
    }
}

void TextCell::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void TextCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void TextCell::keyPressEvent(QKeyEvent* event)
{
    // Only the plain key clicks: with Ctrl or Alt it keeps its usual meaning.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool space = key == Qt::Key_Space;
    if (plain && ((enter && clickKeys_ != ClickKeys::None) || (space && clickKeys_ == ClickKeys::EnterOrSpace))) {
        // A key held down clicks once, as a button does.
        event->accept();
        if (!event->isAutoRepeat())
            emit clicked();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace qv::ui
