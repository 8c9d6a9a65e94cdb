#pragma once
// The export disk: this computer's bettors, the fields of the twelve races
// and their win, place and show bets copied to the root of drive A:, for
// another computer to merge. Exotic bets are not carried.
#include <QString>
#include <QStringList>
#include <functional>

#include "common/state_groups.h"

namespace qv {

namespace floppy {
inline const QString Drive = QStringLiteral("A:\\");
inline const QString Title = QStringLiteral("Export");
inline const QString InsertDisk = QStringLiteral("Insert blank disk into drive A. Click OK when ready.");
inline const QString AllWritten = QStringLiteral("All Bets, Horses, and Bettors written to drive A:");
// "No " & race suffix & " bets".
QString noBets(const QString& raceSuffix);
}  // namespace floppy

// The export's files on a disk (the root of a drive, "A:\"): the roster
// and fields, then the bets of races 1 to 12, `tell` showing a race without
// bets as it comes. The roster is copied as read (only rows marked deleted
// are left out: a bettor numbered 999 is a bettor); a race without a horses
// file gets 21 empty posts and a short one empty posts after its last
// record; a race without a bets file gets no bets file on the disk (one left
// there by an earlier export is removed). A roster or bets file that cannot
// be read, or a disk that takes no roster or bets file, ends the export and
// passes to the caller; a field the disk does not take is named in the list
// returned, which the screen shows in place of the closing message. A
// horses file that cannot be read fails under "Horses input" for race 1 and
// under "Horses output", which the race before left, for races 2 to 12.
QStringList exportToDisk(const EventSettings& event, RaceState& raceState, RosterState& roster,
                         const QString& disk, const std::function<void(const QString& text)>& tell);

// The export's step for the bets of one race, onto the root of a drive
// ("A:\", "E:"): the data directory's bets file of the race as read, rows
// of bettor 0 left out, replacing the drive's. A race without a bets file
// gets the "No RaceN bets" message through `tell` and no drive file (one
// left there earlier is removed). Every other failure passes to the caller.
void exportRaceBets(const EventSettings& event, const QString& drive, int race,
                    const std::function<void(const QString& text)>& tell);
// The same step for races 1 to 12 in turn; a failure ends it, the races
// already saved staying.
void exportBetsOfRaces(const EventSettings& event, const QString& drive,
                       const std::function<void(const QString& text)>& tell);

}  // namespace qv
