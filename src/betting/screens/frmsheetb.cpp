/*
 * Builds the local bet sheet from the shared BetSheetScreen, handing it this sheet's captions and
 * tooltips, and adds three buttons that leave the sheet. Each click handler only asks
 * ui::ScreenManager for another screen: the bettors, the exotic sheet, the race summary or the
 * menu.
 */
#include "betting/screens/frmsheetb.h"

#include "betting/bet_sheet.h"
#include "betting/screens/frmsummaryb.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace qv {

namespace {

// The variant carries the texts and control names that make this the local sheet; the constructor
// passes it to BetSheetScreen before any button is added here.
BetSheetVariant localSheet()
{
    BetSheetVariant v;
    v.caption = sheet::Caption;
    v.signTooltip = QStringLiteral("Click to change the bet amount from plus to minus and back");
    v.clearAmountText = QStringLiteral("Clear Bet\r\nAmount");
    v.clearEntriesName = ui::controlName("cmdclrentries", 1);
    v.clearPriorCaption = QStringLiteral("Delete Selected Prior Bets");
    return v;
}

}  // namespace

frmsheetb::frmsheetb() : BetSheetScreen(localSheet())
{
    // The third argument of each leaving button is 0, 1 and 2 in turn, so the three buttons are
    // added in the order Multi Bets, Summary, Return.
    QPushButton* cmdmulti = addLeavingButton(QStringLiteral("cmdmulti"), QStringLiteral("Multi Bets"), 0,
                                             QStringLiteral("Handle Trifecta,Daily Double, Quinela, etc type bets"));
    QPushButton* Command1 = addLeavingButton(QStringLiteral("Command1"), QStringLiteral("Summary"), 1,
                                             QStringLiteral("Display a summary of all bets for this race"));
    QPushButton* cmdmainmenu = addLeavingButton(QStringLiteral("cmdmainmenu"), QStringLiteral("Return"), 2,
                                                QStringLiteral("Return to the menu screen"));
    ui::onClick(cmdmulti, this, &frmsheetb::cmdmulti_Click);
    ui::onClick(Command1, this, &frmsheetb::Command1_Click);
    ui::onClick(cmdmainmenu, this, &frmsheetb::cmdmainmenu_Click);
}

void frmsheetb::cmdbettors_Click()
{
    // Overrides the shared sheet's bettors action, so its bettors button leads to the bettors
    // screen.
    ui::ScreenManager::show(ui::ScreenId::Bettors);
}

void frmsheetb::cmdmulti_Click()
{
    ui::ScreenManager::show(ui::ScreenId::ExoticSheet);
}

void frmsheetb::Command1_Click()
{
    // The summary is asked for by its type rather than by a ScreenId, which is why this file
    // includes frmsummaryb.h.
    ui::ScreenManager::show<frmsummaryb>();
}

void frmsheetb::cmdmainmenu_Click()
{
    ui::ScreenManager::show(ui::ScreenId::Menu);
}

}  // namespace qv
