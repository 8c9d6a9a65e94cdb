#pragma once
// The transfers with their boxes: what the thumb-drive windows, the older
// export and import screens and the setup screen's drive and disk buttons
// run. Each asks its questions, calls the transfer steps and shows what
// they left, in the order the steps meet them; a file failure that ends a
// transfer is shown with the error report under the title it carries.
#include <QString>

#include "transfer/drive_transfers.h"

namespace qv {

// How a transfer ended, which decides whether its screen closes.
enum class TransferEnd {
    Finished,  // ran to its end; closing message (or the report of what was not written) shown
    Refused,   // No to the role question
    StaysUp,   // no drive chosen, or a file error reported: the screen stays up
};

// Whether a transfer's screen closes after it ended this way.
inline bool closesScreen(TransferEnd end) { return end != TransferEnd::StaysUp; }

// The four transfers of the thumb-drive windows: the role question first
// (No shows the refusal and changes nothing), then the work on the drive.
// Main computer: the roster and fields onto the drive.
TransferEnd SaveBettorsHorsesToDrive(const QString& drive);
// Satellite: the roster and fields from the drive.
TransferEnd LoadBettorsHorsesFromDrive(const QString& drive);
// Satellite: its bets onto the drive.
TransferEnd SaveBetsToDrive(const QString& drive);
// Main computer: a satellite's bets from the drive added to its own.
TransferEnd AddBetsFromDrive(const QString& drive);

// The work of each transfer once the role is settled, without the role
// question, the flags or the message about exotic bets: for the older
// procedures, which settle the role their own way.
TransferEnd saveBettorsHorsesWork(const QString& drive);
TransferEnd loadBettorsHorsesWork(const QString& drive);
TransferEnd saveBetsWork(const QString& drive);
// The addition's closing message and the title of its boxes are given by
// the caller; the main computer's transfer uses these.
TransferEnd addBetsWork(const QString& drive, const QString& closing = transfermsg::AddedBets,
                        const QString& title = transfermsg::ImportBetsTitle);

// True when a drive is given; otherwise shows "No thumb drive selected".
bool driveChosen(const QString& drive);

// The export disk in drive A: (floppy_export.h), after the message about
// exotic bets and the disk.
void ExportToFloppy();
// The import of another computer's export disk (floppy_import.h), from drive
// A: or from a disk at another place (the root of a drive, or a folder).
void ImportFromFloppy();
void importFromDisk(const QString& disk);

// The older procedures (older_transfers.h) on the drive last stored in
// TransferDrive, the role flags left alone.
// Main computer (option on): a satellite's bets added from the drive.
TransferEnd ImportSatelliteBets();
// Satellite (option off): the roster and fields loaded from the drive.
TransferEnd LoadSatelliteFiles();
// Satellite (option off): its bets saved to the drive.
TransferEnd ExportSatelliteBets();
// Main computer (option on): the roster and fields saved to the drive,
// after the message about exotic bets.
TransferEnd ExportMainFiles();

// The transfer buttons of the older export and import screens, with no role
// test at all.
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
