#pragma once
// What the display tests do with this program again and again: the
// questions of a start, the boxes, the way to the menu, and the files of an
// event written in place.
#include <string>
#include <vector>

#include "display/display_test.h"

namespace qv::display {

// The screens' titles, as their windows are named.
namespace title {
inline const std::string Setup = "Quintavel";
inline const std::string Menu = "Main Menu";
inline const std::string Horses = "Update Horses";
inline const std::string Bettors = "Update Bettors";
inline const std::string BetSheet = "Bet Sheet using local files";
inline const std::string Summary = "Form1";
inline const std::string PayWinners = "Pay Winners";
inline const std::string WinningBettors = "frmprint";
inline const std::string Viewer = "File Viewer";
inline const std::string ExoticSheet = "Multi-bet";
inline const std::string Import = "Import external files";
}  // namespace title

// A horse of a race: the number it wears and its name (pool 0).
struct Horse {
    std::string number;
    std::string name;
};

// A bet of a prepared race as its line in the bets files.
enum BetKind { Win = 1, Place = 2, Show = 3 };
struct Bet {
    int bettor;  // its number in the bettors file
    int post;
    BetKind kind;
    int dollars;
};

class QuintavelTest : public DisplayTest {
protected:
    // Starts the program and answers the questions of its start (the
    // display size box on a small display, the drive, "Printer
    // Attached?" with No) with keys; returns the setup screen, active.
    Node startAtSetup();
    // The setup screen's GO TO MENU, clicked; returns the menu, active.
    Node goToMenu(const Node& setup);
    // Waits for the box (a message or input box) titled `title` to be
    // active and checks it shows `text` when one is given.
    Node activeBox(const std::string& title, const std::string& text = {});
    // The same, then presses `keysym` and waits for the box to go.
    void answerBox(const std::string& title, unsigned long keysym, const std::string& text = {});
    // Waits until the program's window of this title holds the X keyboard
    // focus: where a key pressed now goes.
    void expectKeyboardFocus(const std::string& windowTitle);
    // The texts of the labels in a window (what a box says).
    std::vector<std::string> labelsOf(const Node& window);
    // Tab (Shift+Tab when `back`) to the button and press it with Space.
    void pressButton(const std::string& caption, bool back = false);
    // Clicks the menu button of this caption and waits for the screen of
    // `screenTitle` to be active.
    Node openFromMenu(const Node& menu, const std::string& button, const std::string& screenTitle);
    // From the menu, with keys: "Pay Winners", race 1, and its first three
    // horses entered as winner, place and show (Space picks the line the
    // horse list starts on, Down the next). Returns the payoff screen.
    Node enterFinishOfRaceOne();

    // ------------------------------------------------------------ prepared events
    // The settings file of an event on drive C, race 1 current, receipts
    // off, with these capacities.
    void writeSettings(int maxBettors = 2000);
    static std::string settingsLine(int maxBettors = 2000);
    // The bettors file and its backup: AnyBettor first, then these.
    void writeRoster(const std::vector<std::string>& names);
    // Race `race`'s horses file and its backup.
    void writeHorses(int race, const std::vector<Horse>& horses);
    // The 21 lines of a horses file as the horses screen saves them: the
    // number padded to two places, the posts after the horses empty.
    static std::string horseLines(const std::vector<Horse>& horses);
    static std::string rosterLines(const std::vector<std::string>& names);
    // Race `race`'s bets file and its backup (`backup` for the backup
    // when it is to differ).
    void writeBets(int race, const std::vector<Bet>& bets, const std::vector<Bet>* backup = nullptr);
    static std::string betLines(const std::vector<Bet>& bets);
    // A small event: three horses in race 1, two bettors, a bet each.
    void writeSmallEvent();
};

}  // namespace qv::display
