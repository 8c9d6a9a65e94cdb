// The exotic screens without a mouse: every control that takes the focus has
// a name, no caption is cut, Tab walks each screen column by column with the
// post grid as one stop, the arrow keys move within the grid, and the
// main work of each screen (making a bet, settling a bet type, printing the
// summary) is done with keys alone and with an assistive technology's press.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "common/state.h"
#include "exotics/screens/frmmulti.h"
#include "exotics/screens/frmpaymulti.h"
#include "exotics/screens/frmsummmulti.h"
#include "support/access_checks.h"
#include "support/key_strokes.h"
#include "support/multi_fixture.h"
#include "ui/controls.h"
#include "ui/screen_manager.h"

// Texts in failure messages as they read.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace qv {
namespace {

// Posts and bettor are taken as ints and stored as the record's doubles.
MultibetRecord rec(int first, int second, int third, const QString& type, double amount, int bettor)
{
    return MultibetRecord{double(first), double(second), double(third), type, amount, double(bettor)};
}

// Race 3's exotic bets: SMITH (2) and JONES (3) each $1 on the exacta 4-7,
// BROWN (4) $2 on 7-4.
const std::vector<MultibetRecord> Race3 = {rec(4, 7, 0, "EX", 1, 2), rec(4, 7, 0, "EX", 1, 3),
                                           rec(7, 4, 0, "EX", 2, 4)};

// The BOX ticks keep their caption out of sight on purpose.
const QStringList UnseenCaptions = {"chkbox_0", "chkbox_1", "chkbox_2"};

class ExoticKeysTest : public test::MultiFixture {
protected:
    // An assistive technology's press on a control of the current screen.
    void pressByAccess(const QString& name) { test::accessiblePress(control<QWidget>(name)); }

    // For each of the exotic::GridPosts posts of a line, gridBox gives the box index that either
    // screen's isMarked reads. Marked posts come back in ascending order. Only frmmulti or
    // frmpaymulti is expected as the current screen.
    std::vector<int> markedOn(int line)
    {
        std::vector<int> posts;
        auto* screen = ui::ScreenManager::current();
        for (int post = 1; post <= exotic::GridPosts; ++post) {
            const int k = exotic::gridBox(line, post);
            const bool isMarked = qobject_cast<frmmulti*>(screen) ? qobject_cast<frmmulti*>(screen)->isMarked(k)
                                                                  : qobject_cast<frmpaymulti*>(screen)->isMarked(k);
            if (isMarked) posts.push_back(post);
        }
        return posts;
    }
    // Returns the item texts of the named list, top to bottom; the result is empty when the list
    // has no items.
    QStringList listLines(const QString& name)
    {
        QStringList texts;
        auto* list = control<QListWidget>(name);
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    // Every window the screen manager holds is searched, not only the current screen; the result
    // is null when no summary window is open.
    static frmsummmulti* summaryWindow()
    {
        for (ui::Screen* w : ui::ScreenManager::windows())
            if (auto* s = dynamic_cast<frmsummmulti*>(w)) return s;
        return nullptr;
    }
};

// Names and captions

TEST_F(ExoticKeysTest, EveryControlIsNamedAndNoCaptionIsCut)
{
    // Race 3's bets are written first so the lists and the payoff have content to show.
    writeMultibets(Race3);
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
    };
    const Case cases[] = {
        {"the exotic bet screen as loaded", [this] { return showMulti(); }},
        {"the exotic bet screen with receipts off and line 3 hidden",
         [this] {
             frmmulti* screen = showMulti();
             press("cmdonoff");
             press("cmdexacta");
             return screen;
         }},
        {"the payoff screen", [] { return ui::ScreenManager::show<frmpaymulti>(); }},
        {"the payoff screen after a refund",
         [this] {
             // An exacta of 1-2, which no bet in Race3 holds, makes Enter Winner a refund, as the
             // caption check in the naming test confirms.
             QWidget* screen = ui::ScreenManager::show<frmpaymulti>();
             press("cmdexacta");
             mark(1, 1);
             mark(2, 2);
             press("cmdenterwin");
             return screen;
         }},
        {"the summary window",
         [this] {
             showMulti();
             press("cmdsummary");
             return summaryWindow();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* screen = c.open();
        ASSERT_NE(screen, nullptr);
        // Pending events are processed so the layout is settled before names and captions are
        // checked.
        QApplication::processEvents();
        EXPECT_EQ(test::unnamedControls(screen), QStringList());
        EXPECT_EQ(test::cutCaptions(screen, UnseenCaptions), QStringList());
        // Each case unloads every screen and runs deferred deletes, so the next case opens fresh
        // widgets.
        ui::ScreenManager::unloadAll();
        processDeferredDeletes();
    }
}

TEST_F(ExoticKeysTest, ControlsAreAnnouncedByTheirCaptionsAndCells)
{
    writeMultibets(Race3);
    showMulti();
    const struct {
        const char* control;
        const char* name;
    } multiNames[] = {
        {"txtnum_3", "post 4, line 1"}, {"txtnum_62", "post 21, line 3"}, {"chkbox_1", "Check1"},
        {"txtbetamt", "   Bet Amt"},    {"txtamt_0", "Clear Bet Amount"}, {"txtamt_3", "Add 0.25"},
        {"lstbets", "BETS"},            {"txtthisbet", "    This Bet"},   {"lstpriorbets", "PRIOR BETS"},
        {"txttotprior", "TOTAL BETS"},  {"lsthorses", "HORSES"},          {"txttype", "Bet type"},
    };
    for (const auto& n : multiNames) EXPECT_EQ(test::accessibleName(control<QWidget>(n.control)), n.name) << n.control;
    EXPECT_EQ(control<QWidget>("chkbox_1")->accessibleDescription(), "BOX, line 2");

    // A post box tells its mark, which only its colour shows.
    EXPECT_EQ(control<QWidget>("txtnum_3")->accessibleDescription(), "");
    mark(1, 4);
    EXPECT_EQ(control<QWidget>("txtnum_3")->accessibleDescription(), "marked");
    press("cmdclearentries");
    EXPECT_EQ(control<QWidget>("txtnum_3")->accessibleDescription(), "");

    // The payoff box is announced by the caption box over it, whichever it says.
    ui::ScreenManager::show<frmpaymulti>();
    EXPECT_EQ(test::accessibleName(control<QWidget>("txtpay")), "$1 Ticket Pays");
    EXPECT_EQ(test::accessibleName(control<QWidget>("Text6")), "RETURN");
    EXPECT_EQ(test::accessibleName(control<QWidget>("txtpercent")), "House Percent");
    press("cmdexacta");
    mark(1, 1);
    mark(2, 2);
    press("cmdenterwin");
    // The refund turns the caption over the pay box into Refund Total, and txtpay's accessible
    // name follows it.
    ASSERT_EQ(text("txttotal"), "Refund Total");
    EXPECT_EQ(test::accessibleName(control<QWidget>("txtpay")), "Refund Total");
}

TEST_F(ExoticKeysTest, TheGridCaptionLeavesRoomForBox)
{
    showMulti();
    // Neither caption is drawn over the other.
    const QRect posts = control<QLabel>("lblnumhorse")->geometry();
    // The two label rectangles must not overlap; the post caption keeps its leading blanks.
    const QRect box = control<QLabel>("lblbox")->geometry();
    EXPECT_FALSE(posts.intersects(box));
    EXPECT_EQ(text("lblnumhorse"), "    HORSE POST NUMBER");
    EXPECT_EQ(text("lblbox"), "BOX");
}

// Tab and the arrow keys

TEST_F(ExoticKeysTest, TabWalksTheColumnsAndTheGridLineByLine)
{
    writeMultibets(Race3);
    // The race buttons are one stop, at the race checked.
    QStringList left = {"txtbanner", "txtbanner1", "optrace_3"};
    left << "lsthorses" << "Text1"
         << QStringList{"cmdexacta", "cmdquinela", "cmdtrifecta", "cmddouble", "cmdpick3", "txttype"};
    // The post grid is one stop, at post 1 of line 1; the BOX ticks of its
    // lines follow it.
    const QStringList multiGrid = {"txtnum_0", "chkbox_0", "chkbox_1", "chkbox_2"};
    // On the payoff screen the grid stop has no BOX ticks after it.
    const QStringList payGrid = {"txtnum_0"};

    const struct {
        const char* what;
        std::function<QWidget*()> open;
        QStringList walk;
    } cases[] = {
        {"the exotic bet screen", [this] { return showMulti(); },
         left + multiGrid +
             QStringList{"txtbetamt", "txtamt_0", "txtamt_1", "txtamt_2", "txtamt_3", "txtamt_4", "cmdclearentries",
                         "cmdplacebet", "cmdmake", "lstbets", "txtthisbet", "txttotalbet", "cmdonoff", "cmdprint",
                         "cmdsummary", "cmdpay", "cmdretbets", "cmdreturn", "txtname", "lstentries", "cmdreset",
                         "cmdaddbettor", "lstpriorbets", "txttotprior", "cmdclearprior"}},
        {"the payoff screen", [] { return ui::ScreenManager::show<frmpaymulti>(); },
         left + payGrid +
             QStringList{"txtpercent", "txthouse", "txtpool", "cmdenterwin", "txttpay", "txtpay", "lstbets", "cmdprint",
                         "Text6"}},
        {"the summary window",
         [this] {
             showMulti();
             press("cmdsummary");
             return summaryWindow();
         },
         {"lstsumm", "cmdprint"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* screen = c.open();
        ASSERT_NE(screen, nullptr);
        // activate gives the control that takes the focus first. tabWalk lists the stops Tab
        // reaches from there, which must equal the case's walk in order.
        QWidget* first = test::activate(screen);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(test::tabWalk(screen, first), c.walk);
        ui::ScreenManager::unloadAll();
        processDeferredDeletes();
    }
}

TEST_F(ExoticKeysTest, TheArrowsMoveWithinThePostGrid)
{
    // Posts 20 and 21 have no horse in race 3: their boxes are hidden.
    writeMultibets(Race3);
    showMulti();
    test::activate(multi());
    const struct {
        const char* from;
        int key;
        const char* to;
    } moves[] = {
        {"txtnum_3", Qt::Key_Down, "txtnum_24"}, {"txtnum_24", Qt::Key_Down, "txtnum_45"},
        {"txtnum_45", Qt::Key_Up, "txtnum_24"},  {"txtnum_3", Qt::Key_Up, "txtnum_3"},
        {"txtnum_45", Qt::Key_Down, "txtnum_45"}, {"chkbox_0", Qt::Key_Down, "chkbox_1"},
        {"chkbox_2", Qt::Key_Up, "chkbox_1"},
        {"txtnum_3", Qt::Key_Right, "txtnum_4"}, {"txtnum_4", Qt::Key_Left, "txtnum_3"},
        {"txtnum_0", Qt::Key_Left, "txtnum_0"},  {"txtnum_39", Qt::Key_Right, "txtnum_39"},
        {"txtnum_38", Qt::Key_Right, "txtnum_39"},
    };
    for (const auto& m : moves) {
        control<QWidget>(m.from)->setFocus();
        test::pressKey(m.key);
        EXPECT_EQ(test::focusedName(), m.to) << m.from << " key " << m.key;
    }
    // Tab leaves the grid and Shift+Tab comes back at the post the arrows
    // reached.
    control<QWidget>("txtnum_24")->setFocus();
    // Right takes txtnum_24 to txtnum_25. Tab then leaves for chkbox_0, and Shift+Tab must come
    // back to txtnum_25 rather than post 1.
    test::pressKey(Qt::Key_Right);
    test::pressTab();
    EXPECT_EQ(test::focusedName(), "chkbox_0");
    test::pressBacktab();
    EXPECT_EQ(test::focusedName(), "txtnum_25");

    // Line 3 hidden by the exacta: the grid's stop, left there, goes back
    // to post 1 of line 1, and Down stays on line 2.
    control<QWidget>("txtnum_45")->setFocus();
    press("cmdexacta");
    control<QWidget>("txtbetamt")->setFocus();
    test::tabTo("txtnum_0", true);
    control<QWidget>("txtnum_24")->setFocus();
    test::pressKey(Qt::Key_Down);
    EXPECT_EQ(test::focusedName(), "txtnum_24");
}

// The main work by keyboard and by an assistive technology

TEST_F(ExoticKeysTest, ABetIsMadeWithKeysAlone)
{
    // JONES (bettor 3) has one record, so his prior bets list has a line before the new bet.
    writeMultibets({rec(1, 2, 0, "EX", 5, 3)});
    showMulti();
    ASSERT_EQ(test::activate(multi()), control<QWidget>("txtbanner"));

    // The bettor: typed into the finder, then Enter on the list's line.
    test::tabTo("txtname");
    // Typing jo into txtname and tabbing leaves the list's current line at JONES; Enter picks him
    // and lists his prior bet.
    test::typeText("jo");
    test::pressKey(Qt::Key_Tab);
    ASSERT_EQ(test::focusedName(), "lstentries");
    ASSERT_EQ(control<QListWidget>("lstentries")->currentItem()->text(), "JONES");
    test::pressEnter();
    EXPECT_EQ(text("txtname"), "JONES");
    EXPECT_EQ(listLines("lstpriorbets"), QStringList{"EX $05.00  1, 2"});

    // The exacta 4-7: post 4 of line 1 by Space, then Down to line 2 and
    // along it to post 7.
    test::tabTo("cmdexacta");
    test::pressSpace();
    EXPECT_EQ(text("txttype"), "EX");
    test::tabTo("txtnum_0");
    for (int i = 0; i < 3; ++i) test::pressKey(Qt::Key_Right);
    ASSERT_EQ(test::focusedName(), "txtnum_3");
    test::pressSpace();
    test::pressKey(Qt::Key_Down);
    ASSERT_EQ(test::focusedName(), "txtnum_24");
    for (int i = 0; i < 3; ++i) test::pressKey(Qt::Key_Right);
    ASSERT_EQ(test::focusedName(), "txtnum_27");
    test::pressEnter();
    EXPECT_EQ(markedOn(1), std::vector<int>{4});
    EXPECT_EQ(markedOn(2), std::vector<int>{7});

    // $1 and 10 more on the combination, then preview and make.
    test::tabTo("txtamt_1");
    test::pressEnter();
    EXPECT_EQ(text("txtbetamt"), "$11.00");
    test::tabTo("cmdplacebet");
    test::pressSpace();
    EXPECT_EQ(listLines("lstbets"), QStringList{"EX $11.00  4, 7"});
    test::tabTo("cmdmake");
    test::pressSpace();
    // The new record goes after JONES's existing one, with bettor 3 and the $11 amount; making the
    // bet prints one receipt job.
    expectMultibets({rec(1, 2, 0, "EX", 5, 3), rec(4, 7, 0, "EX", 11, 3)});
    EXPECT_EQ(listLines("lstpriorbets"), (QStringList{"EX $05.00  1, 2", "EX $11.00 4, 7"}));
    EXPECT_EQ(text("txttotalbet"), "$11.00");
    EXPECT_EQ(printer().jobs(), 1);
}

TEST_F(ExoticKeysTest, ABetIsMadeThroughThePressAction)
{
    showMulti();
    pickBettor("SMITH");
    for (const char* name : {"cmdquinela", "txtnum_3", "txtnum_29", "txtamt_0", "txtbetamt", "txtbetamt", "cmdplacebet"})
        pressByAccess(QString::fromLatin1(name));
    EXPECT_EQ(listLines("lstbets"), (QStringList{"Q $2.00  4, 9", "Q $2.00  9, 4"}));
    pressByAccess("cmdmake");
    expectMultibets({rec(4, 9, 0, "Q", 2, 2), rec(9, 4, 0, "Q", 2, 2)});
    EXPECT_EQ(text("txttotprior"), "$4.00");
}

TEST_F(ExoticKeysTest, ButtonBoxesClickOnSpaceEnterAndPressAsOnTheMouse)
{
    // Each way of clicking a box, from a fresh screen, leaves what the mouse leaves.
    const auto amount = [this] { return text("txtbetamt"); };
    // marks(line) returns a reader counting that line's marked posts, so a post box's effect is
    // read as a count.
    const auto marks = [this](int line) { return [this, line] { return QString::number(markedOn(line).size()); }; };
    const struct {
        const char* box;
        std::function<QString()> effect;
        const char* unclicked;  // the effect's reading on a fresh screen
    } boxes[] = {
        {"txtbetamt", amount, "$1.00"}, {"txtamt_0", amount, "$1.00"},  {"txtamt_2", amount, "$1.00"},
        {"txtamt_3", amount, "$1.00"},  {"txtnum_8", marks(1), "0"}, {"txtnum_50", marks(3), "0"},
    };
    const struct {
        const char* way;
        std::function<void(const QString&)> click;
    } ways[] = {
        {"Space", [](const QString&) { test::pressSpace(); }},
        {"Enter", [](const QString&) { test::pressEnter(); }},
        {"press", [this](const QString& box) { pressByAccess(box); }},
    };
    // The mouse click's reading comes first and must differ from a fresh screen's, so each way is
    // checked against a real change. Each way then starts from a fresh screen with the focus on
    // the box, and the focus must stay there.
    for (const auto& b : boxes) {
        showMulti();
        press(QString::fromLatin1(b.box));
        const QString byMouse = b.effect();
        ASSERT_NE(byMouse, b.unclicked) << b.box;
        for (const auto& w : ways) {
            SCOPED_TRACE(std::string(b.box) + " by " + w.way);
            showMulti();
            test::activate(multi());
            control<QWidget>(b.box)->setFocus();
            w.click(QString::fromLatin1(b.box));
            EXPECT_EQ(b.effect(), byMouse);
            EXPECT_EQ(test::focusedName(), b.box);
        }
    }
}

TEST_F(ExoticKeysTest, ABetTypeIsSettledAndPrintedWithKeysAlone)
{
    writeMultibets(Race3);
    // A house percentage of 9, which Space on txtpercent raises to 10 below.
    state().ExoticHousePercent = FieldValue::number(9);
    ui::ScreenManager::show<frmpaymulti>();
    ASSERT_EQ(test::activate(ui::ScreenManager::current()), control<QWidget>("txtbanner"));

    test::tabTo("cmdexacta");
    test::pressSpace();
    test::tabTo("txtnum_0");
    for (int i = 0; i < 3; ++i) test::pressKey(Qt::Key_Right);
    test::pressEnter();
    test::pressKey(Qt::Key_Down);
    for (int i = 0; i < 3; ++i) test::pressKey(Qt::Key_Right);
    ASSERT_EQ(test::focusedName(), "txtnum_27");
    test::pressSpace();
    EXPECT_EQ(markedOn(1), std::vector<int>{4});
    EXPECT_EQ(markedOn(2), std::vector<int>{7});

    // One more percent: 10.
    test::tabTo("txtpercent");
    test::pressSpace();
    EXPECT_EQ(text("txtpercent"), " 10");
    test::tabTo("cmdenterwin");
    test::pressSpace();
    // Race3's pool is $4.00, and a 10 percent cut of $0.40 leaves $3.60 for the $2 bet on 4-7. So
    // each $1 ticket of SMITH and JONES pays $1.80, and BROWN's 7-4 is not listed.
    EXPECT_EQ(listLines("lstbets"), (QStringList{"SMITH $1.80", "JONES $1.80"}));
    EXPECT_EQ(text("txtpay"), "$1.80");

    // The prompt for the number of forms is answered with 1, so one job is printed.
    dialogs().expectInput("Print Winners/Refunds", "Enter number of forms to print", "1", QStringLiteral("1"));
    test::tabTo("cmdprint");
    test::pressSpace();
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(printer().lines(0),
              (QStringList{"[font MS Sans Serif 8]", "Kentucky Derby  Race3 EXACTA List of Winners/Refunds", " ",
                           "SMITH $1.80", "JONES $1.80", " ", "House Cut     $00.40", "", "Total Paid    $3.60", "",
                           "Total Pool    $04.00", "", "$1 Ticket Pays $1.80"}));

    // RETURN is a box that acts as a button.
    test::tabTo("Text6");
    test::pressSpace();
    // Pressing RETURN goes back to the exotic bet screen, so multi() is not null.
    EXPECT_NE(multi(), nullptr);
}

TEST_F(ExoticKeysTest, TheHousePercentageIsClearedByDeleteOrBackspaceAsByADoubleClick)
{
    for (const int clear : {int(Qt::Key_Delete), int(Qt::Key_Backspace)}) {
        SCOPED_TRACE(clear);
        state().ExoticHousePercent = FieldValue::number(4);
        ui::ScreenManager::show<frmpaymulti>();
        test::activate(ui::ScreenManager::current());
        control<QWidget>("txtpercent")->setFocus();
        // Enter on the percentage box adds one, 4 to 5. The clear key then sets both the box and
        // the state's ExoticHousePercent to 0.
        test::pressEnter();
        EXPECT_EQ(text("txtpercent"), " 5");
        test::pressKey(clear);
        EXPECT_EQ(text("txtpercent"), " 0");
        EXPECT_TRUE(numberEquals(state().ExoticHousePercent, 0));
    }
}

TEST_F(ExoticKeysTest, ABetTypeIsSettledThroughThePressAction)
{
    writeMultibets(Race3);
    state().ExoticHousePercent = FieldValue::number(9);
    ui::ScreenManager::show<frmpaymulti>();
    // Pressing txtnum_3 and txtnum_27 marks the exacta 4-7, and pressing txtpercent raises 9 to 10
    // as Space does, so the payouts match the keyboard test.
    for (const char* name : {"cmdexacta", "txtnum_3", "txtnum_27", "txtpercent", "cmdenterwin"})
        pressByAccess(QString::fromLatin1(name));
    EXPECT_EQ(text("txtpercent"), " 10");
    EXPECT_EQ(listLines("lstbets"), (QStringList{"SMITH $1.80", "JONES $1.80"}));
    pressByAccess("Text6");
    EXPECT_NE(multi(), nullptr);
}

TEST_F(ExoticKeysTest, TheSummaryIsOpenedAndPrintedWithKeysAlone)
{
    writeMultibets(Race3);
    showMulti();
    test::activate(multi());
    test::tabTo("cmdsummary");
    test::pressSpace();
    frmsummmulti* window = summaryWindow();
    ASSERT_NE(window, nullptr);
    // The summary window's first stop is its list, and Tab goes on to its print button.
    ASSERT_EQ(test::activate(window), window->findChild<QWidget*>("lstsumm"));
    test::pressKey(Qt::Key_Tab);
    ASSERT_EQ(test::focusedName(), "cmdprint");
    dialogs().expectInput("Print Winners/Refunds", "Enter number of forms to print", "1", QStringLiteral("1"));
    test::pressSpace();
    ASSERT_EQ(printer().jobs(), 1);
    const QStringList printed = printer().textLines(0);
    // Nine text lines are printed; the fourth gives the race's exacta total, $1 + $1 + $2 = $4.00.
    ASSERT_EQ(printed.size(), 9);
    EXPECT_EQ(printed[3], "Exacta    $04.00");

    // The same print by the press action.
    dialogs().expectInput("Print Winners/Refunds", "Enter number of forms to print", "1", QStringLiteral("1"));
    // lookIn(window) and lookIn(nullptr) bracket the press so the name cmdprint is taken in the
    // summary window. A second forms prompt is expected for the second job.
    lookIn(window);
    pressByAccess("cmdprint");
    lookIn(nullptr);
    EXPECT_EQ(printer().jobs(), 2);
}

}  // namespace
}  // namespace qv
