#pragma once
// The setup screen's load, which is the program's start-up: the static
// tables, the display check, the settings drive question (once per run), the
// settings folder and file, the capacity tables, the printer question and the
// final rewrite of the settings file. The screen calls these in order and
// shows what they leave in the program-wide state.
#include <QString>
#include <optional>

namespace qv {

// The seven paragraphs of the setup screen's instructions, joined by
// CaptionBreak.
QString setupInstructions();

// The first steps of every load: CaptionBreak, file slots 1 to 5 closed,
// SheetMessage, a usable CurrentRace, RoundSteps with a RoundIndex, and
// RaceSuffix.
void prepareSetupLoad();

// A display narrower than 1024 pixels gets a message; the load goes on.
void checkDisplaySize();

// Asks for the settings drive until C, D or E is given and names a drive,
// and sets InitDrive.
void askSettingsDrive();

// Resets BetsCleared, Banner and DataPath, asks for the settings drive while
// none is known, makes the settings folder, reads the settings file (a
// missing, unreadable or short file is replaced by the default record and
// read back), settles item 3, the current race and the rounding step, and
// sizes the capacity tables: MaxBets that is not a whole number from 1 to
// 1000000 becomes 20000, MaxBettors that is not one from 1 to 32767 becomes
// 2000. Returns item 2 of the file as read. On a failure it shows the file
// error report titled "Init directory-Setup" and returns nothing.
std::optional<QString> readSetupSettings();

// The printer font every printout starts from.
void setSetupPrinterFont();

// "Is a printer attached ...?": sets PrintReceipts to "yes" or "no".
void askPrinterAttached();

// The data directory after the load: the directory read from the settings
// file, or the default folder when none was stored.
QString setupDataPath(const QString& storedDirectory);

// Rewrites the settings file with DataPath as the read of the settings left
// it. Throws qv::RuntimeError when the file cannot be written.
void finishSetupLoad();

}  // namespace qv
