#pragma once
// The payoff screen: the operator picks the race, marks the first, second
// and third horse, may type the track's payoffs or a house percentage,
// calculates the payoffs, pays the winning bettors one at a time and goes
// back to the menu. Nothing here writes a data file; what has been paid is
// known only while the screen is open.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/load_status.h"
#include "ui/race_buttons.h"
#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv {

class frmpaywinnersb : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::PayWinners;

    frmpaywinnersb();

    void Form_Load() override;
    // The program closes: the screen is left as MAIN MENU leaves it (the
    // $2 payoffs end the per-bettor printout).
    void Form_QueryUnload() override;
    void optrace_Click(int Index);
    void cmdwinner_Click();
    void cmdplace_Click();
    void cmdshow_Click();
    void cmdtrack_Click();
    void cmdpayoff_Click();
    void cmd532_Click();
    void txthousepct_KeyPress(QChar KeyAscii);
    void cmdpay_Click();
    void cmdreturn_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Finisher { First, Second, Third };
    // Names for a screen reader and the order Tab walks.
    void nameControls();
    void showListTitle(const QString& title);
    void enterFinisher(Finisher f);
    void showPayBoxes(bool shown);
    std::array<ui::TextCell*, 6> payoffBoxes() const;
    std::array<QString, 3> finisherTexts() const;
    void addListLine(const QString& text, int bettor);
    // What leaving does before the menu shows: the $2 payoffs that end the
    // per-bettor printout, when one was asked for, and the pools emptied.
    void leave();

    // The race shown was read in full (horses and bets): only then may a
    // payoff be calculated.
    bool raceLoaded_ = false;

    ui::TextCell* txtbanner = nullptr;
    ui::RaceButtons* optrace = nullptr;
    QLabel* lbllist = nullptr;
    QListWidget* lstwinners = nullptr;
    QPushButton* cmdwinner = nullptr;
    QPushButton* cmdplace = nullptr;
    QPushButton* cmdshow = nullptr;
    QLabel* lbltotal = nullptr;
    ui::TextCell* txtwinhorse = nullptr;
    ui::TextCell* txtplacehorse = nullptr;
    ui::TextCell* txtshowhorse = nullptr;
    ui::TextCell* txtwinwin = nullptr;
    ui::TextCell* txtwinplace = nullptr;
    ui::TextCell* txtwinshow = nullptr;
    ui::TextCell* txtplaceplace = nullptr;
    ui::TextCell* txtplaceshow = nullptr;
    ui::TextCell* txtshowshow = nullptr;
    ui::TextCell* txtwintotal = nullptr;
    ui::TextCell* txtplacetotal = nullptr;
    ui::TextCell* txtshowtotal = nullptr;
    QLabel* lblpaywinner = nullptr;
    ui::TextCell* txtwinnername = nullptr;
    ui::TextCell* txttotaltotal = nullptr;
    QPushButton* cmdpayoff = nullptr;
    QPushButton* cmd532 = nullptr;
    QPushButton* cmdtrack = nullptr;
    QPushButton* cmdusing = nullptr;
    QPushButton* cmdpay = nullptr;
    QPushButton* cmdreturn = nullptr;
    ui::TextCell* txthousepct = nullptr;
    ui::TextCell* txthousetot = nullptr;
    ui::TextCell* txtbet = nullptr;
    ui::TextCell* txtpaid = nullptr;
    ui::TextCell* txtrounded = nullptr;
    QLabel* lblrfactor = nullptr;
    ui::TextCell* txtfactor = nullptr;
    QLabel* lblround = nullptr;
    ui::TextCell* txttotalr = nullptr;
    QLabel* lblinstructions = nullptr;
};

}  // namespace qv
