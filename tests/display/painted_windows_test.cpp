// Every window the program opens is painted: where a control shows text,
// the display does not show a single colour.
#include <sstream>

#include "display/quintavel_test.h"

namespace qv::display {
namespace {

class PaintedWindows : public QuintavelTest {
protected:
    // The controls of the window that show a text, all within its client
    // area on the display, whose pixels are nevertheless all one colour.
    std::vector<std::string> blankControls(const Node& window)
    {
        Rect client;
        for (const TopWindow& w : x().windowsOf(window.processId()))
            if (w.title == window.name()) client = w.clientRect.intersected(screen());
        std::vector<std::string> blank;
        int withText = 0;
        for (const Visited& v : walk(window)) {
            const Node& c = v.node;
            const AtspiRole role = c.role();
            std::string shown;
            if (role == ATSPI_ROLE_LABEL || role == ATSPI_ROLE_PUSH_BUTTON) shown = c.name();
            if (role == ATSPI_ROLE_TEXT) shown = c.text();
            if (shown.find_first_not_of(' ') == std::string::npos || !c.showing()) continue;
            const Rect r = c.extents();
            if (r.empty() || !client.contains(r)) continue;
            ++withText;
            if (x().capture(r).singleColour()) blank.push_back(c.describe() + " at " + r.describe());
        }
        if (withText == 0) blank.push_back("(no control with text lies in the window's area " + client.describe() + ")");
        return blank;
    }

    // Waits until the window of this title is painted; fails naming the
    // controls that stayed blank.
    void expectPainted(const std::string& windowTitle)
    {
        const Node w = window(windowTitle);
        for (const TopWindow& top : x().windowsOf(w.processId())) {
            if (top.title == windowTitle) {
                EXPECT_TRUE(top.defaultColormap)
                    << "the window '" << windowTitle << "' has a colormap of its own: a screenshot shows it black";
            }
        }
        std::vector<std::string> blank;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            blank = blankControls(w);
            if (blank.empty()) return;
            bus().pump();
        } while (std::chrono::steady_clock::now() < until);
        std::ostringstream list;
        for (size_t i = 0; i < blank.size() && i < 8; ++i) list << "\n    " << blank[i];
        if (blank.size() > 8) list << "\n    ... " << blank.size() << " in all";
        ADD_FAILURE() << "the window '" << windowTitle << "' is not painted: a single colour where its controls show "
                      << "text:" << list.str() << "\n  screenshot: " << screenshot(windowTitle);
    }

    // A prepared race 1 whose payoff lists AnyBettor among the winners.
    void writeEventWithAnyBettor()
    {
        writeSettings();
        writeRoster({"SMITH-JOHN", "JONES-ANN"});
        writeHorses(1, {{"1", "ALPHA"}, {"2", "BRAVO"}, {"3", "CHARLIE"}});
        writeBets(1, {{2, 1, Win, 2}, {3, 2, Show, 5}, {1, 1, Win, 3}});
    }

    // From the menu to the payoff of race 1 with the finish 1, 2, 3:
    // CALCULATE PAYOFF opens the winning bettors' window.
    Node calculateRaceOne()
    {
        const Node pay = enterFinishOfRaceOne();
        pressButton("CALCULATE  PAYOFF");
        window(title::WinningBettors);
        return pay;
    }
};

class WinningBettorsWindow : public PaintedWindows, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override { startSession({1024, 768, GetParam()}); }
};

// The window CALCULATE PAYOFF opens, with and without a window manager.
TEST_P(WinningBettorsWindow, IsPainted)
{
    writeEventWithAnyBettor();
    // Without a window manager the keys need a window that has the focus:
    // the screens are reached by clicks there.
    if (GetParam()) {
        startAtSetup();
        pressButton("GO TO MENU", true);
        activeWindow(title::Menu);
        calculateRaceOne();
    } else {
        startProgram();
        click(control(window("Init Drive"), ATSPI_ROLE_PUSH_BUTTON, "OK"));
        click(control(window("Printer Attached?"), ATSPI_ROLE_PUSH_BUTTON, "No"));
        click(control(window(title::Setup), ATSPI_ROLE_PUSH_BUTTON, "GO TO MENU"));
        click(control(window(title::Menu), ATSPI_ROLE_PUSH_BUTTON, "Pay Winners"));
        const Node pay = window(title::PayWinners);
        click(control(pay, ATSPI_ROLE_RADIO_BUTTON, "1"));
        const Node horsesList = control(pay, ATSPI_ROLE_LIST, "Select a Horse");
        for (const char* button : {"ENTER WINNER", "ENTER PLACE", "ENTER SHOW"}) {
            waitUntil("the horses in the list", [&] { return horsesList.children().size() >= 3; });
            const std::vector<Node> lines = horsesList.children();
            click(lines[std::string(button) == "ENTER WINNER" ? 0 : std::string(button) == "ENTER PLACE" ? 1 : 2]);
            click(control(pay, ATSPI_ROLE_PUSH_BUTTON, button));
        }
        click(control(pay, ATSPI_ROLE_PUSH_BUTTON, "CALCULATE  PAYOFF"));
    }
    step("to the payoff");
    expectPainted(title::WinningBettors);
    endProgram();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, WinningBettorsWindow, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("WithOpenbox") : std::string("WithoutAWindowManager");
                         });

class EveryWindow : public PaintedWindows {
protected:
    void SetUp() override { startSession({1024, 768, true}); }
};

// The screens, the smaller windows and the boxes, each as it opens.
TEST_F(EveryWindow, IsPainted)
{
    writeEventWithAnyBettor();
    startProgram();
    window("Init Drive");
    expectPainted("Init Drive");
    answerBox("Init Drive", XK_Return);
    window("Printer Attached?");
    expectPainted("Printer Attached?");
    answerBox("Printer Attached?", XK_n);
    activeWindow(title::Setup);
    expectPainted(title::Setup);
    pressButton("GO TO MENU", true);
    activeWindow(title::Menu);
    expectPainted(title::Menu);
    step("setup and menu");

    const struct {
        const char* button;
        const std::string& screenTitle;
    } screens[] = {
        {"Update Horses", title::Horses}, {"Update Bettors", title::Bettors}, {"MultiBets", title::ExoticSheet},
        {"Fix Files", title::Viewer},     {"Place a Bet", title::BetSheet},
    };
    for (const auto& s : screens) {
        pressButton(s.button);
        activeWindow(s.screenTitle);
        expectPainted(s.screenTitle);
        if (s.screenTitle == title::BetSheet) break;
        // Back to the menu by each screen's own way, with keys.
        if (s.screenTitle == title::Horses) {
            pressButton("MAIN MENU", true);
            answerBox("Horses", XK_n, "Update Horses?");
        } else if (s.screenTitle == title::ExoticSheet) {
            pressButton("RETURN TO MENU");
        } else if (s.screenTitle == title::Viewer) {
            pressButton("Return");
        } else {
            pressButton("MAIN MENU");
        }
        activeWindow(title::Menu);
    }
    step("screens");

    // From the bet sheet: the race summary and the bettor listing window.
    pressButton("Summary");
    const Node summary = activeWindow(title::Summary);
    expectPainted(title::Summary);
    pressButton("DISPLAY/PRINT ALL BETS BY BETTOR");
    activeWindow("Bettor/Bets List");
    expectPainted("Bettor/Bets List");
    key(XK_F4, Alt);
    activeWindow(title::Summary);
    pressButton("RETURN TO BETS");
    activeWindow(title::BetSheet);
    pressButton("Return");
    activeWindow(title::Menu);
    step("summary and listing");

    // The payoff screen, the winning bettors and AnyBettor's slip calculator.
    const Node pay = calculateRaceOne();
    expectPainted(title::WinningBettors);
    key(XK_F4, Alt);
    activeWindow(title::PayWinners);
    expectPainted(title::PayWinners);
    tabTo("WINNING BETTORS", true);
    key(XK_space);
    for (int down = 0; focus().name().rfind("AnyBettor", 0) != 0; ++down) {
        if (down == 4) fail("no line of AnyBettor among the winning bettors");
        const long before = bus().focusChanges();
        key(XK_Down);
        waitUntil("Down to move to the next line", [&] { return bus().focusChanges() != before; });
    }
    pressButton("PAY WINNER");
    answerBox("Quintavel", XK_n, "Print Payoffs?");
    window("AnyBettor Payoffs");
    expectPainted("AnyBettor Payoffs");
    step("payoff windows");
    endProgram();
}

}  // namespace
}  // namespace qv::display
