#pragma once
// Commands by id: a screen runs another subsystem's command (its questions,
// boxes and work, sometimes a window of its own) without including that
// subsystem's screens. Each subsystem registers its commands with its
// screens (see ScreenManager::registerScreen).
#include <functional>

namespace qv::ui {

// The commands one subsystem's screen runs for another subsystem: work with
// its own boxes (and sometimes a window of its own) rather than a screen to
// go to.
enum class CommandId {
    // maintenance, from the menu
    ClearAndRefundRace,  // "Clear/Refund RaceN Bets"
    UseBackupFiles,      // "Use Backup Files"
    // transfer, from the menu: the start loads the networked bet sheet
    // hidden and captions it; each reports whether it went through
    StartNetworkedBetting,
    EndNetworkedBetting,
    // transfer, from the setup screen
    ExportToFloppy,
    ImportFromFloppy,
    ImportSatelliteBets,
    LoadSatelliteFiles,
    ExportSatelliteBets,
    ExportMainFiles,  // then back to the setup screen from the export screen
    ShowHelpText,     // the help file in the help window
};

// Registers the command under its id, replacing what was registered
// before; an empty function removes it. The function returns whether the
// command went through.
void registerCommand(CommandId id, std::function<bool()> run);

// Runs the command registered under the id and returns what it returns.
// An id with nothing registered is a programming error: std::logic_error.
bool runCommand(CommandId id);

bool isRegistered(CommandId id);

}  // namespace qv::ui
