// The payoff screen, the payoff list grid and the slip calculator without a
// mouse and through a screen reader: every control has a name, no caption is
// cut, Tab walks the screen in order, and each screen's main work is done
// with keys alone and with an assistive technology's press.
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>

#include "common/state.h"
#include "platform/dialogs.h"
#include "support/access_checks.h"
#include "support/key_strokes.h"
#include "support/payoff_fixture.h"
#include "ui/race_buttons.h"
#include "ui/screen_manager.h"
#include "ui/text_cell.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

class PayoffAccessTest : public test::PayoffFixture {
protected:
    // Race 3 calculated and one winner paid: every box of the paying row shows.
    void calculateAndPayOne()
    {
        calculateDefaultRace();
        if (auto* grid = openWindowOf<frmprintb>()) grid->close();
        processDeferredDeletes();
        dialogs().expectMessage(platform::programTitle(), QStringLiteral("Print Payoffs?"), MsgButtons::YesNo,
                                MsgAnswer::No);
        pay(QStringLiteral("BROWN               35.83"));
    }
};

TEST_F(PayoffAccessTest, EveryControlIsNamedAndNoCaptionIsCutInAnyPhase)
{
    const struct {
        const char* what;
        std::function<QWidget*()> reach;
    } cases[] = {
        {"payoff screen after its load", [this] { return showPayoffs(); }},
        {"payoff screen with a race's horses",
         [this] {
             showPayoffs();
             clickRace(3);
             return ui::ScreenManager::current();
         }},
        {"payoff screen paying a winner",
         [this] {
             showPayoffs();
             calculateAndPayOne();
             return ui::ScreenManager::current();
         }},
        {"payoff list grid",
         [this] {
             showPayoffs();
             calculateDefaultRace();
             return openWindowOf<frmprintb>();
         }},
        {"slip calculator",
         [this] {
             showPayoffs();
             calculateDefaultRace();
             dialogs().expectMessage(platform::programTitle(), QStringLiteral("Print Payoffs?"),
                                     MsgButtons::YesNo, MsgAnswer::No);
             pay(QStringLiteral("AnyBettor           79.58"));
             return openWindowOf<frmanyb>();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* root = c.reach();
        ASSERT_NE(root, nullptr);
        QApplication::processEvents();
        EXPECT_EQ(test::unnamedControls(root), QStringList());
        EXPECT_EQ(test::cutCaptions(root), QStringList());
        ui::ScreenManager::unloadAll();
        processDeferredDeletes();
    }
}

TEST_F(PayoffAccessTest, TheTwelveRaceButtonsShowTheirWholeNumbersSideBySide)
{
    showPayoffs();
    auto* races = ui::ScreenManager::current()->findChild<ui::RaceButtons*>();
    ASSERT_NE(races, nullptr);
    EXPECT_EQ(races->geometry(), QRect(620, 10, 394, 32));
    int right = -1;
    for (int race = 1; race <= ui::RaceButtons::Count; ++race) {
        SCOPED_TRACE(race);
        const QRect r = races->button(race)->geometry();
        EXPECT_GT(r.left(), right);
        EXPECT_LE(r.right(), races->width() - 1);
        right = r.right();
    }
}

TEST_F(PayoffAccessTest, ScreenReadersHearTheColumnAndPlaceOfEachFinishBox)
{
    showPayoffs();
    const struct {
        const char* box;
        const char* name;
    } cases[] = {
        {"txtwinhorse", "HORSE, 1st"},     {"txtwinwin", "$2 WIN, 1st"},   {"txtplaceshow", "$2 SHOW, 2nd"},
        {"txtshowshow", "$2 SHOW, 3rd"},   {"txtwintotal", "TOTAL$, 1st"}, {"txthousepct", "HOUSE %"},
        {"txtwinnername", "PAY WINNER"},   {"txtrounded", "ROUNDED PAID"}, {"lstwinners", "Select a Horse"},
    };
    for (const auto& c : cases) {
        auto* w = control<QWidget>(QString::fromLatin1(c.box));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(test::accessibleName(w), c.name) << c.box;
    }
    // The list is announced by its title as the title changes.
    showPayoffs();
    calculateDefaultRace();
    EXPECT_EQ(test::accessibleName(control<QWidget>("lstwinners")),
              "WINNING BETTORS");
}

TEST_F(PayoffAccessTest, TabWalksTheFinishRowsThenTheListTheButtonsAndTheTotals)
{
    showPayoffs();
    clickRace(3);
    QWidget* screen = ui::ScreenManager::current();
    const QStringList walk = test::tabWalk(screen, control<QWidget>("txtbanner"));
    const QStringList expected = {
        // The race buttons are one stop, at the race checked.
        "txtbanner", "optrace_3",
        // The finish rows row by row (their totals show only while paying).
        "txtwinhorse", "txtwinwin", "txtwinplace", "txtwinshow", "txtplacehorse", "txtplaceplace", "txtplaceshow",
        "txtshowhorse", "txtshowshow", "txttotalr",
        // The left column, the middle and the right.
        "lstwinners", "cmdwinner", "cmdplace", "cmdshow", "cmdpayoff", "cmd532", "cmdtrack", "cmdreturn",
        "txthousepct", "txthousetot", "txtbet", "txtpaid", "txtrounded", "txtfactor"};
    EXPECT_EQ(walk, expected);
}

TEST_F(PayoffAccessTest, ThePayoffIsCalculatedAndAWinnerPaidWithKeysAlone)
{
    frmpaywinnersb* screen = showPayoffs();
    test::activate(screen);
    test::tabTo(QStringLiteral("optrace_1"));
    // The arrow keys move among the races, Space picks one.
    test::pressKey(Qt::Key_Right);
    test::pressKey(Qt::Key_Right);
    ASSERT_EQ(test::focusedName(), "optrace_3");
    test::pressSpace();
    ASSERT_TRUE(control<QRadioButton>("optrace_3")->isChecked());
    ASSERT_EQ(listLines().size(), 21);

    // Each finisher: its line chosen in the list (Space selects the line the
    // list starts on, Down the next), then its ENTER button.
    const char* buttons[] = {"cmdwinner", "cmdplace", "cmdshow"};
    for (const char* button : buttons) {
        test::tabTo(QStringLiteral("lstwinners"), true);
        if (button == buttons[0])
            test::pressSpace();
        else
            test::pressKey(Qt::Key_Down);
        test::tabTo(QString::fromLatin1(button));
        test::pressSpace();
    }
    EXPECT_EQ(state().WinPost, 1);
    EXPECT_EQ(state().PlacePost, 2);
    EXPECT_EQ(state().ShowPost, 3);

    test::tabTo(QStringLiteral("cmdpayoff"));
    test::pressSpace();
    EXPECT_EQ(listLines(), defaultWinnerLines());
    EXPECT_EQ(text("txtwinwin"), "$5.00");

    // The grid opened over the screen; closing it (the window's close key)
    // brings the screen back, where the first winner is paid.
    frmprintb* grid = openWindowOf<frmprintb>();
    ASSERT_NE(grid, nullptr);
    grid->close();
    processDeferredDeletes();
    test::activate(screen);
    test::tabTo(QStringLiteral("lstwinners"));
    test::pressSpace();
    test::tabTo(QStringLiteral("cmdpay"));
    dialogs().expectMessage(platform::programTitle(), QStringLiteral("Print Payoffs?"), MsgButtons::YesNo,
                            MsgAnswer::No);
    test::pressSpace();
    EXPECT_EQ(text("txtwinnername"), "GREEN               08.33");
    EXPECT_EQ(text("txtpaid"), "$8.33");
    EXPECT_FALSE(listLines().contains("GREEN               08.33"));
}

TEST_F(PayoffAccessTest, TheHousePercentIsConfirmedWithEnterAndPaidWithThePressAction)
{
    frmpaywinnersb* screen = showPayoffs();
    test::activate(screen);
    clickRace(3);
    enterFinish(1, 2, 3);
    test::tabTo(QStringLiteral("txthousepct"));
    test::pressKey(Qt::Key_End);
    test::pressKey(Qt::Key_Backspace);
    test::typeText(QStringLiteral("10"));
    dialogs().expectMessage("Payoff", "House percentage is 10 %", MsgButtons::OK, MsgAnswer::OK);
    test::pressEnter();

    // The press action of CALCULATE PAYOFF and PAY WINNER, as their clicks.
    test::accessiblePress(control<QWidget>("cmdpayoff"));
    EXPECT_EQ(text("lbllist"), "WINNING BETTORS");
    EXPECT_EQ(text("txthousetot"), "$19.00");
    selectLine(0);
    const QString first = listLines().front();
    dialogs().expectMessage(platform::programTitle(), QStringLiteral("Print Payoffs?"), MsgButtons::YesNo,
                            MsgAnswer::No);
    test::accessiblePress(control<QWidget>("cmdpay"));
    EXPECT_EQ(text("txtwinnername"), first);
    EXPECT_FALSE(listLines().contains(first));
}

TEST_F(PayoffAccessTest, TheGridSortsAndPrintsWithKeysAndWithThePressAction)
{
    showPayoffs();
    calculateDefaultRace();
    frmprintb* grid = openWindowOf<frmprintb>();
    ASSERT_NE(grid, nullptr);
    test::activate(grid);
    EXPECT_EQ(test::tabWalk(grid, windowControl<QWidget>(grid, "wingrd")),
              (QStringList{"wingrd", "cmdsorta", "cmdsortd", "cmdprint"}));
    // Tab leaves the grid at once: the arrows move within it.
    windowControl<QWidget>(grid, "wingrd")->setFocus();
    test::pressKey(Qt::Key_Tab);
    EXPECT_EQ(test::focusedName(), "cmdsorta");

    auto* table = windowControl<QTableWidget>(grid, "wingrd");
    test::tabTo(QStringLiteral("cmdsortd"));
    test::pressSpace();
    // Under the blank row the smallest payout.
    EXPECT_EQ(table->item(1, 2)->text().toStdString(), "GREEN");
    test::tabTo(QStringLiteral("cmdprint"));
    const int jobs = printer().jobs();
    test::pressSpace();
    ASSERT_EQ(printer().jobs(), jobs + 1);
    const QStringList byAmount = printer().textLines(jobs);
    ASSERT_GE(byAmount.size(), 3);
    EXPECT_TRUE(byAmount[2].startsWith("GREEN")) << byAmount[2].toStdString();

    // The press action of "Alpha Sort" and "Print List", as their clicks.
    test::accessiblePress(windowControl<QWidget>(grid, "cmdsorta"));
    test::accessiblePress(windowControl<QWidget>(grid, "cmdprint"));
    ASSERT_EQ(printer().jobs(), jobs + 2);
    const QStringList byName = printer().textLines(jobs + 1);
    ASSERT_GE(byName.size(), 3);
    EXPECT_TRUE(byName[2].startsWith("AnyBettor")) << byName[2].toStdString();
}

TEST_F(PayoffAccessTest, TheGridsColumnsFitTheirTitlesAndNames)
{
    writeRoster({{1, "AnyBettor"}, {2, "SMITH"}, {3, "JONES"}, {4, "BARTHOLOMEW-WINTERBOTTOM ALEXANDER"},
                 {5, "GREEN"}, {6, "WHITE"}});
    showPayoffs();
    calculateDefaultRace();
    frmprintb* grid = openWindowOf<frmprintb>();
    ASSERT_NE(grid, nullptr);
    auto* table = windowControl<QTableWidget>(grid, "wingrd");
    // The given widths stay the least.
    EXPECT_GE(table->columnWidth(1), 27);
    EXPECT_GE(table->columnWidth(2), 143);
    EXPECT_GE(table->columnWidth(3), 80);
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    for (int r = 0; r < table->rowCount(); ++r) {
        const QString name = table->item(r, 2)->text();
        EXPECT_LE(table->fontMetrics().horizontalAdvance(name) + margin, table->columnWidth(2)) << name.toStdString();
    }
    EXPECT_EQ(test::cutCaptions(grid), QStringList());
}

TEST_F(PayoffAccessTest, ASlipIsTypedAndCalculatedWithKeysAloneAndAddedWithThePressAction)
{
    showPayoffs();
    calculateDefaultRace();
    dialogs().expectMessage(platform::programTitle(), QStringLiteral("Print Payoffs?"), MsgButtons::YesNo,
                            MsgAnswer::No);
    pay(QStringLiteral("AnyBettor           79.58"));
    frmanyb* calculator = openWindowOf<frmanyb>();
    ASSERT_NE(calculator, nullptr);
    test::activate(calculator);

    // $2 to win on the first horse, $2 to show on the third.
    test::tabTo(QStringLiteral("txtwinwin"));
    test::pressKey(Qt::Key_End);
    test::typeText(QStringLiteral("2"));
    test::pressKey(Qt::Key_Down);
    EXPECT_EQ(test::focusedName(), "txtwinwin") << "the win column has no box below";
    test::tabTo(QStringLiteral("txtwinshow"));
    test::pressKey(Qt::Key_Down);
    test::pressKey(Qt::Key_Down);
    ASSERT_EQ(test::focusedName(), "txtshowshow");
    test::pressKey(Qt::Key_End);
    test::typeText(QStringLiteral("2"));
    test::tabTo(QStringLiteral("cmdcalc"));
    test::pressSpace();
    EXPECT_EQ(windowText(calculator, "txtwintotal"), "$5.00");
    EXPECT_EQ(windowText(calculator, "txtshowtotal"), "$3.33");
    EXPECT_EQ(windowText(calculator, "txttotaltotal"), "$8.33");

    test::accessiblePress(windowControl<QWidget>(calculator, "cmdadd"));
    EXPECT_EQ(windowText(calculator, "txttotaldue"), "$8.33");
    EXPECT_EQ(windowText(calculator, "txttotaltotal"), "");
}

}  // namespace
}  // namespace qv
