#pragma once
// Networked betting: every computer that joins points its data directory at
// the master computer's shared folder "\\NAME\Qshare\", so the event files
// are the same files for all of them. The counter file "res" in that folder
// records the share path, the master's name and how many computers joined.
// These are the start and the end of it; the menu wires them to its screen.
#include <QString>
#include <functional>
#include <optional>

#include "common/load_status.h"
#include "common/state_groups.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace qv {

namespace netmsg {
inline const QString IsMaster = QStringLiteral("Is this the master computer?");
inline const QString NotAvailable = QStringLiteral("Network not available - ending network mode");
inline const QString EnterMaster = QStringLiteral("Enter master computer name");
inline const QString InputTitle = QStringLiteral("Networked Input");
inline const QString InvalidMaster = QStringLiteral("Invalid master computer name");
inline const QString MasterCaption = QStringLiteral("Using networked files as master computer");
inline const QString SatelliteCaption = QStringLiteral("Using networked files as satellite computer");
// "Master computer name is NAME Make a note - ...": the name between two blanks.
QString masterNameMessage(const QString& name);
}  // namespace netmsg

// The input box for the master's name stands at the left edge of the screen.
constexpr int MasterNameBoxX = 0;
constexpr int MasterNameBoxY = 256;

// The one record of the counter file, rewritten whole at every change.
struct ShareCounterRecord {
    QString dataPath;    // the share path, with its final backslash
    QString masterName;  // the master's name as its writer knew it
    double count = 0;    // computers connected
};
// A count is a whole number from 0 to this.
constexpr double MaxShareCount = 1000000;

// "\\" & name & "\Qshare\".
QString sharePath(const QString& computer);

// The record line of the counter file (text, text, number), CR LF included.
QByteArray shareCounterLine(const ShareCounterRecord& record);
// Reads the three items from a file open for input, each assigned as soon as
// it is read; a failure ends the read and is returned, the items not read
// keeping their values: a count that cannot be read, or that is not a
// whole number from 0 to MaxShareCount (error 13), leaves the count as it
// was.
LoadStatus readShareCounter(platform::InputFile& file, ShareCounterRecord* record);
// Replaces the counter file of a folder (ending with a backslash) in one
// whole-file replace; the caller holds the folder's lock.
void writeShareCounter(const QString& folder, const ShareCounterRecord& record);

// This computer's network name. Error 5 when the system gives none.
QString GetCompName();

enum class NetworkRole { Master, Satellite };

struct NetworkStart {
    NetworkRole role = NetworkRole::Master;
    QString masterName;  // this computer's name, or the name typed on a satellite
};

// The caption of the networked bet sheet for a role.
QString networkCaption(NetworkRole role);

// The questions and the message the start puts between its steps, given by
// its screen (network_handlers.h).
struct NetworkStartBoxes {
    // "Is this the master computer?": the role, nothing for Cancel.
    std::function<std::optional<NetworkRole>()> role;
    // The input box for the master's name, proposing a name; "" for Cancel.
    std::function<QString(const QString& proposed)> masterName;
    // A message with the program's title: the master's name to note.
    std::function<void(const QString& text)> tell;
};

// How a start ended.
struct NetworkStartOutcome {
    std::optional<NetworkStart> started;  // nothing when the start ended early
    QString stop;                         // the message of an early end, "" when it has none
    // The share's lock file could not be made: shown, under its own title
    // (sharelock::Title), in place of a message.
    std::optional<RuntimeError> failure;
};

// The start of networked betting up to the point where the bet sheet is
// loaded: asks for the role, checks the master's name (a plain computer
// name only), counts this computer in on the share under the share's lock
// and points DataPath and NetworkPath at the share (NetworkMode 1 on the
// master, 0 on a satellite). When the start ends early (Cancel, no name, a
// bad name, no network, a busy lock) DataPath, NetworkPath and NetworkMode
// are as before. computerName gives this computer's name (GetCompName in
// the program).
NetworkStartOutcome beginNetworkMode(EventSettings& event, const NetworkStartBoxes& boxes,
                                     const std::function<QString()>& computerName);

// How an end ended.
struct NetworkEndOutcome {
    bool busy = false;                   // the share's lock stayed busy: nothing changed
    std::optional<RuntimeError> failure; // the settings file could not be written
    bool ended() const { return !busy && !failure; }
};

// End of networked betting: counts this computer out of the share that
// DataPath names (passed over when its counter file cannot be read or
// rewritten), returns DataPath to InitDrive & "\Quintavel\" and rewrites
// the settings file. Not ended when the settings file could not be written,
// and when the share's lock stayed busy (nothing changed): the menu then
// leaves its buttons as they are.
NetworkEndOutcome leaveNetworkMode(EventSettings& event);

}  // namespace qv
