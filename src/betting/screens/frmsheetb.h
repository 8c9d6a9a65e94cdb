#pragma once
// The bet sheet: the cashier's screen for the win, place and show bets of
// the current race on this computer's data files. Besides what every bet
// sheet does it leads to the exotic bets and the race summary.
#include "shared_screens/bet_sheet_screen.h"

namespace qv {

class frmsheetb : public BetSheetScreen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::BetSheet;

    frmsheetb();

    void cmdbettors_Click() override;
    void cmdmulti_Click();
    void Command1_Click();
    void cmdmainmenu_Click();
};

}  // namespace qv
