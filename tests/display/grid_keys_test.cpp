// The grids the cashier clicks bets into, with real keys: the bet sheet's
// win, place and show grid and the exotic screen's post grid are one Tab
// stop each, and the arrow keys move within them. Every key a bet takes
// is counted, from the bettor picked to the question answered.
#include <iostream>

#include "display/quintavel_test.h"

namespace qv::display {
namespace {

const std::vector<Horse> SixHorses = {{"1", "ALPHA"}, {"2", "BRAVO"},   {"3", "CHARLIE"},
                                      {"4", "DELTA"}, {"5", "ECHO"},    {"6", "FOXTROT"}};
const std::vector<Bet> BetsBefore = {{2, 1, Win, 2}, {3, 2, Show, 5}};

class GridKeys : public QuintavelTest {
protected:
    void SetUp() override
    {
        startSession({1024, 768, true});
        if (IsSkipped()) return;
        writeSettings();
        writeRoster({"SMITH-JOHN", "JONES-ANN"});
        writeHorses(1, SixHorses);
        writeBets(1, BetsBefore);
    }

    // A key press the cashier makes, counted.
    void press(unsigned long keysym, unsigned modifiers = NoModifier)
    {
        ++presses_;
        key(keysym, modifiers);
    }

    // Presses the key until the control named `name` has the focus; each
    // press must move the focus.
    Node pressUntil(unsigned long keysym, const std::string& name, unsigned modifiers = NoModifier, int most = 200)
    {
        for (int i = 0; i <= most; ++i) {
            const Node now = focus();
            if (isOrIsIn(now, name)) return now;
            const long before = bus().focusChanges();
            press(keysym, modifiers);
            waitUntil(XClient::keyName(keysym) + " to move the focus on from " + now.describe() + " (on the way to '" +
                          name + "')",
                      [&] { return bus().focusChanges() != before; }, 5000);
        }
        fail(XClient::keyName(keysym) + " pressed " + std::to_string(most) + " times never reached '" + name + "'");
    }

    // One key that must take the focus to `name` at once.
    void pressTo(unsigned long keysym, const std::string& name, unsigned modifiers = NoModifier)
    {
        const Node from = focus();
        press(keysym, modifiers);
        waitUntil([&] { return isOrIsIn(focus(), name); },
                  [&] {
                      return XClient::keyName(keysym) + " from " + from.describe() + " did not reach '" + name +
                             "': the focus is on " + focus().describe();
                  },
                  5000);
    }

    int presses_ = 0;
};

TEST_F(GridKeys, AWinBetOnTheSheetTakesAFewKeys)
{
    const Node menu = goToMenu(startAtSetup());
    const Node sheet = openFromMenu(menu, "Place a Bet", title::BetSheet);

    // The bettor: the start of the name, Tab to the list, Enter on the line.
    const Node nameBox = tabTo("ENTER BETTOR NAME", true);
    type("sm");
    const Node list = control(sheet, ATSPI_ROLE_LIST, "Bettors");
    waitUntil("the bettor list to start at SMITH-JOHN", [&] {
        const std::vector<Node> lines = list.children();
        return !lines.empty() && lines.front().name() == "SMITH-JOHN";
    });
    tabTo("Bettors");
    key(XK_Return);
    waitUntil("SMITH-JOHN picked", [&] { return nameBox.text() == "SMITH-JOHN"; });
    step("bettor picked");

    // From here every key counts. Tab reaches the grid at its first win
    // cell; Down goes to post 5; each Enter adds the amount, $1.
    pressUntil(XK_Tab, "$WIN, post 1");
    pressUntil(XK_Down, "$WIN, post 5");
    const Node win5 = control(sheet, ATSPI_ROLE_TEXT, "$WIN, post 5");
    const Node total = control(sheet, ATSPI_ROLE_TEXT, "$TOTAL, TOTALS");
    press(XK_Return);
    waitUntil("$WIN, post 5 to hold 1", [&] { return win5.text() == "1"; });
    press(XK_Return);
    waitUntil("$WIN, post 5 to hold 2", [&] { return win5.text() == "2" && total.text() == "2"; });
    // The next Tab leaves the grid; on to "Place these Bets".
    pressUntil(XK_Tab, "Place these Bets");
    press(XK_space);
    activeBox("Place Bets", "Place these bets?");
    expectKeyboardFocus("Place Bets");
    press(XK_Return);
    waitUntil("the sheet emptied after the placing", [&] { return win5.text().empty(); });
    step("bet placed");

    std::cout << "[ presses ] a $2 win bet on post 5, from the bettor picked to the question answered: " << presses_
              << std::endl;
    EXPECT_LE(presses_, 20);
    std::vector<Bet> after = BetsBefore;
    after.push_back({2, 5, Win, 2});
    EXPECT_EQ(readFile("Bets Race1"), betLines(after));
    EXPECT_EQ(readFile("Betsbackup Race1"), betLines(after));
    endProgram();
}

TEST_F(GridKeys, TheExoticPostGridIsOneTabStopWithTheArrowsWithin)
{
    const Node menu = goToMenu(startAtSetup());
    const Node multi = openFromMenu(menu, "MultiBets", title::ExoticSheet);
    // Tab enters the grid at its first post; the arrows move within it,
    // Right and Left along a line, Down and Up between the lines.
    pressUntil(XK_Tab, "post 1, line 1");
    pressTo(XK_Right, "post 2, line 1");
    pressTo(XK_Down, "post 2, line 2");
    pressTo(XK_Right, "post 3, line 2");
    pressTo(XK_Left, "post 2, line 2");
    // Space marks the post as a click does.
    const Node post2 = control(multi, ATSPI_ROLE_TEXT, "post 2, line 2");
    press(XK_space);
    waitUntil("post 2 of line 2 marked", [&] { return post2.description() == "marked"; });

    // Once round the screen with Tab: the grid is one stop, entered again
    // at the post the arrows left.
    const auto isPost = [](const Node& n) { return n.name().rfind("post ", 0) == 0; };
    std::vector<std::string> walk;
    for (int i = 0; i < 100; ++i) {
        const long before = bus().focusChanges();
        press(XK_Tab);
        waitUntil("Tab to move the focus on", [&] { return bus().focusChanges() != before; }, 5000);
        const Node now = focus();
        walk.push_back(now.name());
        if (isPost(now)) break;
    }
    std::string stops;
    for (const std::string& s : walk) stops += " '" + s + "'";
    ASSERT_TRUE(!walk.empty() && walk.back() == "post 2, line 2") << "the Tab walk from the grid:" << stops;
    EXPECT_GT(walk.size(), 10u) << "the Tab walk from the grid:" << stops;
    // Shift+Tab leaves it backwards, and Tab comes back to the same post.
    pressTo(XK_Tab, "Bet type", Shift);
    pressTo(XK_Tab, "post 2, line 2");
    endProgram();
}

}  // namespace
}  // namespace qv::display
