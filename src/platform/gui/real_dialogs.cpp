#include "platform/gui/real_dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

namespace qv::platform {

namespace {

// Makes a box the active window as soon as it shows: where no window
// manager gives a new window the keys, nobody else does.
class ActivateOnShow : public QObject {
public:
    explicit ActivateOnShow(QDialog& box) : QObject(&box) { box.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* box = static_cast<QWidget*>(watched);
            box->raise();
            box->activateWindow();
        }
        return QObject::eventFilter(watched, event);
    }
};

// Runs a box as the active window; once it is answered, the window that
// was active before it (the screen that asked) takes the keys again.
int runActive(QDialog& box)
{
    const QPointer<QWidget> before = QApplication::activeWindow();
    new ActivateOnShow(box);
    const int result = box.exec();
    if (before && before->isVisible()) before->activateWindow();
    return result;
}
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
};

ButtonSet buttonSet(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
    case MsgButtons::OKCancel:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case MsgButtons::YesNo: return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
    case MsgButtons::YesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

MsgAnswer toAnswer(int button)
{
    switch (button) {
    case QMessageBox::Ok: return MsgAnswer::OK;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return MsgAnswer::Cancel;
    }
}
}  // namespace

MsgAnswer RealDialogs::message(const QString& title, const QString& text, MsgButtons buttons)
{
    const ButtonSet set = buttonSet(buttons);
    QMessageBox box;
    // Qt shows the application's name for an empty window title; a blank
    // keeps the title bar empty.
    box.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
    box.setText(text);
    box.setStandardButtons(set.buttons);
    box.setDefaultButton(set.defaultButton);
    box.setEscapeButton(set.escapeButton);
    const int clicked = runActive(box);
    // Closing the box any other way counts as its escape button.
    if (!set.buttons.testFlag(QMessageBox::StandardButton(clicked)))
        return toAnswer(set.escapeButton);
    return toAnswer(clicked);
}

QString RealDialogs::input(const QString& title, const QString& prompt, const QString& defaultAnswer,
                           std::optional<QPoint> position)
{
    QInputDialog dialog;
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultAnswer);
    if (position)
        dialog.move(*position);
    if (runActive(dialog) != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

}  // namespace qv::platform
