#pragma once
// A text box that can also act as a button or as a cell of a grid: a left
// press emits clicked(), even when the box is locked against typing. The
// keyboard and an assistive technology's press action can click it too.
#include <QLineEdit>

#include "ui/guard.h"

namespace qv::ui {

class TextCell : public QLineEdit {
    Q_OBJECT

public:
    // The keys that click the box besides the mouse.
    enum class ClickKeys {
        None,          // a box only typed in
        Enter,         // a cell that takes typing: Enter clicks, Space is typed
        EnterOrSpace,  // a box that acts as a button
    };

    explicit TextCell(QWidget* parent = nullptr);

    // A locked box takes no typing but still gets clicks.
    void setLocked(bool locked) { setReadOnly(locked); }
    bool locked() const { return isReadOnly(); }

    // Sets the text with the cursor at its start, so a narrow cell shows the
    // beginning of what it holds.
    void setCellText(const QString& text);

    void setClickKeys(ClickKeys keys) { clickKeys_ = keys; }
    ClickKeys clickKeys() const { return clickKeys_; }

    // What a left press does: the box takes the focus a press gives, then
    // clicked() is emitted. The keys and the press action come here.
    void click();

    // An edit made other than at the keyboard (an assistive technology
    // setting, inserting or deleting text) taken as typing: the box takes
    // the focus, characters start to end are selected and deleted with the
    // Delete key, then each character of `text` is typed as its key press,
    // so every key handler of the box and of its screen sees what typing
    // gives it. Characters that no key types into a box (line ends, tabs and
    // other control characters) are left out. A box that is locked or
    // disabled takes nothing; the offsets are held to the text.
    void typeOver(int start, int end, const QString& text);

signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ClickKeys clickKeys_ = ClickKeys::None;
};

// onClick(txtnumber, this, &frmbetb::txtnumber_Click);
template <class Receiver, class Owner>
QMetaObject::Connection onClick(TextCell* cell, Receiver* receiver, void (Owner::*handler)())
{
    return onSignal(cell, &TextCell::clicked, receiver, handler);
}

}  // namespace qv::ui
