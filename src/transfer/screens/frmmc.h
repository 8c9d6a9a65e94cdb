#pragma once
// The multiple-computer screen: the steps of an event run on a main
// computer and satellite computers, the transfers of each step on a
// removable drive, and the computer's role for the guards of the menu and
// the roster.
#include <QPushButton>

#include "ui/screen.h"

namespace qv {

class frmmc : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::MultipleComputers;

    frmmc();

    void Form_Load() override;

    void cmdsavebh_Click();
    void cmdloadbh_Click();
    void cmdsavebets_Click();
    void cmdaddbets_Click();
    void cmdreturn_Click();
    void cmdsing_Click();
};

}  // namespace qv
