#pragma once
// The older procedures of the removable-drive transfers: the same four
// transfers on the drive last stored in TransferDrive, the role taken from
// the main-computer option instead of a question, and the role flags left
// alone.
#include <QString>

#include "transfer/drive_transfers.h"

namespace qv {

namespace oldtransfer {
inline const QString MustBeMain = QStringLiteral("Must be on main computer");
inline const QString MustBeSatellite = QStringLiteral("Must be on satellite computer");
inline const QString OnlyMain = QStringLiteral("Only permitted on Main Computer");
}  // namespace oldtransfer

// Main computer (option on): a satellite's bets added from the drive.
TransferEnd ImportSatelliteBets();
// Satellite (option off): the roster and fields loaded from the drive.
TransferEnd LoadSatelliteFiles();
// Satellite (option off): its bets saved to the drive.
TransferEnd ExportSatelliteBets();
// Main computer (option on): the roster and fields saved to the drive,
// after the message about exotic bets.
TransferEnd ExportMainFiles();

}  // namespace qv
