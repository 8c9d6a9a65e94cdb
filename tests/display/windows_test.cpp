// The windows that open over a screen, and the boxes, as a person meets
// them: Escape closes a window, a window closes with the screen it was
// opened over or stays above the next one, it opens within its screen,
// the listing's long lines can be read with the keys, and a box leaves
// its title room in the window manager's title bar.
#include <algorithm>

#include "display/quintavel_test.h"

namespace qv::display {
namespace {

const std::string Listing = "Bettor/Bets List";
const std::string ExoticSummary = "Multi Bet Summary";

class WindowsOverScreens : public QuintavelTest {
protected:
    // A small event where SMITH-JOHN has two bets: his listing line pairs them.
    void writeEvent()
    {
        writeSettings();
        writeRoster({"SMITH-JOHN", "JONES-ANN"});
        writeHorses(1, {{"1", "ALPHA"}, {"2", "BRAVO"}, {"3", "CHARLIE"}});
        writeBets(1, {{2, 1, Win, 2}, {2, 2, Show, 5}, {3, 2, Show, 5}});
    }

    // From the menu: the bet sheet, its race summary and the listing of all
    // bets by bettor, with keys; returns the listing window, active.
    Node openListing()
    {
        pressButton("Place a Bet");
        activeWindow(title::BetSheet);
        pressButton("Summary");
        activeWindow(title::Summary);
        pressButton("DISPLAY/PRINT ALL BETS BY BETTOR");
        return activeWindow(Listing);
    }

    // Whether the program shows a window of this title: to the accessibility
    // bus, or on the X server.
    bool shown(const std::string& windowTitle)
    {
        if (findWindow(windowTitle)) return true;
        for (const TopWindow& w : x().windowsOf(app().processId()))
            if (w.title == windowTitle) return true;
        return false;
    }

    void expectClosed(const std::string& windowTitle, const std::string& after)
    {
        waitUntil([&] { return !shown(windowTitle); },
                  [&] { return "the window '" + windowTitle + "' still shows " + after; }, 5000);
    }

    // Where the window of this title stands among the program's windows,
    // counted from the lowest; -1 when it does not show.
    int stackPlace(const std::string& windowTitle)
    {
        const std::vector<TopWindow> stack = x().windowsOf(app().processId());
        for (size_t i = 0; i < stack.size(); ++i)
            if (stack[i].title == windowTitle) return static_cast<int>(i);
        return -1;
    }

    void expectAbove(const std::string& windowTitle, const std::string& screenTitle)
    {
        waitUntil(
            [&] {
                const int window = stackPlace(windowTitle);
                return window >= 0 && window > stackPlace(screenTitle) && findWindow(windowTitle);
            },
            [&] {
                std::string stack;
                for (const TopWindow& w : x().windowsOf(app().processId())) stack += " '" + w.title + "'";
                return "the window '" + windowTitle + "' does not show above the screen '" + screenTitle +
                       "'; the program's windows from the lowest:" + stack;
            },
            5000);
    }
};

// With and without a window manager: without one, nothing else closes a
// window from the keyboard.
class EscapeOnAWindow : public WindowsOverScreens, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        startSession({1024, 768, GetParam()});
        if (!IsSkipped()) x().moveTo(0, 0);
    }
};

TEST_P(EscapeOnAWindow, ClosesTheListingAsItsCloseBoxDoes)
{
    writeEvent();
    goToMenu(startAtSetup());
    openListing();
    expectKeyboardFocus(Listing);
    key(XK_Escape);
    expectClosed(Listing, "after Escape");
    // The keys go back to the summary it stood over.
    activeWindow(title::Summary);
    expectKeyboardFocus(title::Summary);
    endProgram();
}

TEST_P(EscapeOnAWindow, ClosesTheWinningBettorsAsItsCloseBoxDoes)
{
    writeEvent();
    goToMenu(startAtSetup());
    enterFinishOfRaceOne();
    pressButton("CALCULATE  PAYOFF");
    activeWindow(title::WinningBettors);
    expectKeyboardFocus(title::WinningBettors);
    key(XK_Escape);
    expectClosed(title::WinningBettors, "after Escape");
    // Closing the grid brings the payoff screen back, with the keys.
    activeWindow(title::PayWinners);
    expectKeyboardFocus(title::PayWinners);
    endProgram();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, EscapeOnAWindow, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("WithOpenbox") : std::string("WithoutAWindowManager");
});

class WindowsLeavingTheirScreen : public WindowsOverScreens, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override { startSession({1024, 768, GetParam()}); }
};

// The listing stays open above the bet sheet the summary returns to (not
// out of sight behind the full-screen sheet), and closes when the sheet
// goes on to the menu.
TEST_P(WindowsLeavingTheirScreen, TheListingStaysAboveTheBetSheetAndClosesWithIt)
{
    writeEvent();
    goToMenu(startAtSetup());
    openListing();
    // The summary's button, clicked beside the listing that has the keys.
    click(control(findWindow(title::Summary), ATSPI_ROLE_PUSH_BUTTON, "RETURN TO BETS"));
    activeWindow(title::BetSheet);
    expectAbove(Listing, title::BetSheet);
    // The keys stay with the bet sheet.
    expectKeyboardFocus(title::BetSheet);
    pressButton("Return");
    activeWindow(title::Menu);
    expectClosed(Listing, "over the menu, after the bet sheet was left");
    endProgram();
}

// The exotic summary closes with the exotic bet screen it was opened over.
TEST_P(WindowsLeavingTheirScreen, TheExoticSummaryClosesWithItsScreen)
{
    writeEvent();
    goToMenu(startAtSetup());
    pressButton("MultiBets");
    activeWindow(title::ExoticSheet);
    pressButton("BET SUMMARY");
    window(ExoticSummary);
    expectAbove(ExoticSummary, title::ExoticSheet);
    click(control(findWindow(title::ExoticSheet), ATSPI_ROLE_PUSH_BUTTON, "RETURN TO MENU"));
    activeWindow(title::Menu);
    expectClosed(ExoticSummary, "over the menu, after the exotic bet screen was left");
    endProgram();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, WindowsLeavingTheirScreen, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("WithOpenbox") : std::string("WithoutAWindowManager");
                         });

// On a display larger than the screens, the screen stands in its middle and
// the listing opens over it, not at the display's edge.
class WindowsOnALargeDisplay : public WindowsOverScreens {
protected:
    void SetUp() override { startSession({1280, 1024, true}); }
};

TEST_F(WindowsOnALargeDisplay, TheListingOpensWithinItsScreen)
{
    writeEvent();
    goToMenu(startAtSetup());
    openListing();
    const Rect summary{(1280 - 1024) / 2, (1024 - 768) / 2, 1024, 768};
    const TopWindow listing = xWindow(Listing);
    EXPECT_TRUE(summary.contains(listing.frameRect))
        << "the listing's frame " << listing.frameRect.describe() << " is not within its screen at "
        << summary.describe();
    endProgram();
}

class ListingAtTheScreensSize : public WindowsOverScreens {
protected:
    void SetUp() override { startSession({1024, 768, true}); }
};

// The listing's lines of two bets are wider than the window: Right scrolls
// them until the longest shows to its end, and Left back.
TEST_F(ListingAtTheScreensSize, RightScrollsToTheEndOfTheLongestLine)
{
    writeEvent();
    goToMenu(startAtSetup());
    const Node listing = openListing();
    const Node list = control(listing, ATSPI_ROLE_LIST, "Listing");
    tabTo("Listing");
    Node longest;
    for (const Node& item : list.children())
        if (!longest || item.name().size() > longest.name().size()) longest = item;
    if (!longest) fail("the listing shows no lines");
    const Rect start = longest.extents();
    if (start.right() <= list.extents().right())
        fail("the longest line " + start.describe() + " fits in the list " + list.extents().describe() +
             ": the case needs a line wider than the window");
    for (int presses = 0; longest.extents().right() > list.extents().right(); ++presses) {
        if (presses == 30)
            fail("Right pressed 30 times: the longest line '" + longest.name() + "' still ends at " +
                 std::to_string(longest.extents().right()) + ", past the list's right edge at " +
                 std::to_string(list.extents().right()));
        const int before = longest.extents().x;
        key(XK_Right);
        waitUntil([&] { return longest.extents().x != before; },
                  [&] { return "Right to scroll the listing sideways (the line stays at " + longest.extents().describe() + ")"; },
                  3000);
    }
    // The focus stays in the list, and Left goes back to the lines' start.
    EXPECT_TRUE(isOrIsIn(focus(), "Listing")) << focus().describe();
    for (int presses = 0; longest.extents().x < start.x; ++presses) {
        if (presses == 30) fail("Left pressed 30 times never brought the lines' start back");
        key(XK_Left);
    }
    EXPECT_EQ(longest.extents().x, start.x);
    endProgram();
}

// A box whose text is short is still wide enough for its title beside the
// window manager's buttons (the failure report of GO TO MENU names the
// file and step that failed only in its title): openbox's theme here draws titles in sans bold
// 8 pt with the window's icon, iconify, maximize and close beside them,
// each button with its gap no wider than the title bar is tall.
class BoxTitles : public WindowsOverScreens {
protected:
    void SetUp() override { startSession({1024, 768, true}); }

    void expectRoomForTitle(const std::string& boxTitle)
    {
        const TopWindow box = xWindow(boxTitle);
        const int titleBar = box.clientRect.y - box.frameRect.y;
        const int text = x().textWidth(boxTitle, "sans:bold:size=8");
        ASSERT_GT(text, 0) << "the title font could not be opened";
        const int needed = text + 4 * titleBar;
        EXPECT_GE(box.clientRect.width, needed)
            << "the box '" << boxTitle << "' is " << box.clientRect.width << " px wide; its title is " << text
            << " px in the title bar's font and the bar's four buttons take up to " << 4 * titleBar << " px";
    }
};

TEST_F(BoxTitles, AFailedGoToMenuNamesItsStepInFull)
{
    writeEvent();
    // The data folder lies in a folder that is not there: it cannot be made.
    std::string settings = settingsLine();
    const std::string folder = "\"C:\\Quintavel\\\"";
    settings.replace(settings.find(folder), folder.size(), "\"C:\\Missing\\Deeper\\\"");
    writeFile("Init", settings);
    const Node setup = startAtSetup();
    click(control(setup, ATSPI_ROLE_PUSH_BUTTON, "GO TO MENU"));
    activeBox("Bets drivedir-Setup");
    expectRoomForTitle("Bets drivedir-Setup");
    answerBox("Bets drivedir-Setup", XK_Return);
    endProgram();
}

}  // namespace
}  // namespace qv::display
