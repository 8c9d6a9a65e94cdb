#pragma once
// The slip calculator of the anonymous bettor: a window over the payoff
// screen that prices the slips of one holder with the race's rates, keeps
// the holder's running total and its rounded value, and the grand totals of
// the holders paid. None of it reaches the payoff screen's totals.
#include <array>

#include "payoffs/slip_calc.h"
#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv {

class frmanyb : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::SlipCalculator;

    frmanyb();

    // Brings the open calculator forward (its totals kept), or opens one.
    static frmanyb* showCalculator();

    void Form_Load() override;
    void cmdcalc_Click();
    void cmdadd_Click();
    void cmdpay_Click();
    void cmdclear_Click();
    void cmdreturn_Click();

private:
    void emptySlip();
    std::array<ui::TextCell*, 6> amountBoxes() const;

    SlipTotals totals_;

    ui::TextCell* txtbanner = nullptr;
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
    ui::TextCell* txtwinnername = nullptr;
    ui::TextCell* txttotaltotal = nullptr;
    ui::TextCell* txttotaldue = nullptr;
    ui::TextCell* txtduer = nullptr;
    ui::TextCell* txtfactor = nullptr;
    ui::TextCell* txttotalpaid = nullptr;
    ui::TextCell* txtpaidr = nullptr;
    ui::TextCell* txttotalbet = nullptr;
};

}  // namespace qv
