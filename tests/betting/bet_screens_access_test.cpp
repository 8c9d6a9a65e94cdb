// The bet sheets (this computer's and the networked one), the race summary
// and the listing window without a mouse and through a screen reader: every
// control is named, no caption is cut, the sheet's grid is one Tab stop with
// the arrow keys moving within it, the summary's grid is walked row by row,
// and the keys alone (or an assistive technology's
// press) place a bet, print the summary and print a listing.
#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "betting/bet_sheet.h"
#include "betting/bettor_listings.h"
#include "betting/race_summary.h"
#include "betting/screens/frmlistb.h"
#include "betting/screens/frmsheetb.h"
#include "betting/screens/frmsummaryb.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "support/access_checks.h"
#include "support/key_strokes.h"
#include "support/sheet_fixture.h"
#include "transfer/screens/frmsheetbnw.h"
#include "ui/controls.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

const QString CopiesPrompt = QStringLiteral("Enter number of forms to print");

// The summary grid's boxes as Tab walks them: each post's number, name,
// win, place, show, total and odds, then the four totals.
QStringList gridWalk()
{
    QStringList walk;
    for (int i = 0; i < PostCount; ++i) {
        walk << ui::controlName("txtnumber", i) << ui::controlName("txthorse", i);
        for (int index = sheet::FirstWinCell + i; index < sheet::CellCount; index += PostCount)
            walk << ui::controlName("txtnumber", index);
    }
    return walk + QStringList{"txtwintot", "txtplacetot", "txtshowtot", "txttotaltot"};
}

// The race buttons are one stop of the Tab walk, at the race checked: the
// fixture's race 3.
const QStringList RaceStop = {"optrace_3"};

int winCell(int post) { return sheetCellIndex(BetKind::Win, post); }

// The two bet sheets, each as the cashier meets it on this computer's files.
struct SheetCase {
    const char* name;
    QStringList leaving;  // the buttons under "Add a Bettor"
    QString clearEntries;
    std::function<ui::Screen*()> open;
};

std::vector<SheetCase> sheetCases()
{
    return {
        {"frmsheetb", {"cmdmulti", "Command1", "cmdmainmenu"}, "cmdclrentries_1",
         [] { return static_cast<ui::Screen*>(ui::ScreenManager::show<frmsheetb>()); }},
        // The networked sheet works on whatever DataPath names, here this
        // computer's folder; the network start loads it hidden.
        {"frmsheetbnw", {"cmdpay", "cmdmainmenu"}, "cmdclrentries",
         [] {
             frmsheetbnw* sheet = ui::ScreenManager::loadHidden<frmsheetbnw>();
             sheet->show();
             sheet->activateWindow();
             return static_cast<ui::Screen*>(sheet);
         }},
    };
}

class BetScreensAccessTest : public test::SheetFixture {
protected:
    void TearDown() override
    {
        lookIn(nullptr);
        for (ui::Screen* w : ui::ScreenManager::windows()) ui::ScreenManager::closeWindow(w);
        processDeferredDeletes();
        test::SheetFixture::TearDown();
    }

    ui::Screen* open(const SheetCase& c)
    {
        ui::Screen* sheet = c.open();
        QApplication::processEvents();
        lookIn(sheet);
        return sheet;
    }

    // Closes a case's sheet before the next case opens its own.
    void closeSheet(ui::Screen* sheet)
    {
        ui::ScreenManager::closeWindow(sheet);
        lookIn(nullptr);
        processDeferredDeletes();
    }

    frmsummaryb* showSummary()
    {
        showSheet();
        press("Command1");
        processDeferredDeletes();
        auto* summary = dynamic_cast<frmsummaryb*>(ui::ScreenManager::current());
        EXPECT_NE(summary, nullptr);
        QApplication::processEvents();
        return summary;
    }

    static frmlistb* listWindow()
    {
        for (ui::Screen* w : ui::ScreenManager::windows())
            if (auto* l = dynamic_cast<frmlistb*>(w)) return l;
        return nullptr;
    }

    // Race 3 with money on it, to five figures: the summary's widest
    // amounts.
    static void writeRace3Bets()
    {
        writeBoth(betsBytes({{2, 3, BetKind::Win, 1234.5f},
                             {4, 1, BetKind::Win, 12345.5f},
                             {3, 3, BetKind::Place, 5},
                             {2, 2, BetKind::Win, 10},
                             {2, 7, BetKind::Show, 2.25f}}));
    }

    void expectPlaceQuestion()
    {
        dialogs().expectMessage("Place Bets", "Place these bets?", MsgButtons::YesNo, MsgAnswer::Yes);
    }
    void expectCopies(const QString& title, const QString& answer)
    {
        dialogs().expectInput(title, CopiesPrompt, answer, QStringLiteral("1"));
    }
};

// ------------------------------------------------------------ names and captions

TEST_F(BetScreensAccessTest, EveryControlIsNamedAndNoCaptionIsCut)
{
    writeRace3Bets();
    for (const SheetCase& c : sheetCases()) {
        SCOPED_TRACE(c.name);
        ui::Screen* sheet = open(c);
        // A sheet full of amounts: the widest the totals show.
        state().CurrentBetAmount = 1234.5f;
        for (int post : {1, 3}) pressCell(winCell(post));
        pick("SMITH");

        EXPECT_EQ(test::unnamedControls(sheet), QStringList());
        EXPECT_EQ(test::cutCaptions(sheet), QStringList());
        // The instructions are read whole without scrolling sideways.
        auto* instructions = control<QListWidget>("List1");
        EXPECT_EQ(instructions->horizontalScrollBar()->maximum(), 0);
        for (int i = 0; i < instructions->count(); ++i) {
            const QRect r = instructions->visualItemRect(instructions->item(i));
            EXPECT_TRUE(instructions->viewport()->rect().contains(r)) << i;
        }
        closeSheet(sheet);
    }

    frmsummaryb* summary = showSummary();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(text("txtnumber_84"), "$12,345.50");
    EXPECT_EQ(text("txtwintot"), "$13,590.00");
    EXPECT_EQ(test::unnamedControls(summary), QStringList());
    EXPECT_EQ(test::cutCaptions(summary), QStringList());

    press("cmdbettorall");
    frmlistb* window = listWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(test::unnamedControls(window), QStringList());
    EXPECT_EQ(test::cutCaptions(window), QStringList());
}

// A box is announced by its column's title and its post, or by the label
// or box title over it; a cell's value is its amount.
TEST_F(BetScreensAccessTest, ControlsAreAnnouncedByTheirColumnAndPostOrTheirTitle)
{
    showSheet();
    const struct {
        const char* control;
        const char* name;
    } cases[] = {
        {"txtnumber_0", "NUM, post 1"},
        {"txthorse_2", "HORSE, post 3"},
        {"txtnumber_23", "$WIN, post 3"},
        {"txtnumber_62", "$PLACE, post 21"},
        {"txtnumber_63", "$SHOW, post 1"},
        {"txtnumber_84", "$TOTAL, post 1"},
        {"txtnumber_125", "ODDS, post 21"},
        {"txtwintot", "$WIN, TOTALS"},
        {"txttotaltot", "$TOTAL, TOTALS"},
        {"txtplus", "Sign"},
        {"txtbetamt", "Bet Amt"},
        {"txtclearamt", "Clear Bet Amount"},
        {"txtone_3", "Change to This Bet Amount, $5"},
        {"txtamt_64", "Add To Bet Amount, 0.25"},
        {"txtname", "ENTER BETTOR NAME"},
        {"lstentries", "Bettors"},
        {"lstpriorbets", "PRIOR BETS"},
        {"txttotprior", "TOTAL BETS"},
        {"List1", "Instructions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(test::accessibleText(control<QWidget>(c.control), QAccessible::Name), c.name);
    }

    state().CurrentBetAmount = 2;
    pressCell(winCell(3));
    EXPECT_EQ(test::accessibleText(cell(winCell(3)), QAccessible::Value), "2");
}

// ------------------------------------------------------------ Tab and arrows

// The sheet's grid is one stop, at its first win cell, as are the quick
// amounts and the add-amounts, each at its first box.
TEST_F(BetScreensAccessTest, TabStopsAtTheGridOnceThenWalksTheColumnsLeftToRight)
{
    for (const SheetCase& c : sheetCases()) {
        SCOPED_TRACE(c.name);
        ui::Screen* sheet = open(c);
        const QStringList expected =
            QStringList{"txtnumber_21", "txtplus", "txtbetamt", "txtclearamt", "txtone_0", "txtamt_64",
                        "cmdplacebets", "cmdprint", c.clearEntries, "cmdbettors"} +
            c.leaving + RaceStop +
            QStringList{"txtbanner", "txtbanner1", "txtname", "lstentries", "cmdreset", "lstpriorbets", "txttotprior",
                        "cmdclearprior", "List1"};
        EXPECT_EQ(test::tabWalk(sheet, cell(0)), expected);
        closeSheet(sheet);
    }

    frmsummaryb* summary = showSummary();
    ASSERT_NE(summary, nullptr);
    const QStringList expected = gridWalk() + QStringList{"txtbanner", "txtbanner1"} + RaceStop +
                                 QStringList{"cmdbettorall", "cmdbettorsumm", "cmdprint", "cmdmainmenu"};
    EXPECT_EQ(test::tabWalk(summary, cell(0)), expected);
}

// The arrows read every cell of the sheet's grid, the locked ones too:
// Up and Down in the column, Left and Right along the row (in a cell that
// takes typing, from the edge of its text only).
TEST_F(BetScreensAccessTest, TheArrowsMoveWithinTheSheetGrid)
{
    frmsheetb* sheet = showSheet();
    test::activate(sheet);
    const struct {
        const char* from;
        int key;
        const char* to;
    } cases[] = {
        {"txtnumber_21", Qt::Key_Down, "txtnumber_22"},
        {"txtnumber_22", Qt::Key_Up, "txtnumber_21"},
        {"txthorse_4", Qt::Key_Down, "txthorse_5"},
        {"txtnumber_41", Qt::Key_Down, "txtwintot"},  // the last post, then its total
        {"txttotaltot", Qt::Key_Up, "txtnumber_104"},
        {"txtnumber_21", Qt::Key_Up, "txtnumber_21"},    // the first row goes nowhere
        {"txtnumber_20", Qt::Key_Down, "txtnumber_20"},  // no total under the numbers
        {"txtwintot", Qt::Key_Down, "txtwintot"},
        {"txtnumber_0", Qt::Key_Right, "txthorse_0"},     // locked: from any caret place
        {"txthorse_2", Qt::Key_Right, "txtnumber_23"},    // the name, then the win cell
        {"txtnumber_23", Qt::Key_Right, "txtnumber_44"},  // an empty cell: at its edge
        {"txtnumber_44", Qt::Key_Left, "txtnumber_23"},
        {"txtnumber_107", Qt::Key_Left, "txtnumber_86"},  // odds, then the row total
        {"txtnumber_125", Qt::Key_Right, "txtnumber_125"},  // the row's end goes nowhere
        {"txtnumber_0", Qt::Key_Left, "txtnumber_0"},
        {"txtwintot", Qt::Key_Left, "txtwintot"},  // no name box on the totals row
        {"txtwintot", Qt::Key_Right, "txtplacetot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " key " + std::to_string(c.key));
        control<QWidget>(c.from)->setFocus(Qt::TabFocusReason);
        test::pressKey(c.key);
        EXPECT_EQ(test::focusedName(), c.to);
    }

    // In a cell being typed in, Left and Right move the caret and go on to
    // the next cell from the edge of the text.
    ui::TextCell* win = cell(winCell(1));
    win->setFocus(Qt::TabFocusReason);
    test::typeText("12");
    test::pressKey(Qt::Key_Left);
    EXPECT_EQ(test::focusedName(), win->objectName());
    EXPECT_EQ(win->cursorPosition(), 1);
    test::pressKey(Qt::Key_Left);
    EXPECT_EQ(win->cursorPosition(), 0);
    test::pressKey(Qt::Key_Right);
    EXPECT_EQ(win->cursorPosition(), 1);
    test::pressKey(Qt::Key_Right);
    EXPECT_EQ(test::focusedName(), win->objectName());
    EXPECT_EQ(win->cursorPosition(), 2);
    test::pressKey(Qt::Key_Right);
    EXPECT_EQ(test::focusedName(), "txtnumber_42");
    win->setFocus(Qt::TabFocusReason);
    win->setCursorPosition(0);
    test::pressKey(Qt::Key_Left);
    EXPECT_EQ(test::focusedName(), "txthorse_0");
}

// Tab leaves the sheet's grid from any cell, a locked one the arrows reached
// too, and Tab or Shift+Tab come back at the last win, place or show cell
// the arrows or a click reached.
TEST_F(BetScreensAccessTest, TheSheetGridIsEnteredAtItsLastBetCell)
{
    frmsheetb* sheet = showSheet();
    test::activate(sheet);
    test::tabTo("txtnumber_21");
    test::pressKey(Qt::Key_Down);
    test::pressKey(Qt::Key_Down);
    test::pressKey(Qt::Key_Right);
    EXPECT_EQ(test::focusedName(), "txtnumber_44");  // $PLACE, post 3
    test::pressKey(Qt::Key_Right);
    test::pressKey(Qt::Key_Right);
    EXPECT_EQ(test::focusedName(), "txtnumber_86");  // $TOTAL, locked, after $SHOW
    test::pressTab();
    EXPECT_EQ(test::focusedName(), "txtplus");
    test::pressBacktab();
    EXPECT_EQ(test::focusedName(), "txtnumber_65");  // $SHOW, post 3
    test::pressBacktab();
    EXPECT_NE(test::focusedName().left(9), "txtnumber");
    test::pressTab();
    EXPECT_EQ(test::focusedName(), "txtnumber_65");
    // Shift+Tab from a locked cell leaves backwards.
    test::pressKey(Qt::Key_Left);
    test::pressKey(Qt::Key_Left);
    test::pressKey(Qt::Key_Left);
    EXPECT_EQ(test::focusedName(), "txthorse_2");
    test::pressBacktab();
    EXPECT_NE(test::focusedName().left(9), "txtnumber");
    EXPECT_NE(test::focusedName().left(8), "txthorse");
    test::pressTab();
    EXPECT_EQ(test::focusedName(), "txtnumber_23");  // $WIN, post 3, the last Left passed

    // A click on a cell (what a mouse press does) makes it the one Tab
    // comes back to.
    cell(winCell(7))->click();
    EXPECT_EQ(test::focusedName(), ui::controlName("txtnumber", winCell(7)));
    test::pressTab();
    test::pressBacktab();
    EXPECT_EQ(test::focusedName(), ui::controlName("txtnumber", winCell(7)));
}

// ------------------------------------------------------------ clicks by keys

// Every box the cashier clicks: Enter, Space and the press action do what
// the mouse does.
TEST_F(BetScreensAccessTest, AmountBoxesAndCellsClickByKeysAndByThePressAsByTheMouse)
{
    enum class Way { Mouse, Enter, Space, Press };
    const struct {
        const char* control;
        const char* watched;
        QString afterClick;  // the watched box after a click, from the amount $1.00
    } boxes[] = {
        {"txtone_3", "txtbetamt", "$5.00"},
        {"txtamt_66", "txtbetamt", "$6.00"},
        {"txtbetamt", "txtbetamt", "$2.00"},
        {"txtplus", "txtplus", "-"},
        {"txtclearamt", "txtbetamt", "$0.00"},
        {"txtnumber_23", "txtnumber_23", "1"},   // win, post 3
        {"txtnumber_44", "txttotaltot", "1"},    // place, post 3
        {"txtnumber_65", "txtnumber_86", "1"},   // show, post 3: its row total
    };
    const struct {
        Way way;
        const char* what;
    } ways[] = {{Way::Mouse, "mouse"}, {Way::Enter, "Enter"}, {Way::Space, "Space"}, {Way::Press, "press"}};
    for (const auto& box : boxes) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(box.control) + " by " + way.what);
            frmsheetb* sheet = showSheet();
            test::activate(sheet);
            QWidget* w = control<QWidget>(box.control);
            w->setFocus(Qt::TabFocusReason);
            switch (way.way) {
            case Way::Mouse: press(box.control); break;
            case Way::Enter: test::pressEnter(); break;
            case Way::Space: test::pressSpace(); break;
            case Way::Press: test::accessiblePress(w); break;
            }
            EXPECT_EQ(text(box.watched), box.afterClick);
        }
    }
}

// The bettor finder's keys: Enter on the bettor list picks the line it is on
// as a click does, F5 in the name box does what a double-click does.
TEST_F(BetScreensAccessTest, FinderKeysPickAndResetAsTheMouseDoes)
{
    writeRoster({{1, "AnyBettor"}, {2, "SMITH"}, {3, "JONES"}, {4, "zed"}});
    for (const bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys ? "keys" : "mouse");
        frmsheetb* sheet = showSheet();
        test::activate(sheet);
        typeName("j");
        if (byKeys) {
            test::tabTo("txtname");
            test::pressKey(Qt::Key_F5);
        } else {
            doubleClickName();
        }
        EXPECT_EQ(text("txtname"), "ZZZ");
        EXPECT_EQ(typedPrefix(), QStringLiteral("zzz") + QChar(0));
        EXPECT_EQ(listed(), QStringList{"zed"});

        auto* list = control<QListWidget>("lstentries");
        list->setCurrentRow(0);
        if (byKeys) {
            test::tabTo("lstentries");
            // Ctrl+Enter is not the pick.
            test::pressKey(Qt::Key_Return, Qt::ControlModifier);
            EXPECT_EQ(state().SelectedBettorNumber.toText(), "");
            test::pressEnter();
        } else {
            pick("zed");
        }
        EXPECT_EQ(state().SelectedBettorNumber.toText(), "4");
        EXPECT_EQ(text("txtname"), "zed");
    }
}

// ------------------------------------------------------------ main actions

// The cashier's whole sheet with the keys alone, from the screen's first
// focus: find the bettor, pick him, set $5, put it on a win cell, place.
TEST_F(BetScreensAccessTest, KeysAlonePlaceAWinBetForABettor)
{
    for (const SheetCase& c : sheetCases()) {
        SCOPED_TRACE(c.name);
        writeBoth(QByteArray());
        platform::RecordingPrinter recorder;
        ui::Screen* sheet = open(c);
        if (!test::activate(sheet)) test::sendKey(sheet, Qt::Key_Tab);
        EXPECT_EQ(test::focusedName(), "txtnumber_21");

        test::tabTo("txtname");
        test::typeText("sm");
        EXPECT_EQ(listed().value(0), "SMITH");
        test::tabTo("lstentries");
        test::pressEnter();
        EXPECT_EQ(state().SelectedBettorNumber.toText(), "2");
        EXPECT_EQ(text("txtname"), "SMITH");

        // The quick amounts are one stop: $1, then Down to $5.
        test::tabTo("txtone_0");
        test::pressKey(Qt::Key_Down);
        test::pressSpace();
        EXPECT_EQ(text("txtbetamt"), "$5.00");
        test::tabTo("txtnumber_21");
        test::pressKey(Qt::Key_Down);
        test::pressKey(Qt::Key_Down);
        EXPECT_EQ(test::focusedName(), "txtnumber_23");
        test::pressEnter();
        EXPECT_EQ(rowTexts(3), QStringList({"5", "", "", "5"}));

        test::tabTo("cmdplacebets");
        expectPlaceQuestion();
        test::pressSpace();
        dialogs().verifyDone();

        expectBoth(betsBytes({{2, 3, BetKind::Win, 5}}));
        EXPECT_EQ(recorder.jobs(), 1);
        EXPECT_EQ(priorLines().size(), 1);
        EXPECT_EQ(totals(), QStringList({"", "", "", ""}));
        closeSheet(sheet);
    }
}

// Tab and Shift+Tab reach the race buttons at the race shown, where Space
// changes nothing: the amounts put on the sheet and not yet placed stay.
// The next Tab leaves the buttons.
TEST_F(BetScreensAccessTest, TabReachesTheRacesAtTheRaceShownWhereSpaceKeepsTheSheet)
{
    for (const SheetCase& c : sheetCases()) {
        SCOPED_TRACE(c.name);
        ui::Screen* sheet = open(c);
        test::activate(sheet);
        state().CurrentBetAmount = 5;
        cell(winCell(3))->setFocus(Qt::TabFocusReason);
        test::pressEnter();
        ASSERT_EQ(rowTexts(3), QStringList({"5", "", "", "5"}));

        for (const bool back : {false, true}) {
            SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
            EXPECT_EQ(test::tabToAny(QStringLiteral("optrace_"), back), "optrace_3");
            test::pressSpace();
            EXPECT_EQ(state().currentRace(), 3);
            EXPECT_EQ(rowTexts(3), QStringList({"5", "", "", "5"}));
            back ? test::pressBacktab() : test::pressTab();
            EXPECT_FALSE(test::focusedName().startsWith("optrace_")) << test::focusedName().toStdString();
        }
        closeSheet(sheet);
    }
}

// The same sheet through an assistive technology's press on the boxes and
// on "Place these Bets".
TEST_F(BetScreensAccessTest, PressActionsPlaceTheBetAsClicksDo)
{
    for (const SheetCase& c : sheetCases()) {
        SCOPED_TRACE(c.name);
        writeBoth(QByteArray());
        ui::Screen* sheet = open(c);
        pick("JONES");
        test::accessiblePress(control<QWidget>("txtone_1"));
        for (int post : {2, 2}) test::accessiblePress(cell(sheetCellIndex(BetKind::Show, post)));

        expectPlaceQuestion();
        test::accessiblePress(control<QWidget>("cmdplacebets"));
        dialogs().verifyDone();
        expectBoth(betsBytes({{3, 2, BetKind::Show, 4}}));
        closeSheet(sheet);
    }
}

TEST_F(BetScreensAccessTest, KeysOrThePressPrintTheRaceSummary)
{
    writeRace3Bets();
    for (const bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys ? "keys" : "press");
        platform::RecordingPrinter recorder;
        frmsummaryb* summary = showSummary();
        ASSERT_NE(summary, nullptr);
        expectCopies(summary::PrintTitle, QStringLiteral("1"));
        if (byKeys) {
            test::activate(summary);
            EXPECT_EQ(test::focusedName(), "txtnumber_0");
            test::tabTo("cmdprint");
            test::pressSpace();
        } else {
            test::accessiblePress(control<QWidget>("cmdprint"));
        }
        dialogs().verifyDone();
        ASSERT_EQ(recorder.jobs(), 1);
        EXPECT_TRUE(recorder.allLines().join('\n').contains("NORTHERN STAR"));
    }
}

TEST_F(BetScreensAccessTest, KeysOrThePressOpenAndPrintABettorListing)
{
    writeRace3Bets();
    for (const bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys ? "keys" : "press");
        platform::RecordingPrinter recorder;
        frmsummaryb* summary = showSummary();
        ASSERT_NE(summary, nullptr);
        if (byKeys) {
            test::activate(summary);
            test::tabTo("cmdbettorsumm");
            test::pressSpace();
        } else {
            test::accessiblePress(control<QWidget>("cmdbettorsumm"));
        }
        frmlistb* window = listWindow();
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        auto* list = window->findChild<QListView*>("List1");
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->model()->rowCount(), 0);

        expectCopies(listing::PrintTitle, QStringLiteral("1"));
        if (byKeys) {
            if (!test::activate(window)) test::sendKey(window, Qt::Key_Tab);
            EXPECT_EQ(test::focusedName(), "List1");
            test::tabTo("cmdprint");
            test::pressSpace();
        } else {
            test::accessiblePress(window->findChild<QPushButton*>("cmdprint"));
        }
        dialogs().verifyDone();
        ASSERT_EQ(recorder.jobs(), 1);
        QStringList shown;
        for (int i = 0; i < list->model()->rowCount(); ++i) shown << list->model()->index(i, 0).data().toString();
        EXPECT_EQ(recorder.lines(0).mid(1), shown);
        ui::ScreenManager::closeWindow(window);
        processDeferredDeletes();
    }
}

}  // namespace
}  // namespace qv
