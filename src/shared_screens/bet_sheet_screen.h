#pragma once
// What the two bet sheets share: the single-computer sheet frmsheetb and
// the networked one frmsheetbnw are one screen with a few differences -
// captions and tooltips, the buttons that leave it, where the bettor list
// comes from, and small options of placing and refunding. The grid of the
// race's 21 posts takes amounts by clicks, the bettor finder picks the
// bettor whose sheet is keyed in, "Place these Bets" saves the sheet and
// prints the receipt, and the prior-bets list shows (and refunds) what the
// picked bettor has already bet on the race.
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <vector>

#include "betting/bet_amount.h"
#include "betting/place_bets.h"
#include "betting/prior_bets.h"
#include "common/load_status.h"
#include "common/records.h"
#include "shared_screens/bettor_finder.h"
#include "shared_screens/race_grid.h"
#include "ui/race_buttons.h"
#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv {

struct SheetRow;

// How one bet sheet looks and works where the two differ.
struct BetSheetVariant {
    QString caption;             // the design caption
    QString signTooltip;         // txtplus
    QString clearAmountText;     // txtclearamt
    QString clearEntriesName;    // the object name of "Clear Sheet Entries"
    QString clearPriorCaption;   // cmdclearprior
    bool signLabel = true;       // the "Sign" label over the sign box
    bool tooltipOnEveryAddBox = false;  // else only on the box of 5
    // The bettor list comes from the roster read at the load (and read again
    // by placing), not from whatever BettorTable holds when a key is typed:
    // the screen may stay loaded while other screens fill the table.
    bool rosterAsLoaded = false;
    PlaceOptions placing;
    bool refundTotalWithReceiptsOff = false;
};

class BetSheetScreen : public ui::Screen {
    Q_OBJECT

public:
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
    // "Add a Bettor": each sheet leaves for the roster its own way.
    virtual void cmdbettors_Click() = 0;

    // The picked bettor and the prior bets.
    void lstentries_Click(QListWidgetItem* item);
    void cmdclearprior_Click();

protected:
    explicit BetSheetScreen(BetSheetVariant variant);

    // A button of the column under "Add a Bettor", row 0 first, connected by
    // the sheet that adds it.
    QPushButton* addLeavingButton(const QString& name, const QString& caption, int row,
                                  const QString& tooltip = {});
    // The amount a cell click adds, with its sign box; showAmount makes one
    // current and shows it in the sign and amount boxes.
    BetAmount currentAmount() const;
    void showAmount(const BetAmount& a);

private:
    void showRace();
    void showRow(int post, const SheetRow& row);
    void emptyAmounts();
    void rewriteSettings();
    void showPriorBets(const PriorBetList& list);
    // Adds the bets to the prior bets list, each line carrying its record
    // number.
    void addPriorBets(const std::vector<PriorBet>& bets);
    void showPriorTotal();
    void takeOffSheet(int cell, double amount);
    // Tab walks the grid (one stop), then the middle column (the amount
    // controls, the quick amounts and the add-amounts one stop each, and
    // the commands), the race buttons, and the right column.
    void chainTabs();
    // The outcome of a placing, its failures from the `shown`-th on.
    void showPlacingOutcome(const PlaceBetsResult& result, std::size_t shown);

    const BetSheetVariant variant_;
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
    // The commands of the middle column, the leaving buttons last.
    QList<QPushButton*> commands_;
    QPushButton* cmdclearprior = nullptr;
    BettorFinder* finder_ = nullptr;  // txtname, lstentries, cmdreset
    QListWidget* lstpriorbets = nullptr;
    ui::TextCell* txttotprior = nullptr;
    QListWidget* List1 = nullptr;
};

}  // namespace qv
