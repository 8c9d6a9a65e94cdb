#include "platform/gui/real_dialogs.h"

#include <QInputDialog>
#include <QMessageBox>

namespace qv::platform {

namespace {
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
    const int clicked = box.exec();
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
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

}  // namespace qv::platform
