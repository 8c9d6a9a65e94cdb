#include "payoffs/slip_calc.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

using Stakes = std::array<double, 6>;

TEST(SlipInstructions, NineLinesEachEndedByCarriageReturnLineFeed)
{
    EXPECT_EQ(slip::instructions(),
              QStringLiteral("CALCULATE AnyBettor PAYOFFS \r\n"
                             "Enter bet amounts for this bettor for each winning bet category\r\n"
                             "Click Calculate Payoff to calculate payoff for this slip\r\n"
                             "Click Add to Bettor's Total to keep a running total for this bettor\r\n"
                             "Click Pay This Bettor to add these slips to the Grand Total\r\n"
                             "Click Clear to clear all and start over\r\n"
                             "Click Return to Payoff to continue paying other winners\r\n"
                             "*** PROGRAM DOES NOT USE THESE PAYOFFS TO \r\n"
                             "CALCULATE PAYOFF TOTALS***\r\n"));
}

TEST(SlipPayout, EachAmountPaysAtTheRateOfItsCategory)
{
    // Powers of ten against powers of two: an amount paid at another
    // category's rate changes a digit of the sums.
    const SlipPayout p = slipPayout({1, 10, 100, 1000, 10000, 100000}, PayoffRates::fromValues({1, 2, 4, 8, 16, 32}));
    EXPECT_EQ(p.first, 421);
    EXPECT_EQ(p.second, 168000);
    EXPECT_EQ(p.third, 3200000);
    EXPECT_EQ(p.total, 3368421);
}

// The single rates times the typed amounts, summed in double precision and
// left unrounded: 3 x 1.1 is 3.3000000715 here, 3.3000001907 as a float.
TEST(SlipPayout, IsWorkedInDoublePrecisionAndNotRounded)
{
    struct Case {
        const char* name;
        Stakes stakes;
        std::array<float, 6> rates;
        double first, second, third;
    };
    const std::vector<Case> cases = {
        {"$2 to win at 2.6", {2, 0, 0, 0, 0, 0}, {2.6f, 1, 1, 1, 1, 1}, 5.199999809265137, 0, 0},
        {"three dollars at 1.1 on each horse", {3, 0, 0, 3, 0, 3}, {1.1f, 0, 0, 1.1f, 0, 1.1f},
         3.3000000715255737, 3.3000000715255737, 3.3000000715255737},
        {"amounts with cents", {2.5, 0.1, 0, 0, 1.25, 0}, {0.33333334f, 0.7f, 0, 0, 2.6f, 0},
         2.5 * 0.3333333432674408 + 0.1 * 0.699999988079071, 1.25 * 2.5999999046325684, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SlipPayout p = slipPayout(c.stakes, PayoffRates::fromValues(c.rates));
        EXPECT_DOUBLE_EQ(p.first, c.first);
        EXPECT_DOUBLE_EQ(p.second, c.second);
        EXPECT_DOUBLE_EQ(p.third, c.third);
        EXPECT_DOUBLE_EQ(p.total, c.first + c.second + c.third);
    }
}

// ------------------------------------------------------------ totals

// The rates of a race: 2.6 to win on the first horse, 1.55 to place on the
// second, 1.13 to show on the third.
const PayoffRates Rates = PayoffRates::fromValues({2.6f, 0, 0, 1.55f, 0, 1.13f});

// "Calculate Payoff" on a slip.
void price(SlipTotals& t, const Stakes& stakes, const PayoffRates& rates = Rates)
{
    t.slip = slipPayout(stakes, rates).total;
}

TEST(SlipTotals, TwoSlipsOfAHolderAreAddedAndRoundedToTheStep)
{
    struct Case {
        int roundIndex;
        double rounded;
    };
    // 5.20 + 3.10 held as 8.2999997.
    const std::vector<Case> cases = {{1, 8.299999713897705}, {2, 8.3}, {3, 8.25}, {4, 8.5}, {5, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roundIndex);
        SlipTotals t;
        price(t, {2, 0, 0, 0, 0, 0});
        t.addSlip(c.roundIndex);
        EXPECT_EQ(t.slip, 0);
        price(t, {0, 0, 0, 2, 0, 0});
        t.addSlip(c.roundIndex);
        EXPECT_EQ(t.slip, 0);
        EXPECT_DOUBLE_EQ(t.holder, 8.299999713897705);
        EXPECT_DOUBLE_EQ(t.holderRounded, c.rounded);
        EXPECT_EQ(t.grand, 0);
        EXPECT_EQ(t.grandRounded, 0);
    }
}

// The running total is rounded as a whole each time: two slips of 0.30
// make 0.60, which is 0.50 at the step "0.50", not 0.50 + 0.50.
TEST(SlipTotals, TheRunningTotalIsRoundedAsAWholeNotSlipBySlip)
{
    struct Case {
        int roundIndex;
        float rate;  // to win, on a $1 slip
        double afterOne, afterTwo;
    };
    const std::vector<Case> cases = {
        {4, 0.3f, 0.5, 0.5},
        {5, 0.4f, 0, 1},
        {3, 0.15f, 0.25, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roundIndex);
        const PayoffRates rates = PayoffRates::fromValues({c.rate, 0, 0, 0, 0, 0});
        SlipTotals t;
        price(t, {1, 0, 0, 0, 0, 0}, rates);
        t.addSlip(c.roundIndex);
        EXPECT_DOUBLE_EQ(t.holderRounded, c.afterOne);
        price(t, {1, 0, 0, 0, 0, 0}, rates);
        t.addSlip(c.roundIndex);
        EXPECT_DOUBLE_EQ(t.holderRounded, c.afterTwo);
    }
}

// A single rate widened to double lies just below 1.13 or 0.35: rounded in
// double precision it goes down, where the winners list sends it up.
TEST(SlipTotals, TheRoundingIsDoneInDoublePrecision)
{
    struct Case {
        int roundIndex;
        float rate;
        double rounded;
    };
    const std::vector<Case> cases = {{3, 1.13f, 1.0}, {2, 0.35f, 0.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roundIndex);
        SlipTotals t;
        price(t, {0, 0, 0, 0, 0, 1}, PayoffRates::fromValues({0, 0, 0, 0, 0, c.rate}));
        t.addSlip(c.roundIndex);
        EXPECT_DOUBLE_EQ(t.holder, static_cast<double>(c.rate));
        EXPECT_DOUBLE_EQ(t.holderRounded, c.rounded);
    }
}

TEST(SlipTotals, AddingWithoutANewlyPricedSlipAddsNothing)
{
    SlipTotals t;
    t.addSlip(3);
    EXPECT_EQ(t.holder, 0);
    EXPECT_EQ(t.holderRounded, 0);
    price(t, {2, 0, 0, 0, 0, 0});
    t.addSlip(3);
    t.addSlip(3);
    EXPECT_DOUBLE_EQ(t.holder, 5.199999809265137);
    EXPECT_DOUBLE_EQ(t.holderRounded, 5.25);
}

TEST(SlipTotals, PayingAHolderMovesItsTotalsIntoTheGrandTotals)
{
    SlipTotals t;
    // First holder: 5.20 + 3.10, 8.25 at the step "0.25".
    price(t, {2, 0, 0, 0, 0, 0});
    t.addSlip(3);
    price(t, {0, 0, 0, 2, 0, 0});
    t.addSlip(3);
    t.payHolder();
    EXPECT_DOUBLE_EQ(t.grand, 8.299999713897705);
    EXPECT_DOUBLE_EQ(t.grandRounded, 8.25);
    EXPECT_EQ(t.holder, 0);
    EXPECT_EQ(t.holderRounded, 0);

    // Second holder: 1.13, 1.00 at that step. A slip priced but never added
    // is dropped by the payment.
    price(t, {0, 0, 0, 0, 0, 1});
    t.addSlip(3);
    price(t, {100, 0, 0, 0, 0, 0});
    t.payHolder();
    EXPECT_EQ(t.slip, 0);
    EXPECT_DOUBLE_EQ(t.grand, 8.299999713897705 + 1.1299999952316284);
    EXPECT_DOUBLE_EQ(t.grandRounded, 9.25);

    // Paying again adds nothing.
    t.payHolder();
    EXPECT_DOUBLE_EQ(t.grand, 8.299999713897705 + 1.1299999952316284);
    EXPECT_DOUBLE_EQ(t.grandRounded, 9.25);
}

}  // namespace
}  // namespace qv
