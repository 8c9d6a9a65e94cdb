// Keys and assistive presses that must land where the cashier thinks they
// do: the arrow keys of a race group select the race they move to, the file
// viewer's titles stay in sight, a locked cell refuses an assistive edit and
// a control behind an open box refuses an assistive press.
#include <algorithm>
#include <chrono>
#include <thread>

#include "display/quintavel_test.h"
#include "event_files.h"

namespace qv::display {
namespace {

class KeysAndPresses : public QuintavelTest {
protected:
    void SetUp() override { startSession({1024, 768, true}); }

    Node toMenu()
    {
        startAtSetup();
        pressButton("GO TO MENU", true);
        return activeWindow(title::Menu);
    }

    // The horses screen of an event whose race 1 has two horses.
    Node horsesOfTwo()
    {
        writeSettings();
        writeRoster({"SMITH-JOHN"});
        writeHorses(1, {{"1", "ALPHA"}, {"2", "BRAVO"}});
        toMenu();
        pressButton("Update Horses");
        return activeWindow(title::Horses);
    }
};

// The horses screen opens with no race button checked (the banner tells
// race 1). Right in the race group selects race 2 as a click on it does: the
// field typed then is saved as race 2's, and race 1's file keeps its own.
TEST_F(KeysAndPresses, AnArrowInTheHorsesRaceGroupSelectsTheRaceTheFieldIsSavedTo)
{
    const std::vector<Horse> raceOne = {{"1", "ALPHA"}, {"2", "BRAVO"}, {"3", "CHARLIE"}};
    writeSettings();
    writeRoster({"SMITH-JOHN"});
    writeHorses(1, raceOne);

    toMenu();
    pressButton("Update Horses");
    const Node horses = activeWindow(title::Horses);
    waitFocus("NUMBER, post 1");
    const Node banner = control(horses, ATSPI_ROLE_TEXT, "Banner");
    ASSERT_EQ(banner.text(), "Kentucky Derby Race1");

    const Node race1 = tabTo("1", true);
    ASSERT_EQ(race1.role(), ATSPI_ROLE_RADIO_BUTTON);
    key(XK_Right);
    const Node race2 = waitFocus("2");
    waitUntil([&] { return banner.text() == "Kentucky Derby Race2"; },
              [&] {
                  return "Right from race 1 moved the focus to race 2 (checked: " +
                         std::string(race2.has(ATSPI_STATE_CHECKED) ? "yes" : "no") + ") but the banner says '" +
                         banner.text() + "'";
              },
              5000);
    EXPECT_TRUE(race2.has(ATSPI_STATE_CHECKED));
    step("race 2 by the arrow");

    tabTo("NUMBER, post 1");
    type("7");
    key(XK_Tab);
    waitFocus("HORSE, post 1");
    type("DELTA");
    pressButton("UPDATE HORSES");
    answerBox("Horses", XK_Return, "Update Horses?");
    waitUntil("race 2's horses file", [&] { return readFile("Horses Race2") == horseLines({{"7", "DELTA"}}); });
    EXPECT_EQ(readFile("Horsesbackup Race2"), horseLines({{"7", "DELTA"}}));
    EXPECT_EQ(readFile("Horses Race1"), horseLines(raceOne));
    EXPECT_EQ(readFile("Horsesbackup Race1"), horseLines(raceOne));
    endProgram();
}

// The payoff screen and the file viewer open with no race checked too: the
// arrows select the race they move to, on and back.
TEST_F(KeysAndPresses, ArrowsSelectTheRaceOnThePayoffScreenAndInTheViewer)
{
    writeSmallEvent();
    writeHorses(2, {{"1", "DELTA"}, {"2", "ECHO"}});

    toMenu();
    pressButton("Pay Winners");
    const Node pay = activeWindow(title::PayWinners);
    const Node banner = control(pay, ATSPI_ROLE_TEXT, "Race name");
    tabTo("1");
    struct Move {
        unsigned long key;
        const char* race;
    };
    for (const Move m : {Move{XK_Right, "2"}, Move{XK_Left, "1"}}) {
        key(m.key);
        const Node to = waitFocus(m.race);
        waitUntil([&] { return banner.text() == std::string("Kentucky Derby Race") + m.race && to.has(ATSPI_STATE_CHECKED); },
                  [&] {
                      return std::string("the arrow moved the focus to race ") + m.race + " but the banner says '" +
                             banner.text() + "'";
                  },
                  5000);
    }
    const Node horsesList = control(pay, ATSPI_ROLE_LIST, "Select a Horse");
    waitUntil("race 1's horses listed", [&] { return !horsesList.children().empty(); });
    pressButton("MAIN MENU");
    activeWindow(title::Menu);
    step("payoff screen");

    pressButton("Fix Files");
    const Node viewer = activeWindow(title::Viewer);
    tabTo("Race 1");
    for (const Move m : {Move{XK_Down, "Race 2"}, Move{XK_Right, "Race 8"}, Move{XK_Up, "Race 7"}}) {
        key(m.key);
        const Node to = waitFocus(m.race);
        waitUntil(std::string("the arrow to select ") + m.race, [&] { return to.has(ATSPI_STATE_CHECKED); }, 5000);
    }
    step("viewer");
    endProgram();
}

// A display of a race at the default capacity fills the grid with twenty
// thousand bets and leaves the current cell on the totals row, the rows
// scrolled to it: the title row still stands at the top of the grid, where
// the display shows its titles and an assistive technology finds them.
TEST_F(KeysAndPresses, TheViewersTitleRowStaysAtTheTopOfAFullRace)
{
    const bench::EventShape shape = bench::eventShape(bench::EventSize::Default);
    bench::writeEventFiles(QString::fromStdString(session().drivesFolder()), bench::EventSize::Default);
    step("the event written");

    toMenu();
    pressButton("Fix Files");
    const Node viewer = activeWindow(title::Viewer);
    const Node grid = control(viewer, ATSPI_ROLE_TABLE, "Current list");
    pressButton("Display Bet File");
    waitUntil("the race's bets listed", [&] { return grid.childCountNow() >= shape.betsPerRace; }, 60000);
    step("the display");

    // The grid's children: a corner, the column headers, then each row
    // with its row header first; the title row is the first row of cells.
    const std::vector<std::string> titles = {"Rec Nbr",    "Btr Nbr",  "Bettor",    "Horse Nbr",
                                             "Horse Name", "Position", "Amount Bet"};
    const int columns = static_cast<int>(titles.size()) + 1;
    const int count = grid.childCountNow();
    ASSERT_EQ(count % columns, 0) << count;
    const int lastRow = count / columns - 1;
    const Rect gridBox = grid.extents();
    const Node lastCell = grid.childNow(lastRow * columns + 1);
    waitUntil([&] { return lastCell.has(ATSPI_STATE_FOCUSED) || gridBox.contains(lastCell.extents()); },
              [&] { return "the totals row is not in sight: " + lastCell.extents().describe(); }, 5000);
    const Rect lastBox = lastCell.extents();
    for (int c = 0; c < static_cast<int>(titles.size()); ++c) {
        SCOPED_TRACE(titles[static_cast<size_t>(c)]);
        const Node title = grid.childNow(columns + 1 + c);
        ASSERT_EQ(title.role(), ATSPI_ROLE_TABLE_CELL);
        EXPECT_EQ(title.name(), titles[static_cast<size_t>(c)]);
        const Rect box = title.extents();
        EXPECT_TRUE(gridBox.contains(box)) << "the title stands at " << box.describe() << ", off the grid at "
                                           << gridBox.describe() << " (the totals row at " << lastBox.describe()
                                           << ")";
        EXPECT_LT(box.y, gridBox.y + 30) << "the title is not at the top of the grid";
        EXPECT_TRUE(title.showing());
        if (gridBox.contains(box) && !box.empty())
            EXPECT_FALSE(x().capture(box).singleColour()) << "nothing is written in the title's cell";
    }
    endProgram();
}

// Through AT-SPI, as a screen reader or a test robot edits: a locked cell
// (the horses screen's POST column) refuses to have its text set, with a
// failure rather than a "done", and keeps its text; a cell open to typing
// takes it.
TEST_F(KeysAndPresses, ALockedCellRefusesAnAssistiveEditAndAnOpenOneTakesIt)
{
    const Node horses = horsesOfTwo();
    const Node post = control(horses, ATSPI_ROLE_TEXT, "POST, post 1");
    const Node number = control(horses, ATSPI_ROLE_TEXT, "NUMBER, post 3");
    const std::string postBefore = post.text();

    std::string why;
    EXPECT_FALSE(post.setText("9", &why)) << "a locked cell answered its edit done";
    EXPECT_FALSE(post.isEditableText());
    EXPECT_TRUE(post.has(ATSPI_STATE_READ_ONLY) || !post.has(ATSPI_STATE_EDITABLE));
    // The edit did not reach the cell, also a moment later.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(post.text(), postBefore);

    ASSERT_TRUE(number.setText("3", &why)) << why;
    waitUntil("the open cell to take the edit", [&] { return number.text() == "3"; }, 5000);
    EXPECT_EQ(post.text(), postBefore);
    endProgram();
}

// A press through AT-SPI on a screen's button while the screen's own box
// waits for its answer does nothing, as a click there does nothing: no second
// box opens inside the first and the screen stays as it is.
TEST_F(KeysAndPresses, AnAssistivePressBehindAnOpenBoxDoesNothing)
{
    const Node horses = horsesOfTwo();
    const Node mainMenu = control(horses, ATSPI_ROLE_PUSH_BUTTON, "MAIN MENU");
    const Node update = control(horses, ATSPI_ROLE_PUSH_BUTTON, "UPDATE HORSES");
    pressButton("UPDATE HORSES");
    activeBox("Horses", "Update Horses?");
    step("the box open");

    const auto boxes = [&] {
        const std::vector<std::string> names = windowNames();
        return std::count(names.begin(), names.end(), std::string("Horses"));
    };
    for (const Node& button : {mainMenu, update}) {
        SCOPED_TRACE(button.name());
        button.act("Press");
        // The press would click a moment later, as a press on screen does.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (std::chrono::steady_clock::now() < until) {
            ASSERT_EQ(boxes(), 1) << "a second box opened inside the first";
            ASSERT_FALSE(findWindow(title::Menu)) << "the menu opened behind the box";
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    answerBox("Horses", XK_n, "Update Horses?");
    activeWindow(title::Horses);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(boxes(), 0);
    EXPECT_FALSE(findWindow(title::Menu));
    endProgram();
}

// A line of a list toggled through the accessibility bus while a box is
// open is not selected: the roster's DELETE A BETTOR asks about the line
// picked, and the line picked stays the one asked about.
TEST_F(KeysAndPresses, AnAssistiveToggleOfAListLineBehindAnOpenBoxDoesNothing)
{
    writeSettings();
    writeRoster({"SMITH-JOHN", "JONES-ANN"});
    writeHorses(1, {{"1", "ALPHA"}});

    toMenu();
    pressButton("Update Bettors");
    const Node roster = activeWindow(title::Bettors);
    const Node list = control(roster, ATSPI_ROLE_LIST, "BETTOR LIST");
    const auto line = [&](const std::string& name) {
        for (const Node& item : list.children())
            if (item.name() == name) return item;
        fail("the bettor list has no line " + name);
    };
    // The last line, SMITH-JOHN, picked with the keys.
    tabTo("BETTOR LIST");
    key(XK_End);
    waitUntil("SMITH-JOHN to be picked", [&] { return line("SMITH-JOHN").has(ATSPI_STATE_SELECTED); });
    pressButton("DELETE A BETTOR");
    activeBox("Bettors", "Delete SMITH-JOHN");

    ASSERT_TRUE(line("JONES-ANN").act("Toggle")) << "no Toggle action on a line of the bettor list";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(line("JONES-ANN").has(ATSPI_STATE_SELECTED)) << "a line was picked behind the box";
    EXPECT_TRUE(line("SMITH-JOHN").has(ATSPI_STATE_SELECTED));
    answerBox("Bettors", XK_Escape, "Delete SMITH-JOHN");
    activeWindow(title::Bettors);
    endProgram();
}

}  // namespace
}  // namespace qv::display
