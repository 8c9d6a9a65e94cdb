#pragma once
// The setup screen's load, which is the program's start-up: the static
// tables, the display check, the settings drive question (once per run), the
// settings folder and file, the capacity tables, the printer question and the
// final rewrite of the settings file. The screen calls these in order and
// shows what they leave in the program-wide state.
#include <QString>
#include <optional>

#include "common/load_status.h"
#include "common/state_groups.h"
#include "setup/setup_questions.h"

namespace qv {

// The seven paragraphs of the setup screen's instructions, separated by a
// blank line.
QString setupInstructions();

// The first steps of every load: the bet journals closed,
// SheetMessage, a usable CurrentRace, RoundSteps with a RoundIndex, and
// RaceSuffix.
void prepareSetupLoad(EventSettings& event);

// The message for a display narrower than 1024 pixels; the load goes on.
std::optional<QString> displaySizeProblem();

// Asks for the settings drive until C, D or E is given and names a drive
// (a note after each other answer), and sets InitDrive.
void askSettingsDrive(EventSettings& event, const SetupQuestions& ask);

// Resets BetsCleared, Banner and DataPath, asks for the settings drive while
// none is known, makes the settings folder (the program's leftovers in it
// removed, removeLeftoversOnce), reads the settings file (a
// missing, unreadable or short file is replaced by the default record and
// read back), settles item 3, the current race and the rounding step, and
// sizes the capacity tables: MaxBets that is not a whole number from 1 to
// 1000000 becomes 20000, MaxBettors that is not one from 1 to 32767 becomes
// 2000. Puts item 2 of the file as read into *storedDirectory. A failure,
// titled "Init directory-Setup", is returned for the screen to report; the
// settings then hold what was read before it.
LoadStatus readSetupSettings(EventSettings& event, RaceState& raceState, RosterState& roster, PayoffSession& payoff,
                             const SetupQuestions& ask, QString* storedDirectory);

// The printer font every printout starts from.
void setSetupPrinterFont();

// "Is a printer attached ...?": sets PrintReceipts to "yes" or "no" and
// enables or disables all printing (a job begun while disabled is never
// printed, not even at exit).
void askPrinterAttached(EventSettings& event, const SetupQuestions& ask);

// The data directory after the load: the directory read from the settings
// file, or the event's settings folder when none was stored.
QString setupDataPath(const EventSettings& event, const QString& storedDirectory);

// Rewrites the settings file with DataPath as the read of the settings left
// it. Throws qv::RuntimeError when the file cannot be written.
void finishSetupLoad(const EventSettings& event);

}  // namespace qv
