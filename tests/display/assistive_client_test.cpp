// The program as an assistive client meets it: a text set through the
// accessibility bus is taken as if typed, and the whole tree can be read
// at any moment, also while a box of a screen's load is open.
#include <algorithm>
#include <iostream>
#include <sstream>

#include "display/quintavel_test.h"

namespace qv::display {
namespace {

class AssistiveClient : public QuintavelTest {
protected:
    void SetUp() override { startSession({1024, 768, true}); }

    // Sets the text box's contents through its EditableText interface, as
    // voice typing or a test robot does.
    void setThrough(const Node& box, const std::string& text)
    {
        std::string why;
        if (!box.setText(text, &why)) fail("an assistive client cannot set the text of " + box.describe() + ": " + why);
        waitUntil(box.describe() + " to hold '" + text + "'", [&] { return box.text() == text; }, 5000);
    }

    std::vector<std::string> linesOf(const Node& list)
    {
        std::vector<std::string> lines;
        for (const Node& item : list.children())
            if (item.role() == ATSPI_ROLE_LIST_ITEM) lines.push_back(item.name());
        return lines;
    }
};

// A bettor's name set into the roster screen's box and added with Enter;
// a start of a name set into the bet sheet's ENTER BETTOR NAME finds the
// bettor as typing does.
TEST_F(AssistiveClient, SetsATextBoxAndTheProgramTakesItAsTyped)
{
    writeSmallEvent();
    startAtSetup();
    pressButton("GO TO MENU", true);
    activeWindow(title::Menu);
    pressButton("Update Bettors");
    const Node roster = activeWindow(title::Bettors);
    const Node name = waitFocus("NEW BETTOR NAME");
    EXPECT_TRUE(name.isEditableText()) << name.describe() << " offers no EditableText interface";
    setThrough(name, "BAKER-TOM");
    key(XK_Return);
    answerBox("Bettors", XK_Return, "BAKER-TOM added");
    const Node list = control(roster, ATSPI_ROLE_LIST, "BETTOR LIST");
    const std::vector<std::string> lines = linesOf(list);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "BAKER-TOM"), lines.end()) << "the bettor list does not show BAKER-TOM";
    pressButton("MAIN MENU");
    activeWindow(title::Menu);
    EXPECT_EQ(readFile("Bettors"), rosterLines({"SMITH-JOHN", "JONES-ANN", "BAKER-TOM"}));
    step("roster");

    pressButton("Place a Bet");
    const Node sheet = activeWindow(title::BetSheet);
    const Node finder = tabTo("ENTER BETTOR NAME", true);
    setThrough(finder, "JO");
    const Node bettors = control(sheet, ATSPI_ROLE_LIST, "Bettors");
    waitUntil("the bettor list to start at JONES-ANN", [&] {
        const std::vector<std::string> shown = linesOf(bettors);
        return !shown.empty() && shown.front() == "JONES-ANN";
    }, 5000);
    step("bet sheet");
    endProgram();
}

// A screen change tells an assistive client of the windows that come and go
// and of the controls it can reach, not of each control of the screen left
// (hidden with its window) or of the screen being loaded (not on the display
// yet). The setup screen's load asks its printer question before the setup
// screen shows: every event that came by the time the box is up is about a
// window, a control on the display or the button pressed (told of its press
// while it was on the display).
TEST_F(AssistiveClient, IsToldOfNoControlOffTheDisplay)
{
    writeSmallEvent();
    goToMenu(startAtSetup());
    bus().keepEventSources(true);
    bus().pump();
    bus().takeEventSources();
    pressButton("Setup");
    activeBox("Printer Attached?");
    bus().pump();
    std::vector<std::string> offDisplay;
    for (const Node& source : bus().takeEventSources()) {
        const bool window = source.parent().role() == ATSPI_ROLE_APPLICATION;
        const bool pressed = source.role() == ATSPI_ROLE_PUSH_BUTTON && source.name() == "Setup";
        if (!window && !pressed && !source.showing()) offDisplay.push_back(source.describe());
    }
    bus().keepEventSources(false);
    EXPECT_TRUE(offDisplay.empty()) << offDisplay.size() << " events about controls off the display, the first "
                                    << offDisplay.front();
    answerBox("Printer Attached?", XK_n);
    activeWindow(title::Setup);
    endProgram();
}

// ------------------------------------------------------------ the tree under the load's boxes

struct TreeCase {
    int width;
    int height;
};

void PrintTo(const TreeCase& c, std::ostream* os)
{
    *os << c.width << " x " << c.height;
}

class TreeUnderBoxes : public QuintavelTest, public testing::WithParamInterface<TreeCase> {
protected:
    void SetUp() override { startSession({GetParam().width, GetParam().height, true}); }

    // Reads every object of the program: its name, role, states, extents
    // and text, as a screen reader does when it looks around.
    int readWholeTree()
    {
        app().cacheItems();
        int objects = 0;
        for (const Visited& v : walk(app())) {
            v.node.name();
            v.node.role();
            v.node.showing();
            v.node.extents();
            v.node.text();
            ++objects;
        }
        ++walks_;
        return objects;
    }

    // Waits for the box of this title, reads the whole tree `times` times
    // while it is open, then answers it with the key.
    void readWhileOpen(const std::string& boxTitle, unsigned long keysym, int times = 3)
    {
        waitFor<Node>("the box '" + boxTitle + "'", [&]() -> std::optional<Node> {
            Node w = findWindow(boxTitle);
            return w && (w.role() == ATSPI_ROLE_ALERT || w.role() == ATSPI_ROLE_DIALOG) && w.has(ATSPI_STATE_ACTIVE)
                       ? std::optional<Node>(w)
                       : std::nullopt;
        });
        for (int i = 0; i < times; ++i) {
            readWholeTree();
            if (!programRunning()) break;
        }
        answerBox(boxTitle, keysym);
    }

    // The boxes a return to the setup screen asks: the display size on a
    // small display, then the printer.
    void readThroughSetupLoad()
    {
        if (GetParam().width < 1024) readWhileOpen("Quintavel", XK_Return);
        readWhileOpen("Printer Attached?", XK_n);
        activeWindow(title::Setup);
    }

    int walks_ = 0;
};

// The setup screen's printer question on every return to setup, from the
// menu and from the import screen's "Return to Setup", then the roster
// screen's load failure (7 bettors where 5 fit), all over again: an
// assistive client reads the whole tree while each box is open, and the
// program lives on.
TEST_P(TreeUnderBoxes, AreReadOverAndOverWithoutACrash)
{
    writeSmallEvent();
    startProgram();
    if (GetParam().width < 1024) readWhileOpen("Quintavel", XK_Return);
    readWhileOpen("Init Drive", XK_Return);
    readWhileOpen("Printer Attached?", XK_n);
    activeWindow(title::Setup);
    // Another client reads on all the while, through every change of screen.
    startTreeReader();
    step("start");

    constexpr int Rounds = 3;
    for (int round = 0; round < Rounds; ++round) {
        pressButton("GO TO MENU", true);
        activeWindow(title::Menu);
        pressButton("Setup");
        readThroughSetupLoad();
        for (int visit = 0; visit < 2; ++visit) {
            pressButton("Import external files");
            activeWindow(title::Import);
            pressButton("Return to Setup");
            readThroughSetupLoad();
        }
    }
    step("setup and import");
    const long readsBefore = treeReads();
    endProgram();

    // A roster of 7 where the settings let 5 in.
    writeSettings(5);
    writeRoster({"ADAMS", "BAKER", "CLARK", "DAVIS", "EVANS", "FOSTER"});
    startProgram();
    if (GetParam().width < 1024) readWhileOpen("Quintavel", XK_Return);
    readWhileOpen("Init Drive", XK_Return);
    readWhileOpen("Printer Attached?", XK_n);
    activeWindow(title::Setup);
    startTreeReader();
    pressButton("GO TO MENU", true);
    activeWindow(title::Menu);
    for (int round = 0; round < 2 * Rounds; ++round) {
        pressButton("Update Bettors");
        readWhileOpen("Bettors input", XK_Return);
        readWhileOpen("Bettors", XK_Return);
        activeWindow(title::Bettors);
        pressButton("MAIN MENU");
        activeWindow(title::Menu);
    }
    step("roster");
    std::cout << "[ walks ] the whole tree was read " << walks_ << " times while boxes were open, and "
              << readsBefore + treeReads() << " times by the client reading on all the while\n";
    endProgram();
}

// A client counted the children of the frame a screen stands in on a small
// display (its view and its two scroll bars); the screen is left, the
// frame hides with its scroll bars, and while the next screen's load asks
// its box the client asks for the children it counted: it gets each child
// or none, and the program lives on.
class FrameChildren : public QuintavelTest {
protected:
    void SetUp() override { startSession({800, 600, true}); }
};

TEST_F(FrameChildren, ThoseCountedBeforeAScreenChangeAreAskedForAfterIt)
{
    writeSmallEvent();
    startAtSetup();
    for (int visit = 0; visit < 3; ++visit) {
        pressButton("Import external files");
        const Node import = activeWindow(title::Import);
        const Node area = import.childNow(0);
        const int counted = area.childCountNow();
        ASSERT_GE(counted, 3) << area.describe() << ": the view and the two scroll bars of the frame";
        pressButton("Return to Setup");
        waitFor<Node>("the display size box of the setup screen's load", [&]() -> std::optional<Node> {
            Node w = findWindow("Quintavel");
            return w && w.role() == ATSPI_ROLE_ALERT ? std::optional<Node>(w) : std::nullopt;
        });
        for (int i = 0; i < counted + 2; ++i) {
            area.childNow(i);
            ASSERT_TRUE(programRunning()) << "the program ended when the frame's child " << i << " was asked for";
        }
        answerBox("Quintavel", XK_Return);
        answerBox("Printer Attached?", XK_n);
        activeWindow(title::Setup);
    }
    endProgram();
}

INSTANTIATE_TEST_SUITE_P(Displays, TreeUnderBoxes, testing::Values(TreeCase{800, 600}, TreeCase{1024, 768}),
                         [](const testing::TestParamInfo<TreeCase>& info) {
                             return "At" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace qv::display
