#pragma once
// The file viewer's displays of the current race's bets file and of its
// backup, and the removal of the bet on the grid's current row.
#include <QString>
#include <vector>

#include "common/horses_file.h"
#include "common/records.h"
#include "common/state_groups.h"
#include "maintenance/viewer_list.h"

namespace qv {

namespace bets_list {
inline const QString BetsInput = QStringLiteral("Bets Input");
inline const QString BetsBackupInput = QStringLiteral("Bets Backup Input");
inline const QString HorsesInput = QStringLiteral("Horses Input");
inline const QString Caption = QStringLiteral(" Bets");
// What each cell says when the record's value is not one it can show.
inline const QString BadBettor = QStringLiteral(" Bad Bettor Number");
inline const QString BadHorse = QStringLiteral(" Bad Horse Number");
inline const QString BadKind = QStringLiteral(" Bad Bet Type - Not 1,2, or 3");
inline const QString BadAmount = QStringLiteral(" Bad Bet Amount");
// " Race  3  Backup Bets": the backup display's caption while it loads.
QString backupCaption(int race);
// " Race  3 Bets": the caption of the live file shown again after a removal.
QString afterRemovalCaption(int race);
}  // namespace bets_list

// The grid of a bets display: the title row, one row per record (row k
// shows record k and names it), an empty row and the totals row. Every
// value is checked against the roster (first entry of a number wins) and
// the race's 21 horses, and a bad one is named in its cell; nothing stops
// the display. Sets file, race, widths, titles, rows and bets only.
ViewerList betsList(ViewerFile file, int race, const std::vector<BetRecord>& records,
                    std::vector<BettorRecord> roster, const HorseRecords& horses);


// Shows the current race's bets file (ViewerFile::Bets) or its backup
// (ViewerFile::BetsBackup) with the race's horses file: BetTable holds the
// records (later rows 0,0,0,9999), PoolTable is cleared and AmountTotal is
// the sum of the amounts. A failure (a missing file is never created) ends
// the display with the title row only; the backup's caption set while it
// loads then stays, the live display's caption is left unchanged.
ViewerList DisplayBetFile(const EventSettings& event, RaceState& raceState, RosterState& roster, ViewerFile file);

// Removes record `record` (ViewerRow::record of the grid's current row; 0
// or out of range removes nothing) from what `shown` holds and rewrites the
// race's bets file, then its backup, each whole with the records kept, so
// that after a backup display the live file gets the backup's records.
// Refused unless `shown` is a complete display of the bets file or its
// backup for the current race. The rewrite is rewriteBetsPair's: after a
// display of the bets file it is refused while the backup holds more
// records (after a backup display the backup's own records go over both);
// a failure changes nothing, and a bets file that took the removal while
// its backup did not is shown with a warning. Afterwards the live file is
// read back into BetTable and shown again with the horses HorseTable
// holds: when it holds the records written, as `shown` less the removed
// row (ViewerRemoval::lessRow), which is what a fresh listing shows while
// the roster and HorseTable are those `shown` was made with, as on the
// viewer, whose other displays replace `shown`.
ViewerRemoval RemoveSelectedBet(const EventSettings& event, RaceState& raceState, RosterState& roster,
                                const ViewerList& shown, int record);

}  // namespace qv
