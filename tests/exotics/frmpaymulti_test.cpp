// The exotic payoff screen as the operator uses it after a race: the race
// and bet-type buttons, the finish marked on the post grid, the house
// percentage, "FIND WINNERS" with its boxes and list, the printout and the
// way back to the exotic bet screen.
#include "exotics/screens/frmpaymulti.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QApplication>

#include "common/file_error.h"
#include "common/state.h"
#include "exotics/exotic_payoff.h"
#include "exotics/screens/frmmulti.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "support/multi_fixture.h"
#include "ui/controls.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

// Each test starts from the fixture's files plus the Race3 exotic bets written in SetUp, and opens
// the payoff screen through the screen manager. It then drives the screen only by pressing named
// controls and marking posts on grid lines, and reads back the shown text boxes, the result list
// and the shared state. Any message box or input prompt an action raises must be queued on the
// dialog stub before that action, with the answer the test wants. The printer stub counts jobs and
// keeps the lines of each.
const QString Program = platform::programTitle();

MultibetRecord rec(int first, int second, int third, const QString& type, double amount, int bettor)
{
    // Converts the integer posts and bettor number to the doubles the record stores, in the order
    // first, second, third, type, amount, bettor.
    return MultibetRecord{double(first), double(second), double(third), type, amount, double(bettor)};
}

std::vector<int> range(int from, int to)
{
    std::vector<int> posts;
    // Both ends are included, so range(1, 19) holds 19 posts and gives an empty list when from is
    // greater than to.
    for (int p = from; p <= to; ++p) posts.push_back(p);
    return posts;
}

// Race 3's exotic bets: SMITH (2) and JONES (3) each $1 on the exacta 4-7,
// BROWN (4) $2 on 7-4; a $2 quinela 3/5 of SMITH; a trifecta of JONES.
const std::vector<MultibetRecord> Race3 = {
    rec(4, 7, 0, "EX", 1, 2), rec(4, 7, 0, "EX", 1, 3), rec(7, 4, 0, "EX", 2, 4),
    rec(3, 5, 0, "Q", 2, 2),  rec(5, 3, 0, "Q", 2, 2),  rec(1, 2, 3, "T", 0.25, 3),
};

class PayMultiTest : public test::MultiFixture {
protected:
    void SetUp() override
    {
        MultiFixture::SetUp();
        // Every pool, payout and refund figure checked below comes from these six records.
        writeMultibets(Race3);
    }
    frmpaymulti* showPay() { return ui::ScreenManager::show<frmpaymulti>(); }
    // qobject_cast gives null when the current screen is not the payoff screen, which lets a test
    // see whether it has left.
    frmpaymulti* pay() { return qobject_cast<frmpaymulti*>(ui::ScreenManager::current()); }
    void expectBox(const QString& text, const QString& title = Program)
    {
        // Queues the expected box with its OK answer, so it must run before the action that raises
        // the box.
        dialogs().expectMessage(title, text, MsgButtons::OK, MsgAnswer::OK);
    }
    std::vector<int> markedOn(int line)
    {
        std::vector<int> posts;
        // Checks all 21 posts of the grid line, including those the screen has hidden.
        for (int post = 1; post <= 21; ++post)
            if (pay()->isMarked(exotic::gridBox(line, post))) posts.push_back(post);
        return posts;
    }
    QStringList results()
    {
        QStringList texts;
        auto* list = control<QListWidget>(QStringLiteral("lstbets"));
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    // txthouse, txtpool, txttpay, txttotal and txtpay.
    QStringList boxes()
    {
        return {text("txthouse"), text("txtpool"), text("txttpay"), text("txttotal"), text("txtpay")};
    }
    void doubleClick(const QString& name)
    {
        QWidget* box = control<QWidget>(name);
        // A real double-click event at local point (2, 2), delivered at once by sendEvent, so the
        // handler has run when this returns.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), box->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &dbl);
    }
    void finish(int first, int second, int third = 0)
    {
        mark(1, first);
        mark(2, second);
        if (third) mark(3, third);
    }
};

TEST_F(PayMultiTest, LoadShowsTheRaceAndThePercentageInForce)
{
    state().ExoticHousePercent = FieldValue::number(5);
    showPay();
    EXPECT_EQ(pay()->windowTitle(), "Paymulti");
    EXPECT_EQ(text("txtbanner"), "Kentucky Derby");
    EXPECT_EQ(text("txtbanner1"), " Race3");
    EXPECT_EQ(text("txtpercent"), " 5");
    EXPECT_EQ(text("txttype"), "");
    const QStringList horses = horseLines();
    ASSERT_EQ(horses.size(), 21);
    EXPECT_EQ(horses[2], "3 NORTHERN STAR");
    EXPECT_EQ(horses[19], " ");
    // The horse list has 21 entries, but the grid shows only posts 1 to 19 on each line.
    for (int line = 1; line <= 3; ++line) EXPECT_EQ(shownPosts(line), range(1, 19)) << "line " << line;
}

TEST_F(PayMultiTest, ALoadWithoutRosterStopsBeforeTheRace)
{
    QFile::remove(hostPath(BettorsPath));
    expectBox(fileErrorText(RuntimeError(53)), "Bettors Input");
    showPay();
    EXPECT_TRUE(horseLines().isEmpty());
    // With no roster, the screen stops before loading a race, and all 21 posts stay shown.
    EXPECT_EQ(shownPosts(1), range(1, 21));
}

TEST_F(PayMultiTest, RaceListStopsAtTheFirstEmptySlotAndMarksOfHiddenPostsGo)
{
    std::vector<HorseRecord> field = defaultField();
    // Post 9 of race 5 is given the name "zzz", which the screen takes as the slot that ends the
    // list, so race 5 shows eight horses.
    field[8].name = FieldValue::text(QStringLiteral("zzz"));
    writeField(5, field);
    showPay();
    press("cmdexacta");
    mark(1, 9);
    mark(2, 12);
    press("optrace_5");
    EXPECT_EQ(state().currentRace(), 5);
    EXPECT_EQ(horseLines().size(), 8);
    EXPECT_TRUE(markedOn(1).empty()) << "post 9 has no horse in race 5";
    EXPECT_EQ(markedOn(2), std::vector<int>{12});
    EXPECT_EQ(text("txttype"), "EX");
    // Posts after the empty slot keep what they showed: on the third line,
    // which the exacta hid, only the posts before it are back.
    EXPECT_EQ(shownPosts(1).size(), 18u);
    EXPECT_EQ(shownPosts(3), range(1, 8));
    // After the race switch, the third line's group box is shown again even though the exacta is
    // still the bet type.
    EXPECT_FALSE(control<QWidget>("txtgroup_2")->isHidden());
    // The race button writes no settings file.
    EXPECT_NE(settingsItems().value(5), "5");
}

TEST_F(PayMultiTest, BetTypeButtonsClearTheMarksAndSetTheThirdLine)
{
    struct Case {
        const char* button;
        QString code;
        bool lineThree;
    };
    const Case cases[] = {{"cmdexacta", "EX", false}, {"cmdquinela", "Q", false}, {"cmddouble", "DD", false},
                          {"cmdtrifecta", "T", true},  {"cmdpick3", "P3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        showPay();
        // Each case starts from a trifecta result, so there are marks and list lines for the
        // bet-type button to clear.
        press("cmdtrifecta");
        finish(1, 2, 3);
        press("cmdenterwin");
        ASSERT_FALSE(results().isEmpty());
        state().PreviewTotal = 5;
        press(QString::fromLatin1(c.button));
        EXPECT_EQ(text("txttype"), c.code);
        for (int line = 1; line <= 3; ++line) EXPECT_TRUE(markedOn(line).empty());
        EXPECT_EQ(shownPosts(3).empty(), !c.lineThree);
        EXPECT_EQ(control<QWidget>("txtgroup_2")->isHidden(), !c.lineThree);
        EXPECT_TRUE(results().isEmpty());
        // Only the quinela button sets PreviewTotal back to 0; the other buttons leave the 5 set
        // above.
        EXPECT_EQ(state().PreviewTotal, c.code == "Q" ? 0 : 5);
    }
}

TEST_F(PayMultiTest, OnePostOnTwoLinesIsRefusedExceptForSeparateLegs)
{
    for (const char* button : {"cmdexacta", "cmdquinela", "cmdtrifecta"}) {
        SCOPED_TRACE(button);
        showPay();
        press(button);
        mark(1, 4);
        // The box is raised by the second mark on post 4 below, so it is queued before that mark.
        expectBox("Duplicate horse post number");
        mark(2, 4);
        EXPECT_TRUE(markedOn(2).empty());
    }
    // A double and a pick 3 mark separate races on each line, so the same post may appear on two
    // lines.
    for (const char* button : {"cmddouble", "cmdpick3"}) {
        SCOPED_TRACE(button);
        showPay();
        press(button);
        mark(1, 4);
        mark(2, 4);
        EXPECT_EQ(markedOn(2), std::vector<int>{4});
    }
}

TEST_F(PayMultiTest, HousePercentageGrowsByClicksUpTo100AndADoubleClickClearsIt)
{
    showPay();
    EXPECT_EQ(text("txtpercent"), " 0");
    // Each click adds one point to both the shown text and ExoticHousePercent.
    for (int i = 0; i < 3; ++i) press("txtpercent");
    EXPECT_EQ(text("txtpercent"), " 3");
    EXPECT_TRUE(numberEquals(state().ExoticHousePercent, 3));
    doubleClick("txtpercent");
    EXPECT_EQ(text("txtpercent"), " 0");
    EXPECT_TRUE(numberEquals(state().ExoticHousePercent, 0));

    state().ExoticHousePercent = FieldValue::number(100);
    // At 100, a further click gives this box and leaves the percentage at 100.
    expectBox("The house percentage cannot be more than 100");
    press("txtpercent");
    EXPECT_TRUE(numberEquals(state().ExoticHousePercent, 100));
    EXPECT_EQ(text("txtpercent"), " 100");
}

TEST_F(PayMultiTest, FindWinnersPaysTheWinnersOfTheMarkedFinish)
{
    state().ExoticHousePercent = FieldValue::number(10);
    showPay();
    expectBox("Must select bet type first");
    press("cmdenterwin");

    press("cmdexacta");
    finish(4, 7);
    press("cmdenterwin");
    // The exacta pool is 1 + 1 + 2 = $4.00, and 10% of it, $0.40, goes to the house, leaving
    // $3.60. The winning 4-7 stakes total $2, so a $1 ticket pays 3.60 / 2 = $1.80, and SMITH and
    // JONES each get $1.80 for their $1.
    EXPECT_EQ(boxes(), (QStringList{"$00.40", "$04.00", "$3.60", "$1 Ticket Pays", "$1.80"}));
    EXPECT_EQ(results(), (QStringList{"SMITH $1.80", "JONES $1.80"}));

    // The quinela in the marked order only.
    doubleClick("txtpercent");
    press("cmdquinela");
    finish(5, 3);
    press("cmdenterwin");
    // Both quinela records make a $4.00 pool, but only the 5-3 record matches the marked order.
    // Its $2 stake means a $1 ticket pays $2.00, and SMITH gets $4.00.
    EXPECT_EQ(boxes(), (QStringList{"$00.00", "$04.00", "$4.00", "$1 Ticket Pays", "$2.00"}));
    EXPECT_EQ(results(), QStringList{"SMITH $4.00"});
}

TEST_F(PayMultiTest, NobodyWonRefundsTheStakesAndShowsNoEarlierFigures)
{
    showPay();
    press("cmdexacta");
    finish(4, 7);
    press("cmdenterwin");
    ASSERT_EQ(text("txtpool"), "$04.00");

    // A trifecta without a third post matches nothing.
    press("cmdtrifecta");
    finish(1, 2);
    press("cmdenterwin");
    // The only trifecta is JONES's $0.25 on 1-2-3, so with no winner the pool boxes are zero and
    // the last box shows the $0.25 refund total.
    EXPECT_EQ(boxes(), (QStringList{"$00.00", "$00.00", "$0.00", "Refund Total", "$0.25"}));
    EXPECT_EQ(results(), (QStringList{"NO WINNERS - REFUND", " ", "JONES $0.25"}));

    press("cmddouble");
    finish(1, 2);
    // There are no DD records, so after this box every figure from the exacta above is cleared to
    // zero.
    expectBox("No bets on this bet type");
    press("cmdenterwin");
    EXPECT_EQ(boxes(), (QStringList{"$00.00", "$00.00", "$0.00", "$1 Ticket Pays", "$0.00"}));
    EXPECT_TRUE(results().isEmpty());
}

TEST_F(PayMultiTest, AMissingExoticFileIsReportedUnderTheLastFileContext)
{
    QFile::remove(hostPath(MultibetsPath));
    showPay();
    press("cmdexacta");
    finish(4, 7);
    // The box title is the one used for the horse file, the last one the screen read, not one for
    // the missing bets file.
    expectBox(fileErrorText(RuntimeError(53)), "Horses input");
    press("cmdenterwin");
    EXPECT_TRUE(results().isEmpty());
}

TEST_F(PayMultiTest, PrintGivesTheListAndBoxesOnEachCopy)
{
    state().ExoticHousePercent = FieldValue::number(10);
    showPay();
    press("cmdexacta");
    finish(4, 7);
    press("cmdenterwin");
    // Answering "2" makes two print jobs, each with the same lines.
    dialogs().expectInput("Print Winners/Refunds", "Enter number of forms to print", "2", QStringLiteral("1"));
    press("cmdprint");
    ASSERT_EQ(printer().jobs(), 2);
    const QStringList expected = {"[font MS Sans Serif 8]",
                                  "Kentucky Derby  Race3 EXACTA List of Winners/Refunds",
                                  " ",
                                  "SMITH $1.80",
                                  "JONES $1.80",
                                  " ",
                                  "House Cut     $00.40",
                                  "",
                                  "Total Paid    $3.60",
                                  "",
                                  "Total Pool    $04.00",
                                  "",
                                  "$1 Ticket Pays $1.80"};
    EXPECT_EQ(printer().lines(0), expected);
    EXPECT_EQ(printer().lines(1), expected);

    // Answering "0" prints nothing, so the job count stays at 2.
    dialogs().expectInput("Print Winners/Refunds", "Enter number of forms to print", "0", QStringLiteral("1"));
    press("cmdprint");
    EXPECT_EQ(printer().jobs(), 2);
}

TEST_F(PayMultiTest, ReturnGoesBackToTheExoticBetScreen)
{
    state().ExoticHousePercent = FieldValue::number(5);
    showPay();
    // Text6 leaves the payoff screen for the exotic bet screen.
    press("Text6");
    EXPECT_NE(multi(), nullptr);
    // Coming back shows the percentage still in force.
    press("cmdpay");
    ASSERT_NE(pay(), nullptr);
    EXPECT_EQ(text("txtpercent"), " 5");
}

}  // namespace
}  // namespace qv
