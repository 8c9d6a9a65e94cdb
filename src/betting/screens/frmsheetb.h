#pragma once
// The bet sheet: the cashier's screen for the win, place and show bets of
// the current race. The grid of the race's 21 posts takes amounts by clicks,
// the bettor finder picks the bettor whose sheet is keyed in, "Place these
// Bets" saves the sheet and prints the receipt, and the prior-bets list
// shows (and refunds) what the picked bettor has already bet on the race.
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <vector>

#include "betting/bet_amount.h"
#include "betting/prior_bets.h"
#include "betting/screens/race_grid.h"
#include "common/load_status.h"
#include "common/records.h"
#include "ui/race_buttons.h"
#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv {

struct SheetRow;
struct PlaceBetsResult;

class frmsheetb : public ui::Screen {
    Q_OBJECT

public:
    frmsheetb();

    void Form_Load() override;

    void optrace_Click(int Index);
    void txtnumber_Click(int Index);
    void txtone_Click(int Index);
    void txtamt_Click(int Index);
    void txtbetamt_Click();
    void txtplus_Click();
    void txtclearamt_Click();
    void cmdclrentries_Click();
    void cmdprint_Click();
    void cmdplacebets_Click();
    void cmdbettors_Click();
    void cmdmulti_Click();
    void Command1_Click();
    void cmdmainmenu_Click();

    // The bettor finder.
    void txtname_KeyPress(QChar KeyAscii);
    void txtname_DblClick();
    void cmdreset_Click();

    // The picked bettor and the prior bets.
    void lstentries_Click(QListWidgetItem* item);
    void cmdclearprior_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRace();
    void showRow(int post, const SheetRow& row);
    void emptyAmounts();
    BetAmount currentAmount() const;
    void showAmount(const BetAmount& a);
    void rewriteSettings();
    void searchBettors();
    void showPriorBets(const PriorBetList& list);
    void addPriorBet(const PriorBet& bet);
    void showPriorTotal();
    void takeOffSheet(int cell, double amount);
    void showPlacingOutcome(const PlaceBetsResult& result);

    // The horses file of the race shown was read whole.
    LoadStatus fieldLoad_ = LoadStatus::complete();
    // The red text of the sign and amount boxes.
    bool red_ = false;
    // What each line of the prior-bets list stands for, in list order.
    std::vector<PriorBet> priorBets_;

    ui::TextCell* txtbanner = nullptr;
    ui::TextCell* txtbanner1 = nullptr;
    ui::RaceButtons* optrace = nullptr;
    RaceGrid grid_;
    QPushButton* cmdplacebets = nullptr;
    QPushButton* cmdprint = nullptr;
    QPushButton* txtclearamt = nullptr;
    ui::TextCell* txtplus = nullptr;
    ui::TextCell* txtbetamt = nullptr;
    std::array<ui::TextCell*, 6> txtone{};
    std::array<ui::TextCell*, 4> txtamt{};  // 64 to 67
    ui::TextCell* txtname = nullptr;
    QListWidget* lstentries = nullptr;
    QListWidget* lstpriorbets = nullptr;
    ui::TextCell* txttotprior = nullptr;
    QListWidget* List1 = nullptr;
};

}  // namespace qv
