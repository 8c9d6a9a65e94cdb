/*
 * Builds the help window: an editable text box and a button whose click writes the box back
 * through WriteHelpText, with any write failure ignored. showHelpText reads the help file first.
 * It opens or refills the window only when that read succeeded, so a failed read gives a file
 * error report and no window.
 */
#include "transfer/screens/frmhelpb.h"

#include <QFont>
#include <QPushButton>

#include "common/state.h"
#include "platform/errors.h"
#include "transfer/capacity_help.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace qv {

namespace {
constexpr QSize WindowSize{560, 420};
}  // namespace

frmhelpb::frmhelpb() : ui::Screen(WindowSize)
{
    setWindowTitle(help::Caption);
    Text1 = new QTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // The box fills the window except for an 8-pixel margin and a 64-pixel strip at the foot for
    // the button, so a 560 by 420 window gives a 544 by 356 box.
    Text1->setGeometry(8, 8, WindowSize.width() - 16, WindowSize.height() - 64);
    QFont sans(QStringLiteral("MS Sans Serif"));
    sans.setStyleHint(QFont::SansSerif);
    Text1->setFont(sans);
    ui::nameFor(Text1, QStringLiteral("Help text"));
    // Tab goes on to the button, so that the keyboard reaches it.
    Text1->setTabChangesFocus(true);
    // The button is centred: x = 560 / 2 - 60 = 220 for its 120-pixel width, and y = 420 - 48 =
    // 372, which leaves 12 pixels below its 36-pixel height.
    QPushButton* cmdwrite = ui::makeButton(this, QStringLiteral("cmdwrite"), QStringLiteral("Command1"),
                                           QRect(WindowSize.width() / 2 - 60, WindowSize.height() - 48, 120, 36));
    cmdwrite->setAccessibleDescription(QStringLiteral("Writes the help text back to the help file"));
    ui::onClick(cmdwrite, this, &frmhelpb::cmdwrite_Click);
}

void frmhelpb::setText(const QString& text)
{
    Text1->setPlainText(text);
}

void frmhelpb::cmdwrite_Click()
{
    // Nothing is asked or told; a failure leaves the file as it was.
    try {
        WriteHelpText(state(), Text1->toPlainText());
    } catch (const RuntimeError&) {
    }
}

bool showHelpText()
{
    const HelpText help = ReadHelpText(state());
    if (help.status.isFailed()) {
        FileErrorReport(help.status.failure());
        return false;
    }
    ui::ScreenManager::showWindow<frmhelpb>()->setText(help.text);
    return true;
}

}  // namespace qv
