/*
 * Holds the steps that display tests repeat: starting the program, answering its boxes, reaching
 * screens by keys or clicks, and writing an event's data files. The box helpers build on one
 * another. activeBox waits for the box and checks its label. answerBox adds a check of keyboard
 * focus, a key press and a wait for the box to close. Each file writer writes the file and its
 * backup, with the same bytes unless a backup is given. Every line it writes ends in CRLF.
 */
#include "display/quintavel_test.h"

#include <algorithm>

namespace qv::display {

namespace {

const std::string Crlf = "\r\n";

}  // namespace

Node QuintavelTest::startAtSetup()
{
    startProgram();
    // Below 1024 pixels across the program says so first.
    if (screen().width < 1024)
        answerBox("Quintavel", XK_Return, "Display size must be set to 1024 x 768");
    // Enter takes the drive the box offers, and n answers the printer question with No.
    answerBox("Init Drive", XK_Return);
    answerBox("Printer Attached?", XK_n);
    Node setup = activeWindow(title::Setup);
    step("start at setup");
    return setup;
}

Node QuintavelTest::goToMenu(const Node& setup)
{
    click(control(setup, ATSPI_ROLE_PUSH_BUTTON, "GO TO MENU"));
    return activeWindow(title::Menu);
}

std::vector<std::string> QuintavelTest::labelsOf(const Node& window)
{
    std::vector<std::string> texts;
    for (const Visited& v : walk(window))
        if (v.node.role() == ATSPI_ROLE_LABEL) texts.push_back(v.node.name());
    return texts;
}

Node QuintavelTest::activeBox(const std::string& boxTitle, const std::string& text)
{
    // A box counts only when it is an alert or dialog with this exact name that is both showing
    // and active. A hidden or inactive box of the same title does not count.
    const Node box = waitFor<Node>("the box '" + boxTitle + "' to be active", [&]() -> std::optional<Node> {
        for (const Node& w : app().children()) {
            const AtspiRole role = w.role();
            if ((role == ATSPI_ROLE_ALERT || role == ATSPI_ROLE_DIALOG) && w.name() == boxTitle && w.showing() &&
                w.has(ATSPI_STATE_ACTIVE))
                return w;
        }
        return std::nullopt;
    });
    // An empty text skips the check of what the box says.
    if (!text.empty()) {
        const std::vector<std::string> labels = labelsOf(box);
        bool found = false;
        // A label must equal the text whole; a label that only contains it does not match.
        for (const std::string& l : labels) found = found || l == text;
        if (!found) {
            std::string all;
            for (const std::string& l : labels) all += " '" + l + "'";
            fail("the box '" + boxTitle + "' does not say '" + text + "'; it says" + all);
        }
    }
    return box;
}

void QuintavelTest::answerBox(const std::string& boxTitle, unsigned long keysym, const std::string& text)
{
    const Node box = activeBox(boxTitle, text);
    // A person answers a box once it has the keys: Qt may tell the box is
    // active a moment before the X server moves the keyboard to it.
    expectKeyboardFocus(boxTitle);
    key(keysym);
    // Without this wait, the next step could still find the box up and act on it.
    waitUntil("the box '" + boxTitle + "' to close", [&] { return !box.showing(); });
}

void QuintavelTest::expectKeyboardFocus(const std::string& windowTitle)
{
    std::string holder;
    // holder receives the title of whichever window held the focus, for the failure message.
    waitUntil([&] { return x().focusedWindowOf(app().processId(), &holder).title == windowTitle; },
              [&] { return "the window '" + windowTitle + "' never held the keyboard focus: " + holder + " held it"; },
              5000);
}

void QuintavelTest::pressButton(const std::string& caption, bool back)
{
    tabTo(caption, back);
    key(XK_space);
}

Node QuintavelTest::enterFinishOfRaceOne()
{
    pressButton("Pay Winners");
    const Node pay = activeWindow(title::PayWinners);
    pressButton("1");
    const Node horsesList = control(pay, ATSPI_ROLE_LIST, "Select a Horse");
    // Until the list is filled, Space and Down would have no line to pick.
    waitUntil("the horses of race 1 in the list", [&] { return !horsesList.children().empty(); });
    const char* finishButtons[] = {"ENTER WINNER", "ENTER PLACE", "ENTER SHOW"};
    for (int place = 0; place < 3; ++place) {
        // Tab is pressed forward the first time and with Shift the later times, from the ENTER
        // button just pressed.
        tabTo("Select a Horse", place > 0);
        // With the horses ALPHA, BRAVO and CHARLIE, the first pass picks ALPHA as winner. Each
        // Down then moves one line, so BRAVO is entered for place and CHARLIE for show.
        key(place == 0 ? XK_space : XK_Down);
        pressButton(finishButtons[place]);
    }
    return pay;
}

Node QuintavelTest::openFromMenu(const Node& menu, const std::string& button, const std::string& screenTitle)
{
    click(control(menu, ATSPI_ROLE_PUSH_BUTTON, button));
    return activeWindow(screenTitle);
}

// ------------------------------------------------------------ prepared events

std::string QuintavelTest::settingsLine(int maxBettors)
{
    // maxBettors is the 13th of the line's 14 comma-separated fields.
    return "\"Kentucky Derby\",\"C:\\Quintavel\\\",8,\"no\",1,1,0.25,1,5,10,5,20000," + std::to_string(maxBettors) +
           ",0" + Crlf;
}

void QuintavelTest::writeSettings(int maxBettors)
{
    writeFile("Init", settingsLine(maxBettors));
}

std::string QuintavelTest::rosterLines(const std::vector<std::string>& names)
{
    // AnyBettor is always number 1, and the names are numbered from 2. So {"SMITH-JOHN",
    // "JONES-ANN"} gives 1,"AnyBettor", 2,"SMITH-JOHN" and 3,"JONES-ANN", each line ending in
    // CRLF.
    std::string bytes = "1,\"AnyBettor\"" + Crlf;
    for (size_t i = 0; i < names.size(); ++i) bytes += std::to_string(i + 2) + ",\"" + names[i] + "\"" + Crlf;
    return bytes;
}

void QuintavelTest::writeRoster(const std::vector<std::string>& names)
{
    writeFile("Bettors", rosterLines(names));
    writeFile("Bettorsbackup", rosterLines(names));
}

std::string QuintavelTest::horseLines(const std::vector<Horse>& horses)
{
    std::string bytes;
    // There are always 21 lines. A post beyond the given horses gets a number of two spaces and an
    // empty name.
    for (int post = 1; post <= 21; ++post) {
        const size_t i = static_cast<size_t>(post - 1);
        std::string number = i < horses.size() ? horses[i].number : "";
        // A number shorter than two characters is padded with spaces, and a longer one is kept
        // whole. For example, "1" gives the line "1","0","1 ","ALPHA".
        number.resize(std::max<size_t>(number.size(), 2), ' ');
        const std::string name = i < horses.size() ? horses[i].name : "";
        bytes += "\"" + std::to_string(post) + "\",\"0\",\"" + number + "\",\"" + name + "\"" + Crlf;
    }
    return bytes;
}

void QuintavelTest::writeHorses(int race, const std::vector<Horse>& horses)
{
    writeFile("Horses Race" + std::to_string(race), horseLines(horses));
    writeFile("Horsesbackup Race" + std::to_string(race), horseLines(horses));
}

std::string QuintavelTest::betLines(const std::vector<Bet>& bets)
{
    std::string bytes;
    for (const Bet& b : bets)
        bytes += std::to_string(b.bettor) + "," + std::to_string(b.post) + "," + std::to_string(int(b.kind)) + "," +
                 std::to_string(b.dollars) + Crlf;
    return bytes;
}

void QuintavelTest::writeBets(int race, const std::vector<Bet>& bets, const std::vector<Bet>* backup)
{
    writeFile("Bets Race" + std::to_string(race), betLines(bets));
    // Without a separate backup, the backup file gets the same bets.
    writeFile("Betsbackup Race" + std::to_string(race), betLines(backup ? *backup : bets));
}

void QuintavelTest::writeSmallEvent()
{
    writeSettings();
    writeRoster({"SMITH-JOHN", "JONES-ANN"});
    writeHorses(1, {{"1", "ALPHA"}, {"2", "BRAVO"}, {"3", "CHARLIE"}});
    // Bettors 2 and 3 are SMITH-JOHN and JONES-ANN, by the numbering of rosterLines.
    writeBets(1, {{2, 1, Win, 2}, {3, 2, Show, 5}});
}

}  // namespace qv::display
