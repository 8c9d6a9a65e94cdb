#pragma once
// The bet sheet of networked betting: the win, place and show bets of one
// race taken into the event files that DataPath names, the master
// computer's shared folder while networked. It is the bet sheet with "Pay
// Winners" in place of the summary and exotic bets, a bettor list of the
// shared roster as read, and a roster read again before each placing.
#include <array>

#include "shared_screens/bet_sheet_screen.h"

namespace qv {

namespace networksheet {
inline const QString DesignCaption = QStringLiteral("Using network files as master computer");
}  // namespace networksheet

class frmsheetbnw : public BetSheetScreen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::NetworkedBetSheet;

    frmsheetbnw();

    // Each closes the sheet and shows its screen.
    void cmdbettors_Click() override;
    void cmdpay_Click();
    void cmdmainmenu_Click();

    // Kept from the design; nothing calls them.
    void ShowExoticScreen();
    void ShowRaceSummary();
    void CycleBetAmountNetworked();

private:
    // The amounts the cycle steps through; nothing fills them.
    std::array<float, 5> cycleAmounts_{};
    int cycleIndex_ = 0;
};

}  // namespace qv
