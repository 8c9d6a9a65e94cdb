#pragma once
// The help window: the help text in a box the operator may edit, and one
// button that writes the box back to the help file.
#include <QTextEdit>

#include "ui/screen.h"

namespace qv {

class frmhelpb : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::Help;

    frmhelpb();

    void setText(const QString& text);
    void cmdwrite_Click();

private:
    QTextEdit* Text1 = nullptr;
};

// The help file read into the help window (the open one brought forward
// and refilled, or a new one): false, with the failure reported and no
// window, when the file could not be read.
bool showHelpText();

}  // namespace qv
