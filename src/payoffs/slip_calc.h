#pragma once
// The slip calculator of the anonymous bettor: what one slip pays with the
// race's rates, the running total of one holder's slips and its rounded
// value, and the grand totals of the holders paid. It reads and writes no
// file, and nothing of it reaches the payoff screen's totals.
#include <QString>
#include <QStringList>
#include <array>

#include "payoffs/payoff_calc.h"

namespace qv {

namespace slip {
inline const QString Caption = QStringLiteral("AnyBettor Payoffs");
// The instruction box, each line ended by CR LF.
QString instructions();
}  // namespace slip

// What a slip pays: the first horse's win, place and show stakes, the
// second's place and show, the third's show, each times its rate, in double
// precision; nothing rounded.
struct SlipPayout {
    double first = 0;
    double second = 0;
    double third = 0;
    double total = 0;
};
SlipPayout slipPayout(const std::array<double, 6>& stakes, const PayoffRates& rates);

// The calculator's totals, from its load to its unload.
struct SlipTotals {
    double slip = 0;          // SlipTotal: the slip last priced
    double holder = 0;        // HolderTotal
    double holderRounded = 0; // HolderTotalRounded
    double grand = 0;         // SlipsGrandTotal
    double grandRounded = 0;  // SlipsGrandTotalRounded

    // "Add to Bettor's Total": the slip joins the holder's total, which is
    // rounded again as a whole (double precision) to the step of roundIndex.
    void addSlip(int roundIndex);
    // "Pay This Bettor": the holder's totals join the grand totals and start
    // again at 0.
    void payHolder();
};

}  // namespace qv
