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
inline const QString InsertDrive = QStringLiteral("Insert a thumb drive in a USB port. Click OK when ready.");
inline const QString SavedRaceBets = QStringLiteral("All Bets, Horses, and Bettors written to thumb drive");
inline const QString ImportedBets = QStringLiteral("Import of Bets files complete");
inline const QString ImportBettorsBetsTitle = QStringLiteral("Import Bettors,Bets");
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

// The transfer buttons of the older export and import screens, on the drive
// last stored in TransferDrive, with no role test at all.
//
// The roster and fields saved to the drive after the messages about exotic
// bets and the thumb drive.
TransferEnd exportMainFilesToDrive();
// The bets of races 1 to 12 saved to the drive as the export disk saves
// them, then the closing message. Without a drive nothing is written; a
// failure is reported and ends it, the races already saved staying.
TransferEnd exportRaceBetsToDrive();
// A satellite's bets added from the drive, with the screen's own closing
// message and title.
TransferEnd importBetsFromDrive();

}  // namespace qv
