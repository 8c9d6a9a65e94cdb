/*
 * Builds the networked bet sheet from the shared bet sheet screen by handing it a variant of
 * settings. It adds the Pay Winners and Return buttons. Every way out goes through one helper,
 * which closes the sheet's window before showing the next screen, so the sheet is never left open
 * behind the screen it led to.
 */
#include "transfer/screens/frmsheetbnw.h"

#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace qv {

namespace {

// Fields not set here keep the values a default-constructed BetSheetVariant gives them.
BetSheetVariant networkedSheet()
{
    BetSheetVariant v;
    v.caption = networksheet::DesignCaption;
    v.signTooltip = QStringLiteral("Click to change the bet amount from plus to minus");
    v.clearAmountText = QStringLiteral("Clear\r\nBet\r\nAmount");
    v.clearEntriesName = QStringLiteral("cmdclrentries");
    v.clearPriorCaption = QStringLiteral("Clear Selected Prior Bets");
    v.signLabel = false;
    v.tooltipOnEveryAddBox = true;
    // Other computers add bettors to the shared roster, and other screens
    // of this one fill BettorTable while the sheet stays loaded.
    v.rosterAsLoaded = true;
    v.placing.rereadRoster = true;
    v.placing.nameOnSummaryLine = true;
    v.refundTotalWithReceiptsOff = true;
    return v;
}

// The sheet stays among the windows until it leaves: close it, then show
// where it leads.
void leaveFor(ui::Screen* sheet, ui::ScreenId to)
{
    ui::ScreenManager::closeWindow(sheet);
    ui::ScreenManager::show(to);
}

}  // namespace

frmsheetbnw::frmsheetbnw() : BetSheetScreen(networkedSheet())
{
    QPushButton* cmdpay = addLeavingButton(QStringLiteral("cmdpay"), QStringLiteral("Pay Winners"), 0);
    QPushButton* cmdmainmenu = addLeavingButton(QStringLiteral("cmdmainmenu"), QStringLiteral("Return"), 1,
                                                QStringLiteral("Return to the menu screen"));
    ui::onClick(cmdpay, this, &frmsheetbnw::cmdpay_Click);
    ui::onClick(cmdmainmenu, this, &frmsheetbnw::cmdmainmenu_Click);
}

void frmsheetbnw::cmdbettors_Click()
{
    leaveFor(this, ui::ScreenId::Bettors);
}

void frmsheetbnw::cmdpay_Click()
{
    leaveFor(this, ui::ScreenId::PayWinners);
}

void frmsheetbnw::cmdmainmenu_Click()
{
    leaveFor(this, ui::ScreenId::Menu);
}

void frmsheetbnw::ShowExoticScreen()
{
    leaveFor(this, ui::ScreenId::ExoticSheet);
}

void frmsheetbnw::ShowRaceSummary()
{
    leaveFor(this, ui::ScreenId::RaceSummary);
}

void frmsheetbnw::CycleBetAmountNetworked()
{
    // Steps through the five amounts and wraps around: from index 4, (4 + 1) % 5 gives 0. Only the
    // value of the current amount is replaced before it is shown again.
    cycleIndex_ = (cycleIndex_ + 1) % static_cast<int>(cycleAmounts_.size());
    BetAmount a = currentAmount();
    a.value = cycleAmounts_[static_cast<size_t>(cycleIndex_)];
    showAmount(a);
}

}  // namespace qv
