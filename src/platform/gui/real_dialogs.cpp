#include "platform/gui/real_dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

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
// The width a box needs for its whole title in the title bar a window
// manager draws: the title in the title bar's font, made bold as window
// managers mostly draw titles, beside the buttons they put there. The
// reserve for those is four buttons (the window's icon, minimize, maximize
// and close), each square and a little taller than the title's line, and
// the gaps at the bar's ends and between them: 4 x (line + 10) + 24 px,
// 124 px for a line of 15 px. Qt's own message box keeps 50 px, room for
// one or two buttons. No wider than the screen's free area.
int widthForTitle(const QWidget& box)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    constexpr int Buttons = 4;
    constexpr int ButtonOverLine = 10;
    constexpr int Gaps = 24;
    const int needed =
        metrics.horizontalAdvance(box.windowTitle()) + Buttons * (metrics.height() + ButtonOverLine) + Gaps;
    const QScreen* screen = box.screen();
    return screen ? std::min(needed, screen->availableGeometry().width()) : needed;
}

// A message box at least as wide as its title needs (widthForTitle). Qt
// sizes the box afresh when it shows and at each request to lay it out
// again, so it is widened after that, on the same centre, before the
// display shows it; the request the widening posts is dropped, as Qt drops
// the one its own sizing posts.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    bool event(QEvent* event) override
    {
        const bool done = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest) widen();
        return done;
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        // Qt placed the box by its size before it sized it: the centre it
        // placed it on stays.
        const int grown = widen();
        move(x() - grown / 2, y());
    }

private:
    // How much wider the box was made.
    int widen()
    {
        const int grown = widthForTitle(*this) - width();
        if (grown <= 0) return 0;
        setFixedWidth(width() + grown);
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        return grown;
    }
};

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
    MessageBox box;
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
    dialog.setMinimumWidth(widthForTitle(dialog));
    if (position)
        dialog.move(*position);
    if (runActive(dialog) != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

}  // namespace qv::platform
