#pragma once
// The older procedures of the removable-drive transfers: the same four
// transfers on the drive last stored in TransferDrive, the role taken from
// the main-computer option instead of a question, and the role flags left
// alone.
#include <QString>

#include "common/state_groups.h"

namespace qv {

namespace oldtransfer {
inline const QString MustBeMain = QStringLiteral("Must be on main computer");
inline const QString MustBeSatellite = QStringLiteral("Must be on satellite computer");
inline const QString OnlyMain = QStringLiteral("Only permitted on Main Computer");
inline const QString InsertDrive = QStringLiteral("Insert a thumb drive in a USB port. Click OK when ready.");
inline const QString SavedRaceBets = QStringLiteral("All Bets, Horses, and Bettors written to thumb drive");
inline const QString ImportedBets = QStringLiteral("Import of Bets files complete");
inline const QString ImportBettorsBetsTitle = QStringLiteral("Import Bettors,Bets");
}  // namespace oldtransfer

// Whether the main-computer option is on: the older procedures take the
// role from it (transfer_handlers.h).
bool mainComputerOption(const EventSettings& event);

}  // namespace qv
