#include "ui/text_cell.h"

#include <QKeyEvent>
#include <QMouseEvent>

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
