// A whole small event run with the keyboard alone, key by key as a real
// keyboard sends them, from the first start to a paid winner; then the
// files hold what the event must have written.
#include <cstdlib>

#include "display/quintavel_test.h"

namespace qv::display {
namespace {

// A text with its control characters written out ("JO\t").
std::string visible(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c; break;
        }
    }
    return out;
}

class KeyboardEvent : public QuintavelTest {
protected:
    void SetUp() override { startSession({1024, 768, true}); }

    // Picks the bettor whose name starts with `start` on the bet sheet:
    // typed into ENTER BETTOR NAME, Tab to the list, Enter on its line.
    void pickBettor(const Node& sheet, const std::string& start, const std::string& name)
    {
        const Node box = tabTo("ENTER BETTOR NAME", true);
        type(start);
        const Node list = control(sheet, ATSPI_ROLE_LIST, "Bettors");
        waitUntil("the bettor list to start at " + name, [&] {
            const std::vector<Node> lines = list.children();
            return !lines.empty() && lines.front().name() == name;
        });
        // A real Tab carries the text "\t": it must leave the box, not be typed.
        const long before = bus().focusChanges();
        key(XK_Tab);
        waitUntil([&] { return bus().focusChanges() != before && isOrIsIn(focus(), "Bettors"); },
                  [&] {
                      return "Tab never left ENTER BETTOR NAME for the bettor list: the focus is on " +
                             focus().describe() + " and the box holds '" + visible(box.text()) + "'";
                  },
                  5000);
        key(XK_Return);
        waitUntil("the name box to show the bettor picked, " + name, [&] { return box.text() == name; });
    }

    // Presses Tab (Shift+Tab when `back`) until the focus is on a control
    // whose name holds `part`; each press must move the focus.
    Node tabToOneOf(const std::string& part, bool back)
    {
        for (int presses = 0; presses <= 100; ++presses) {
            const Node now = focus();
            if (now.name().find(part) != std::string::npos) return now;
            const long before = bus().focusChanges();
            key(XK_Tab, back ? Shift : NoModifier);
            waitUntil("Tab to move the focus on from " + now.describe() + " (on the way to '" + part + "')",
                      [&] { return bus().focusChanges() != before; }, 5000);
        }
        fail("Tab never reached a control named with '" + part + "'");
    }

    // Moves the focus within a grid with the arrow keys to the cell named
    // `name`, towards it row and column as the display shows them.
    void arrowTo(const Node& window, const std::string& name)
    {
        const Rect to = control(window, ATSPI_ROLE_TEXT, name).extents();
        for (int presses = 0; presses <= 60; ++presses) {
            const Node now = focus();
            if (now.name() == name) return;
            const Rect from = now.extents();
            const int dy = to.centreY() - from.centreY();
            const int dx = to.centreX() - from.centreX();
            const unsigned long arrow = std::abs(dy) > from.height / 2 ? (dy > 0 ? XK_Down : XK_Up)
                                                                       : (dx > 0 ? XK_Right : XK_Left);
            const long before = bus().focusChanges();
            key(arrow);
            waitUntil("an arrow key to move the focus on from " + now.describe() + " (on the way to '" + name + "')",
                      [&] { return bus().focusChanges() != before; }, 5000);
        }
        fail("the arrow keys never reached '" + name + "'");
    }

    // Sets the bet amount with its quick box ("$2") and puts it on each of
    // the bet cells (e.g. "$WIN, post 1") with Enter. The quick amounts and
    // the grid are one Tab stop each; the arrow keys reach the box and the
    // cells.
    void betOn(const Node& sheet, const std::string& amount, const std::vector<std::string>& cells)
    {
        const std::string quick = "Change to This Bet Amount, ";
        tabToOneOf(quick, true);
        arrowTo(sheet, quick + amount);
        key(XK_space);
        tabToOneOf(", post ", true);
        for (const std::string& cell : cells) {
            arrowTo(sheet, cell);
            const Node c = focus();
            key(XK_Return);
            waitUntil(cell + " to hold " + amount, [&] { return c.text() == amount.substr(1); });
        }
    }

    std::string textOf(const Node& window, const std::string& name)
    {
        return control(window, ATSPI_ROLE_TEXT, name).text();
    }

    std::vector<std::string> linesOf(const Node& list)
    {
        std::vector<std::string> lines;
        for (const Node& item : list.children())
            if (item.role() == ATSPI_ROLE_LIST_ITEM) lines.push_back(item.name());
        return lines;
    }
};

TEST_F(KeyboardEvent, FromTheFirstStartToAPaidWinner)
{
    const std::vector<Horse> horses = {{"1", "ALPHA"}, {"2", "BRAVO"}, {"3", "CHARLIE"}};
    const std::vector<std::string> bettors = {"SMITH-JOHN", "JONES-ANN"};

    // The first start: the drive and the printer question answered with
    // keys, then GO TO MENU.
    startAtSetup();
    pressButton("GO TO MENU", true);
    activeWindow(title::Menu);
    step("to the menu");

    // Three horses, typed into their rows, saved on the way back.
    pressButton("Update Horses");
    activeWindow(title::Horses);
    waitFocus("NUMBER, post 1");
    for (const Horse& h : horses) {
        type(h.number);
        key(XK_Tab);
        waitFocus("HORSE, post " + h.number);
        type(h.name);
        key(XK_Tab);
    }
    pressButton("MAIN MENU", true);
    answerBox("Horses", XK_Return, "Update Horses?");
    activeWindow(title::Menu);
    step("horses");

    // Two bettors.
    pressButton("Update Bettors");
    activeWindow(title::Bettors);
    waitFocus("NEW BETTOR NAME");
    for (const std::string& name : bettors) {
        type(name);
        key(XK_Return);
        answerBox("Bettors", XK_Return, name + " added");
        waitFocus("NEW BETTOR NAME");
    }
    pressButton("MAIN MENU");
    activeWindow(title::Menu);
    step("bettors");

    // A win and a show bet for each on the bet sheet.
    pressButton("Place a Bet");
    Node sheet = activeWindow(title::BetSheet);
    waitFocus("$WIN, post 1");
    pickBettor(sheet, "sm", "SMITH-JOHN");
    betOn(sheet, "$2", {"$WIN, post 1", "$SHOW, post 2"});
    pressButton("Place these Bets");
    answerBox("Place Bets", XK_Return, "Place these bets?");
    pickBettor(sheet, "jo", "JONES-ANN");
    betOn(sheet, "$5", {"$WIN, post 3", "$SHOW, post 1"});
    pressButton("Place these Bets");
    answerBox("Place Bets", XK_Return, "Place these bets?");
    step("bet sheet");

    // The race summary shows the pools; back to the sheet and the menu.
    pressButton("Summary");
    Node summary = activeWindow(title::Summary);
    EXPECT_EQ(textOf(summary, "$WIN, TOTALS"), "$7.00");
    EXPECT_EQ(textOf(summary, "$SHOW, TOTALS"), "$7.00");
    EXPECT_EQ(textOf(summary, "$TOTAL, TOTALS"), "$14.00");
    pressButton("RETURN TO BETS");
    activeWindow(title::BetSheet);
    pressButton("Return");
    activeWindow(title::Menu);
    step("summary");

    // The finish: race 1, then each finisher's line and its ENTER button.
    Node pay = enterFinishOfRaceOne();
    EXPECT_EQ(textOf(pay, "HORSE, 1st"), " 1  ALPHA");
    EXPECT_EQ(textOf(pay, "HORSE, 2nd"), " 2  BRAVO");
    EXPECT_EQ(textOf(pay, "HORSE, 3rd"), " 3  CHARLIE");

    // CALCULATE PAYOFF lists the winners and opens the winning bettors'
    // window, which the window manager's close key closes.
    pressButton("CALCULATE  PAYOFF");
    activeWindow(title::WinningBettors);
    key(XK_F4, Alt);
    activeWindow(title::PayWinners);
    const Node winners = control(pay, ATSPI_ROLE_LIST, "WINNING BETTORS");
    EXPECT_EQ(linesOf(winners), (std::vector<std::string>{"JONES-ANN           05.00", "SMITH-JOHN          09.00",
                                                          " ", "TOTAL          14.00"}));

    // PAY WINNER pays the line picked.
    tabTo("WINNING BETTORS", true);
    key(XK_space);
    pressButton("PAY WINNER");
    answerBox("Quintavel", XK_n, "Print Payoffs?");
    waitUntil("the payment shown", [&] { return textOf(pay, "PAY WINNER") == "JONES-ANN           05.00"; });
    EXPECT_EQ(textOf(pay, "PAID"), "$5.00");
    EXPECT_EQ(linesOf(winners), (std::vector<std::string>{"SMITH-JOHN          09.00", " ", "TOTAL          14.00"}));
    step("payoff");

    // What the event wrote.
    const std::string bets = betLines({{2, 1, Win, 2}, {2, 2, Show, 2}, {3, 3, Win, 5}, {3, 1, Show, 5}});
    EXPECT_EQ(readFile("Horses Race1"), horseLines(horses));
    EXPECT_EQ(readFile("Horsesbackup Race1"), horseLines(horses));
    EXPECT_EQ(readFile("Bettors"), rosterLines(bettors));
    EXPECT_EQ(readFile("Bettorsbackup"), rosterLines(bettors));
    EXPECT_EQ(readFile("Bets Race1"), bets);
    EXPECT_EQ(readFile("Betsbackup Race1"), bets);
    EXPECT_EQ(readFile("Init"), settingsLine());
    endProgram();
}

}  // namespace
}  // namespace qv::display
