/*
 * Builds the slip calculator's instruction text, prices one slip from six stakes and the race's
 * rates, and moves priced slips into a holder's total and then into the grand totals.
 */
#include "payoffs/slip_calc.h"

#include "common/numbers.h"
#include "payoffs/payout_rounding.h"

namespace qv {

QString slip::instructions()
{
    // Built once, on the first call.
    static const QStringList lines = {
        QStringLiteral("CALCULATE AnyBettor PAYOFFS "),
        QStringLiteral("Enter bet amounts for this bettor for each winning bet category"),
        QStringLiteral("Click Calculate Payoff to calculate payoff for this slip"),
        QStringLiteral("Click Add to Bettor's Total to keep a running total for this bettor"),
        QStringLiteral("Click Pay This Bettor to add these slips to the Grand Total"),
        QStringLiteral("Click Clear to clear all and start over"),
        QStringLiteral("Click Return to Payoff to continue paying other winners"),
        QStringLiteral("*** PROGRAM DOES NOT USE THESE PAYOFFS TO "),
        QStringLiteral("CALCULATE PAYOFF TOTALS***"),
    };
    QString text;
    // Every line, the last included, ends in CR LF.
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text;
}

SlipPayout slipPayout(const std::array<double, 6>& stakes, const PayoffRates& rates)
{
    // Stake c pairs with rate column c + 2, so stakes 0 to 5 use columns 2 to 7; for example,
    // stake 0 (the first horse's win) takes column 2's rate.
    const auto pays = [&](int c) { return double(rates.ofColumn(c + 2)) * stakes[c]; };
    SlipPayout p;
    p.first = finiteNumber(pays(0) + pays(1) + pays(2));
    p.second = finiteNumber(pays(3) + pays(4));
    p.third = finiteNumber(pays(5));
    p.total = finiteNumber(p.first + p.second + p.third);
    return p;
}

void SlipTotals::addSlip(int roundIndex)
{
    holder = finiteNumber(holder + slip);
    // The rounded total is rounded again from the whole unrounded holder total, not summed from
    // rounded slips.
    holderRounded = RoundPayoutWide(holder, roundIndex);
    // Clearing the slip means a second Add in a row adds 0 instead of counting the same slip
    // twice.
    slip = 0;
}

void SlipTotals::payHolder()
{
    slip = 0;
    grand = finiteNumber(grand + holder);
    // This adds each holder's rounded total, so grandRounded can differ from grand rounded as a
    // whole.
    grandRounded = finiteNumber(grandRounded + holderRounded);
    holder = 0;
    holderRounded = 0;
}

}  // namespace qv
