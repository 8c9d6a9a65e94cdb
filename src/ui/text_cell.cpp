#include "ui/text_cell.h"

#include <QMouseEvent>

namespace qv::ui {

TextCell::TextCell(QWidget* parent) : QLineEdit(parent) {}

void TextCell::setCellText(const QString& text)
{
    setText(text);
    setCursorPosition(0);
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

}  // namespace qv::ui
