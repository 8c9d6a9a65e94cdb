// What an assistive client is told of the focus and of the names, against
// where the keyboard is and what the screen shows: a list or grid filled or
// changed by a button does not take the announced focus from the button,
// an item is focused only while its list or grid holds the keyboard, and a
// name follows the caption that titles its control.
#include <algorithm>

#include "display/quintavel_test.h"

namespace qv::display {
namespace {

class FocusAndNames : public QuintavelTest {
protected:
    void SetUp() override { startSession({1024, 768, true}); }

    // The items of a list or grid that report the focused state.
    std::vector<std::string> focusedItems(const Node& view)
    {
        std::vector<std::string> focused;
        const int count = std::min(view.childCountNow(), 2000);
        for (int i = 0; i < count; ++i) {
            const Node item = view.childNow(i);
            if (item && item.focused()) focused.push_back(item.describe());
        }
        return focused;
    }

    static std::string joined(const std::vector<std::string>& texts)
    {
        std::string all;
        for (const std::string& t : texts) all += (all.empty() ? "" : "; ") + t;
        return all;
    }

    // Whether some item of the view is named `name`.
    static bool holds(const Node& view, const std::string& name)
    {
        const int count = std::min(view.childCountNow(), 2000);
        for (int i = 0; i < count; ++i)
            if (view.childNow(i).name() == name) return true;
        return false;
    }

    // The keyboard is on the button `caption` of `window`: the client was
    // told so last, the button reports it, and the window holds the X
    // keyboard focus; no item of `view` reports the focus.
    void expectFocusOnButton(const std::string& windowTitle, const Node& window, const std::string& caption,
                             const Node& view)
    {
        bus().pump();
        const Node told = bus().lastFocus();
        EXPECT_TRUE(told.role() == ATSPI_ROLE_PUSH_BUTTON && told.name() == caption)
            << "after " << caption << " the client was told the focus is on " << told.describe();
        const Node button = control(window, ATSPI_ROLE_PUSH_BUTTON, caption);
        EXPECT_TRUE(button.focused()) << caption << " does not report the focus";
        expectKeyboardFocus(windowTitle);
        EXPECT_EQ(joined(focusedItems(view)), "") << "items of " << view.describe() << " report the focus after "
                                                  << caption;
    }
};

// Each display of the file viewer fills its grid and makes a line of it
// current; the keyboard stays on the button pressed, and so does what the
// client is told.
TEST_F(FocusAndNames, AViewerDisplayLeavesTheFocusOnItsButton)
{
    writeSmallEvent();
    goToMenu(startAtSetup());
    pressButton("Fix Files");
    const Node viewer = activeWindow(title::Viewer);
    const Node grid = control(viewer, ATSPI_ROLE_TABLE, "Current list");
    const struct {
        const char* button;
        const char* shown;  // a cell of what the display shows
    } displays[] = {{"Display Bet File", "Total Bets"}, {"Display Bettor File", "JONES-ANN"}};
    for (const auto& d : displays) {
        SCOPED_TRACE(d.button);
        pressButton(d.button);
        waitUntil(std::string("the grid to show ") + d.shown, [&] { return holds(grid, d.shown); });
        expectFocusOnButton(title::Viewer, viewer, d.button, grid);
    }
    endProgram();
}

// The payoff screen: CALCULATE PAYOFF retitles the list, and the client is
// told of its new name; the payoff grid's window opens with the focus on a
// cell that has a name; PAY WINNER takes the paid line out of the list, the
// next line becomes current, and the keyboard stays on the button.
TEST_F(FocusAndNames, ThePayoffListIsRenamedAndPayWinnerKeepsTheFocus)
{
    writeSmallEvent();
    goToMenu(startAtSetup());
    const Node pay = enterFinishOfRaceOne();
    bus().pump();
    bus().takeNameChanges();
    pressButton("CALCULATE  PAYOFF");

    // The grid's window opens with its grid holding the keyboard and one
    // cell focused, which is named.
    const Node gridWindow = activeWindow(title::WinningBettors);
    const Node grid = control(gridWindow, ATSPI_ROLE_TABLE, "Winning bettors");
    waitUntil("the payoff grid to hold the focus", [&] { return grid.focused(); });
    const std::vector<std::string> focused = focusedItems(grid);
    ASSERT_EQ(focused.size(), 1u) << joined(focused);
    EXPECT_NE(focused.front().find('\''), focused.front().rfind('\'') - 1)
        << "the payoff grid's focused cell has no name: " << focused.front();
    key(XK_F4, Alt);
    activeWindow(title::PayWinners);

    const Node winners = control(pay, ATSPI_ROLE_LIST, "WINNING BETTORS", 5000);
    bus().pump();
    bool told = false;
    for (const Node& renamed : bus().takeNameChanges())
        told = told || (renamed.role() == ATSPI_ROLE_LIST && renamed.name() == "WINNING BETTORS");
    EXPECT_TRUE(told) << "the client was not told the list's name changed to WINNING BETTORS";

    // Each winner in turn: the first line picked with Space, then PAY
    // WINNER (the first payment asks about printing, the next do not).
    const Node paidBox = control(pay, ATSPI_ROLE_TEXT, "PAY WINNER");
    for (int paid = 0; paid < 2; ++paid) {
        SCOPED_TRACE("payment " + std::to_string(paid + 1));
        tabTo("WINNING BETTORS", true);
        key(XK_space);
        const std::string line = winners.childNow(0).name();
        pressButton("PAY WINNER");
        if (paid == 0) answerBox("Quintavel", XK_n, "Print Payoffs?");
        waitUntil("the payment of '" + line + "' shown", [&] { return paidBox.text() == line; });
        expectFocusOnButton(title::PayWinners, pay, "PAY WINNER", winners);
    }
    endProgram();
}

// The race buttons of each screen that has them stand in a group named by
// the caption the screen titles them with.
TEST_F(FocusAndNames, RaceGroupsAreNamedByTheirCaptions)
{
    writeSmallEvent();
    const Node setup = startAtSetup();
    const auto groupOf = [&](const Node& window) {
        const Node first = control(window, ATSPI_ROLE_RADIO_BUTTON, "1");
        return first.parent();
    };
    EXPECT_EQ(groupOf(setup).name(), "Race");
    Node menu = goToMenu(setup);
    const struct {
        const char* button;
        std::string screen;
        const char* back;
        const char* group;
    } screens[] = {
        {"Update Horses", title::Horses, "MAIN MENU", "Race"},
        {"Place a Bet", title::BetSheet, "Return", "RACE"},
        {"MultiBets", title::ExoticSheet, "RETURN TO MENU", "RACE"},
        {"Pay Winners", title::PayWinners, "MAIN MENU", "Race"},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        const Node screen = openFromMenu(menu, s.button, s.screen);
        const Node group = groupOf(screen);
        EXPECT_EQ(group.name(), s.group) << group.describe();
        click(control(screen, ATSPI_ROLE_PUSH_BUTTON, s.back));
        if (s.screen == title::Horses) answerBox("Horses", XK_n);
        menu = activeWindow(title::Menu);
    }
    endProgram();
}

}  // namespace
}  // namespace qv::display
