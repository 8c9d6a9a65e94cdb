#pragma once
// The export disk: this computer's bettors, the fields of the twelve races
// and their win, place and show bets copied to the root of drive A:, for
// another computer to merge. Exotic bets are not carried.
#include <QString>

namespace qv {

namespace floppy {
inline const QString Drive = QStringLiteral("A:\\");
inline const QString Title = QStringLiteral("Export");
inline const QString InsertDisk = QStringLiteral("Insert blank disk into drive A. Click OK when ready.");
inline const QString AllWritten = QStringLiteral("All Bets, Horses, and Bettors written to drive A:");
// "No " & race suffix & " bets".
QString noBets(const QString& raceSuffix);
}  // namespace floppy

// The whole export with its messages. The roster is copied as read (only
// rows marked deleted are left out: a bettor numbered 999 is a bettor); a
// race without a horses file gets 21 empty posts and a short one empty posts
// after its last record; a race without a bets file gets no bets file on
// the disk (one left there by an earlier export is removed). A roster or
// bets file that cannot be read, or a disk that takes no roster or bets
// file, ends the export with the error report; a field the disk does not
// take is named at the end in place of the closing message. A horses file
// that cannot be read is reported under "Horses input" for race 1 and under
// "Horses output", which the race before left, for races 2 to 12.
void ExportToFloppy();

// The export's step for the bets of one race, onto the root of a drive
// ("A:\", "E:"): the data directory's bets file of the race as read, rows of
// bettor 0 left out, replacing the drive's. A race without a bets file gets
// the "No RaceN bets" message and no drive file (one left there earlier is
// removed). Every other failure passes to the caller.
void exportRaceBets(const QString& drive, int race);

}  // namespace qv
