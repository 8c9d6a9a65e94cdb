// The slip calculator of the anonymous bettor: what it shows when it opens,
// pricing a slip with the race's rates, a holder's running total and its
// rounding, the grand totals, Clear and the way back to the payoff screen.
#include "payoffs/screens/frmanyb.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "common/state.h"
#include "payoffs/screens/frmpaywinnersb.h"
#include "platform/dialogs.h"
#include "setup/screens/frmmenub.h"
#include "support/payoff_fixture.h"
#include "ui/screen_manager.h"
#include "ui/text_cell.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

// A slip's six amounts go into these boxes in this order; typeSlip and amounts both index this
// array, so entry i of any slip list belongs to box i.
const char* const AmountBoxes[] = {"txtwinwin", "txtwinplace", "txtwinshow", "txtplaceplace", "txtplaceshow",
                                   "txtshowshow"};
// Read by slipTotals in this order: the first, second and third horse's totals, then the slip's
// total.
const char* const SlipTotals[] = {"txtwintotal", "txtplacetotal", "txtshowtotal", "txttotaltotal"};

// The helpers look up the calculator and its controls by object name on every call, so they act on
// whichever calculator is open at that moment; calculator() gives null once none is.
class SlipCalculatorTest : public test::PayoffFixture {
protected:
    // The calculator over the payoff screen of race 3, with these rates.
    frmanyb* openWithRates(const std::array<float, 6>& rates)
    {
        showPayoffs();
        clickRace(3);
        // The rates are set straight into the shared state; the calculator reads them when
        // Calculate Payoff is clicked, as the WinRate change further down shows.
        state().Rates = PayoffRates::fromValues(rates);
        return frmanyb::showCalculator();
    }

    frmanyb* calculator() { return openWindowOf<frmanyb>(); }
    QString slipText(const char* name) { return windowText(calculator(), name); }
    void slipClick(const char* button)
    {
        // A missing button is skipped without a failure, so a misspelled name shows only as totals
        // that did not change.
        if (auto* b = windowControl<QPushButton>(calculator(), button)) b->click();
    }
    // Types the six amounts of a slip.
    void typeSlip(const QStringList& amounts)
    {
        // Needs an open calculator and at least six amounts; the control lookup is dereferenced
        // unchecked.
        for (int i = 0; i < 6; ++i) windowControl<ui::TextCell>(calculator(), AmountBoxes[i])->setText(amounts[i]);
    }
    QStringList slipTotals()
    {
        QStringList t;
        for (const char* name : SlipTotals) t << slipText(name);
        return t;
    }
    QStringList amounts()
    {
        QStringList t;
        for (const char* name : AmountBoxes) t << slipText(name);
        return t;
    }
    // Prices a slip and adds it to the holder.
    void addSlip(const QStringList& slip)
    {
        typeSlip(slip);
        // Calculate must come before Add: Add takes the last priced slip, and with nothing priced
        // since, it adds 0.
        slipClick("cmdcalc");
        slipClick("cmdadd");
    }

    // Fills only the first and last boxes. With rates {2.6, 0, 0, 0, 0, 1.55}, slip("2", " ")
    // prices 2 × 2.6 = 5.20 and slip(" ", "2") prices 2 × 1.55 = 3.10.
    static QStringList slip(const char* win, const char* thirdShow)
    {
        return {win, " ", " ", " ", " ", thirdShow};
    }
};

// What the boxes hold after Add or Pay clears them: empty texts, unlike the single blanks the
// amount boxes show on opening.
const QStringList Empty6 = {"", "", "", "", "", ""};
const QStringList Empty4 = {"", "", "", ""};

TEST_F(SlipCalculatorTest, PayWinnerOpensItWithTheFinishTheStepAndTheMoneyBet)
{
    // Round index 2 is the step the calculator shows as 0.10 in txtfactor.
    state().RoundIndex = FieldValue::number(2);
    showPayoffs();
    calculateDefaultRace();
    dialogs().expectMessage(platform::programTitle(), "Print Payoffs?", MsgButtons::YesNo, MsgAnswer::No);
    pay("AnyBettor           79.60");
    frmanyb* window = calculator();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "AnyBettor Payoffs");
    EXPECT_EQ(slipText("txtbanner"), "Kentucky Derby");
    EXPECT_EQ(slipText("txtwinhorse"), "  1 HORSE 1");
    EXPECT_EQ(slipText("txtplacehorse"), "  2 HORSE 2");
    EXPECT_EQ(slipText("txtshowhorse"), "  3 HORSE 3");
    EXPECT_EQ(slipText("txtwinnername"), "AnyBettor");
    EXPECT_EQ(slipText("txtfactor"), "0.10");
    EXPECT_EQ(slipText("txttotaldue"), " 0");
    EXPECT_EQ(slipText("txtduer"), "$0.00");
    EXPECT_EQ(slipText("txttotalpaid"), "0");
    EXPECT_EQ(slipText("txtpaidr"), "$0.00");
    EXPECT_EQ(slipText("txttotalbet"), "$190.00");
    EXPECT_EQ(amounts(), (QStringList{" ", " ", " ", " ", " ", " "}));
    EXPECT_EQ(windowControl<QPlainTextEdit>(window, "Text1")->toPlainText(),
              "CALCULATE AnyBettor PAYOFFS \n"
              "Enter bet amounts for this bettor for each winning bet category\n"
              "Click Calculate Payoff to calculate payoff for this slip\n"
              "Click Add to Bettor's Total to keep a running total for this bettor\n"
              "Click Pay This Bettor to add these slips to the Grand Total\n"
              "Click Clear to clear all and start over\n"
              "Click Return to Payoff to continue paying other winners\n"
              "*** PROGRAM DOES NOT USE THESE PAYOFFS TO \n"
              "CALCULATE PAYOFF TOTALS***\n");
}

TEST_F(SlipCalculatorTest, ACoupledWinnerShowsTheMembersOfItsEntry)
{
    showPayoffs();
    clickRace(3);
    enterFinish(5, 2, 21);
    frmanyb::showCalculator();
    EXPECT_EQ(slipText("txtwinhorse"), "5-HORSE 5,5A-HORSE 8,");
    EXPECT_EQ(slipText("txtplacehorse"), "  2 HORSE 2");
    EXPECT_EQ(slipText("txtshowhorse"), "    ");
}

TEST_F(SlipCalculatorTest, CalculatePayoffPricesTheSlipWithTheRatesOfTheMoment)
{
    struct Case {
        const char* name;
        QStringList slip;
        QStringList totals;  // the first, second and third horse, the slip
    };
    // With the rates below, the first three boxes count for the first horse, the next two for the
    // second and the last for the third. All $2 gives 2 × (2.6 + 1.7 + 1.4) = 11.40, 2 × (2.0 +
    // 1.5) = 7.00 and 2 × 1.8 = 3.60, 22.00 in all. In the third case "$2" and "" read as 0 and
    // "1x" as 1: 6.50 + 2.00 + 1.80 = 10.30.
    const std::vector<Case> cases = {
        {"$2 to win", {"2", " ", " ", " ", " ", " "}, {"$5.20", "$0.00", "$0.00", "$5.20"}},
        {"$2 on every category", {"2", "2", "2", "2", "2", "2"}, {"$11.40", "$7.00", "$3.60", "$22.00"}},
        {"amounts read as far as they are numbers",
         {"2.50", "", "$2", "1x", " ", "  1"},
         {"$6.50", "$2.00", "$1.80", "$10.30"}},
    };
    // The six rates pair with the six boxes in AmountBoxes order.
    openWithRates({2.6f, 1.7f, 1.4f, 2.0f, 1.5f, 1.8f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeSlip(c.slip);
        slipClick("cmdcalc");
        EXPECT_EQ(slipTotals(), c.totals);
        EXPECT_EQ(amounts(), c.slip);
    }
    // A new calculation on the payoff screen changes what the next slip pays.
    state().Rates.WinRate = 3;
    typeSlip({"2", " ", " ", " ", " ", " "});
    slipClick("cmdcalc");
    EXPECT_EQ(slipTotals(), (QStringList{"$6.00", "$0.00", "$0.00", "$6.00"}));
}

TEST_F(SlipCalculatorTest, AddToBettorsTotalRoundsTheRunningTotalAsAWhole)
{
    // The running total of 8.30 is rounded once: to 0.25 it gives 8.25, to 0.50 it gives 8.50, to
    // 1.00 it gives 8.00.
    struct Case { int roundIndex; const char* step; const char* rounded; };
    // Slips of 5.20 and 3.10: slip by slip the halves would give 8.00.
    const Case cases[] = {{1, "0.01", "$8.30"}, {3, "0.25", "$8.25"}, {4, "0.50", "$8.50"}, {5, "1.00", "$8.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        state().RoundIndex = FieldValue::number(c.roundIndex);
        // Each case needs a new calculator, since showing it again keeps the open one and its
        // totals; hence the unloadAll and deferred deletes at the end of the loop.
        openWithRates({2.6f, 0, 0, 0, 0, 1.55f});
        EXPECT_EQ(slipText("txtfactor"), c.step);
        addSlip(slip("2", " "));
        // txttotaldue keeps the unrounded sum; the rounded one is in txtduer.
        EXPECT_EQ(slipText("txttotaldue"), "$5.20");
        EXPECT_EQ(amounts(), Empty6);
        EXPECT_EQ(slipTotals(), Empty4);
        addSlip(slip(" ", "2"));
        EXPECT_EQ(slipText("txttotaldue"), "$8.30");
        EXPECT_EQ(slipText("txtduer"), c.rounded);
        // Nothing calculated since: the slip adds 0.
        slipClick("cmdadd");
        EXPECT_EQ(slipText("txttotaldue"), "$8.30");
        ui::ScreenManager::unloadAll();
        processDeferredDeletes();
    }
}

TEST_F(SlipCalculatorTest, PayThisBettorAddsTheHolderToTheGrandTotals)
{
    // Round index 3 is the 0.25 step, so the holder's 8.30 is paid as 8.25.
    state().RoundIndex = FieldValue::number(3);
    openWithRates({2.6f, 0, 0, 0, 0, 1.55f});
    addSlip(slip("2", " "));
    addSlip(slip(" ", "2"));
    typeSlip(slip("1", " "));
    slipClick("cmdcalc");
    // The $2 win slip priced just before, 2 × 2.6 = 2.60, was never added, so the paid total holds
    // only the holder's 8.30.
    slipClick("cmdpay");
    EXPECT_EQ(slipText("txttotalpaid"), "$8.30");
    EXPECT_EQ(slipText("txtpaidr"), "$8.25");
    EXPECT_EQ(slipText("txttotaldue"), "");
    EXPECT_EQ(slipText("txtduer"), "");
    EXPECT_EQ(amounts(), Empty6);
    EXPECT_EQ(slipTotals(), Empty4);

    // Again at once: nothing more to add, also not the slip priced before.
    slipClick("cmdpay");
    EXPECT_EQ(slipText("txttotalpaid"), "$8.30");
    EXPECT_EQ(slipText("txtpaidr"), "$8.25");

    // The next holder: 5.20, rounded 5.25.
    addSlip(slip("2", " "));
    EXPECT_EQ(slipText("txtduer"), "$5.25");
    slipClick("cmdpay");
    // The unrounded totals add to 8.30 + 5.20 = 13.50, and the rounded ones add holder by holder:
    // 8.25 + 5.25 = 13.50.
    EXPECT_EQ(slipText("txttotalpaid"), "$13.50");
    EXPECT_EQ(slipText("txtpaidr"), "$13.50");
}

TEST_F(SlipCalculatorTest, ClearStartsTheTotalsOverAndLeavesTheSlipOnScreen)
{
    openWithRates({2.6f, 0, 0, 0, 0, 1.55f});
    addSlip(slip("2", " "));
    slipClick("cmdpay");
    addSlip(slip("2", " "));
    typeSlip(slip(" ", "2"));
    slipClick("cmdcalc");
    // 2 × 1.55 = 3.10 from the show box alone; the paid and due totals are non-zero before Clear.
    ASSERT_EQ(slipText("txttotaltotal"), "$3.10");

    slipClick("cmdclear");
    EXPECT_EQ(slipText("txttotaldue"), " 0");
    EXPECT_EQ(slipText("txtduer"), "$0.00");
    EXPECT_EQ(slipText("txttotalpaid"), "0");
    EXPECT_EQ(slipText("txtpaidr"), "$0.00");
    EXPECT_EQ(slipText("txtfactor"), "0.01");
    EXPECT_EQ(slipText("txtwinhorse"), state().WinPostText);
    EXPECT_EQ(amounts(), slip(" ", "2"));
    // Clear leaves the priced slip on screen with its totals, yet those totals no longer count
    // toward Add or Pay.
    EXPECT_EQ(slipTotals(), (QStringList{"$0.00", "$0.00", "$3.10", "$3.10"}));
    EXPECT_EQ(slipText("txttotalbet"), "$190.00");

    // The slip on screen was cleared from the totals.
    slipClick("cmdadd");
    // After Clear, Add shows the total as money, $0.00, where opening shows " 0".
    EXPECT_EQ(slipText("txttotaldue"), "$0.00");
    slipClick("cmdpay");
    EXPECT_EQ(slipText("txttotalpaid"), "$0.00");
}

TEST_F(SlipCalculatorTest, ShowingItAgainKeepsItsTotalsUntilReturnToPayoffClosesIt)
{
    openWithRates({2.6f, 0, 0, 0, 0, 0});
    // Kept so that Return to Payoff can be checked to come back to this very screen.
    frmpaywinnersb* screen = dynamic_cast<frmpaywinnersb*>(ui::ScreenManager::current());
    frmanyb* window = calculator();
    addSlip(slip("2", " "));
    // Showing the calculator while one is open gives back the same window, and the holder's 5.20
    // stays.
    EXPECT_EQ(frmanyb::showCalculator(), window);
    EXPECT_EQ(slipText("txttotaldue"), "$5.20");

    slipClick("cmdreturn");
    // The closed window goes only once deferred deletes run; calculator() is checked after that.
    processDeferredDeletes();
    EXPECT_EQ(calculator(), nullptr);
    EXPECT_EQ(ui::ScreenManager::current(), screen);

    frmanyb::showCalculator();
    EXPECT_EQ(slipText("txttotaldue"), " 0");
}

// MAIN MENU closes the calculator with the payoff screen: the next payoff
// screen opens a new one, its totals afresh.
TEST_F(SlipCalculatorTest, MainMenuClosesTheCalculatorWithThePayoffScreen)
{
    showPayoffs();
    calculateDefaultRace();
    dialogs().expectMessage(platform::programTitle(), "Print Payoffs?", MsgButtons::YesNo, MsgAnswer::No);
    pay("AnyBettor           79.58");
    ASSERT_NE(calculator(), nullptr);
    // This is the payoff screen's own button, reached through the fixture's click, not the
    // calculator's Return to Payoff.
    click("cmdreturn");
    processDeferredDeletes();
    ASSERT_NE(dynamic_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
    EXPECT_EQ(calculator(), nullptr);
}

}  // namespace
}  // namespace qv
