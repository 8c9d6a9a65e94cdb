#pragma once
// The help window: the help text in a box the operator may edit, and one
// button that writes the box back to the help file.
#include <QTextEdit>

#include "ui/screen.h"

namespace qv {

class frmhelpb : public ui::Screen {
    Q_OBJECT

public:
    frmhelpb();

    void setText(const QString& text);
    void cmdwrite_Click();

private:
    QTextEdit* Text1 = nullptr;
};

}  // namespace qv
