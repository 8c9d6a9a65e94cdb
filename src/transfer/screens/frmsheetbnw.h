#pragma once
// The bet sheet of networked betting: the win, place and show bets of one
// race taken into the event files of the master computer's shared folder.
#include "ui/screen.h"

namespace qv {

class frmsheetbnw : public ui::Screen {
    Q_OBJECT

public:
    frmsheetbnw();

    void Form_Load() override;
};

}  // namespace qv
