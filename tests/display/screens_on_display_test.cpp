// How the screens stand on the display: on one of the screens' own size
// each is shown full screen, whole; on a smaller one each stands in the
// scroll frame, and a click on a control the frame shows only in part
// clicks it.
#include <algorithm>
#include <optional>
#include <sstream>

#include "display/quintavel_test.h"

namespace qv::display {
namespace {

// The screen's controls that show, without the items of lists and grids.
std::vector<Node> shownControls(const Node& window)
{
    std::vector<Node> out;
    for (const Visited& v : walk(window, [](const Node& n) { return !holdsItems(n.role()); }))
        if (v.node.showing()) out.push_back(v.node);
    return out;
}

// The scroll bars of the window itself (not those of its lists and boxes)
// that show.
std::vector<Node> frameScrollBars(const Node& window)
{
    std::vector<Node> bars;
    for (const Node& n : shownControls(window))
        if (n.role() == ATSPI_ROLE_SCROLL_BAR && !n.extents().empty()) bars.push_back(n);
    return bars;
}

class ScreensAtFullSize : public QuintavelTest {
protected:
    void SetUp() override { startSession({1024, 768, true}); }

    // What is wrong with how the screen of this title stands on the
    // display; "" when it is shown full screen, whole.
    std::string problemsOf(const std::string& screenTitle)
    {
        std::ostringstream problems;
        const TopWindow w = xWindow(screenTitle);
        if (!w.hasState("_NET_WM_STATE_FULLSCREEN")) problems << "\n    not full screen: " << w.describe();
        if (w.frameRect != screen()) problems << "\n    its frame " << w.frameRect.describe() << " is not the display";
        if (w.clientRect != screen())
            problems << "\n    its client area " << w.clientRect.describe() << " is not the screen's 1024 x 768 at 0,0";
        const Node window = activeWindow(screenTitle);
        // What a person sees of the screen: the display, less the window's
        // title bar and any scroll bar of a frame.
        Rect seen = w.clientRect.intersected(screen());
        for (const Node& bar : frameScrollBars(window)) {
            const Rect b = bar.extents();
            problems << "\n    a scroll bar shows at " << b.describe();
            if (b.height > b.width)
                seen.width = std::min(seen.right(), b.x) - seen.x;
            else
                seen.height = std::min(seen.bottom(), b.y) - seen.y;
        }
        int cut = 0;
        for (const Node& c : shownControls(window)) {
            const Rect r = c.extents();
            // The screen's containers and the frame's own parts are told above.
            const AtspiRole role = c.role();
            if (r.empty() || seen.contains(r) || role == ATSPI_ROLE_FILLER || role == ATSPI_ROLE_SCROLL_BAR) continue;
            if (++cut <= 6) {
                std::string name = c.name();
                if (name.size() > 40) name = name.substr(0, 37) + "...";
                problems << "\n    " << c.roleName() << " '" << name << "' at " << r.describe() << " is not all in sight";
            }
        }
        if (cut > 6) problems << "\n    ... " << cut << " controls in all are not all in sight";
        return problems.str();
    }

    void expectFullScreen(const std::string& screenTitle)
    {
        const std::string problems = problemsOf(screenTitle);
        if (!problems.empty()) ADD_FAILURE() << "the screen '" << screenTitle << "' at 1024 x 768:" << problems;
    }
};

// Each screen the menu opens, reached and left with real clicks on the
// buttons of the menu and of the screen.
TEST_F(ScreensAtFullSize, EveryScreenOfTheMenuIsShownFullScreenAndWhole)
{
    writeSmallEvent();
    Node setup = startAtSetup();
    expectFullScreen(title::Setup);
    Node menu = goToMenu(setup);
    expectFullScreen(title::Menu);
    step("setup and menu");

    const struct {
        const char* button;
        const std::string& screenTitle;
        const char* leave;
    } screens[] = {
        {"Update Horses", title::Horses, "MAIN MENU"},
        {"Update Bettors", title::Bettors, "MAIN MENU"},
        {"Place a Bet", title::BetSheet, "Return"},
        {"MultiBets", title::ExoticSheet, "RETURN TO MENU"},
        {"Pay Winners", title::PayWinners, "MAIN MENU"},
        {"Fix Files", title::Viewer, "Return"},
    };
    for (const auto& s : screens) {
        Node screenWindow = openFromMenu(menu, s.button, s.screenTitle);
        expectFullScreen(s.screenTitle);
        click(control(screenWindow, ATSPI_ROLE_PUSH_BUTTON, s.leave));
        // The horses screen asks whether to save first.
        if (s.screenTitle == title::Horses) answerBox("Horses", XK_n, "Update Horses?");
        menu = activeWindow(title::Menu, 5000);
        step(s.screenTitle);
    }

    // Back to setup: its load asks about the printer again.
    click(control(menu, ATSPI_ROLE_PUSH_BUTTON, "Setup"));
    answerBox("Printer Attached?", XK_n);
    activeWindow(title::Setup);
    expectFullScreen(title::Setup);
    endProgram();
}

// ------------------------------------------------------------ a small display

class ScreensOnASmallDisplay : public QuintavelTest {
protected:
    void SetUp() override { startSession({800, 600, true}); }

    // The frame's scroll bars of the screen in this window: vertical and
    // horizontal; fails when the screen does not stand in a scroll frame.
    std::pair<Node, Node> frameBars(const Node& window)
    {
        Node vertical, horizontal;
        for (const Node& bar : frameScrollBars(window)) {
            const Rect r = bar.extents();
            (r.height > r.width ? vertical : horizontal) = bar;
        }
        if (!vertical || !horizontal)
            fail("the screen '" + window.name() + "' at 800 x 600 does not stand in a frame with both scroll bars");
        return {vertical, horizontal};
    }

    // Clicks a scroll bar's arrow (`forward`: down or right) and waits for
    // the bar to move.
    void clickArrow(const Node& bar, bool forward)
    {
        const Rect r = bar.extents();
        const bool vertical = r.height > r.width;
        const double before = bar.value();
        const int inset = 5;
        if (vertical)
            clickAt(r.centreX(), forward ? r.bottom() - inset : r.y + inset);
        else
            clickAt(forward ? r.right() - inset : r.x + inset, r.centreY());
        waitUntil("the frame to scroll", [&] { return bar.value() != before; }, 5000);
    }

    // Scrolls the frame, with clicks on its scroll bars' arrows, until the
    // control is all in sight across and straddles the top edge of the
    // frame's view: a strip of it shows, the rest is hidden above.
    void putAtTheTopEdge(const Node& window, const Node& control)
    {
        const auto [vertical, horizontal] = frameBars(window);
        // Across: until its right edge shows.
        for (int clicks = 0; control.extents().right() > vertical.extents().x; ++clicks) {
            if (clicks > 60) fail("the frame never scrolled " + control.describe() + " into sight across");
            clickArrow(horizontal, true);
        }
        // Up or down, until only a strip of it shows under the view's top.
        constexpr int Strip = 4;
        const int viewTop = vertical.extents().y;
        std::optional<bool> lastWay;
        for (int clicks = 0;; ++clicks) {
            const Rect r = control.extents();
            if (r.y < viewTop && r.bottom() - viewTop >= Strip) return;
            const bool up = r.bottom() - viewTop < Strip;
            if (clicks > 80 || (lastWay && *lastWay != up))
                fail("the frame's scroll bar could not leave a strip of " + control.describe() + " (now at " +
                     r.describe() + ") in sight under the view's top edge at " + std::to_string(viewTop));
            lastWay = up;
            clickArrow(vertical, !up);
        }
    }

    // A click in the middle of the strip of the control that shows under
    // the view's top edge.
    void clickTheStrip(const Node& window, const Node& control)
    {
        const int viewTop = frameBars(window).first.extents().y;
        const Rect r = control.extents();
        clickAt(r.centreX(), (viewTop + r.bottom()) / 2);
    }
};

// The viewer's "Display Backup Bet File" with only its lower part in sight
// at the frame's top edge: a click shows the backup, as a click on it
// anywhere else does.
TEST_F(ScreensOnASmallDisplay, APartlyShownViewerButtonClicks)
{
    writeSettings();
    writeRoster({"SMITH-JOHN", "JONES-ANN"});
    writeHorses(1, {{"1", "ALPHA"}, {"2", "BRAVO"}, {"3", "CHARLIE"}});
    // The backup holds a bet the live file lacks.
    const std::vector<Bet> backup = {{2, 1, Win, 2}, {3, 2, Show, 5}};
    writeBets(1, {{2, 1, Win, 2}}, &backup);

    startAtSetup();
    pressButton("GO TO MENU", true);
    activeWindow(title::Menu);
    pressButton("Fix Files");
    const Node viewer = activeWindow(title::Viewer);
    step("to the viewer");

    const Node button = control(viewer, ATSPI_ROLE_PUSH_BUTTON, "Display Backup Bet File");
    putAtTheTopEdge(viewer, button);
    const Rect before = button.extents();
    clickTheStrip(viewer, button);
    // Only the backup holds the show bet.
    waitUntil("the backup bets shown after a click on the part of 'Display Backup Bet File' in sight (it stood at " +
                  before.describe() + ")",
              [&] {
                  for (const Visited& v : walk(viewer))
                      if (v.node.role() == ATSPI_ROLE_TABLE_CELL && v.node.name().find("Show") != std::string::npos)
                          return true;
                  return false;
              },
              5000);
    step("the click");
    endProgram();
}

// A payoff race button with only its lower part in sight at the frame's
// top edge, after a finish was entered: a click changes the race.
TEST_F(ScreensOnASmallDisplay, APartlyShownPayoffRaceButtonClicks)
{
    writeSmallEvent();
    writeHorses(2, {{"1", "DELTA"}, {"2", "ECHO"}});

    startAtSetup();
    pressButton("GO TO MENU", true);
    activeWindow(title::Menu);
    const Node pay = enterFinishOfRaceOne();
    const Node banner = control(pay, ATSPI_ROLE_TEXT, "Race name");
    waitUntil("the finish entered", [&] { return control(pay, ATSPI_ROLE_TEXT, "HORSE, 3rd").text() == " 3  CHARLIE"; });
    step("race 1 and its finish");

    const Node race2 = control(pay, ATSPI_ROLE_RADIO_BUTTON, "2");
    putAtTheTopEdge(pay, race2);
    const Rect before = race2.extents();
    clickTheStrip(pay, race2);
    waitUntil("race 2 shown after a click on the part of its button in sight (it stood at " + before.describe() +
                  "; the banner says '" + banner.text() + "')",
              [&] { return banner.text() == "Kentucky Derby Race2"; }, 5000);
    EXPECT_TRUE(race2.has(ATSPI_STATE_CHECKED));
    step("the click");
    endProgram();
}

}  // namespace
}  // namespace qv::display
