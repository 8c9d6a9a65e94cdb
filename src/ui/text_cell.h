#pragma once
// A text box that can also act as a button or as a cell of a grid: a left
// press emits clicked(), even when the box is locked against typing.
#include <QLineEdit>

#include "ui/guard.h"

namespace qv::ui {

class TextCell : public QLineEdit {
    Q_OBJECT

public:
    explicit TextCell(QWidget* parent = nullptr);

    // A locked box takes no typing but still gets clicks.
    void setLocked(bool locked) { setReadOnly(locked); }
    bool locked() const { return isReadOnly(); }

    // Sets the text with the cursor at its start, so a narrow cell shows the
    // beginning of what it holds.
    void setCellText(const QString& text);

signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// onClick(txtnumber, this, &frmbetb::txtnumber_Click);
template <class Receiver, class Owner>
QMetaObject::Connection onClick(TextCell* cell, Receiver* receiver, void (Owner::*handler)())
{
    return onSignal(cell, &TextCell::clicked, receiver, handler);
}

}  // namespace qv::ui
