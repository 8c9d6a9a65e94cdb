#pragma once
// The file viewer's lists of the roster file and its backup, and the removal
// of one bettor from both roster files.
#include <QString>
#include <vector>

#include "common/load_status.h"
#include "common/records.h"
#include "common/state_groups.h"
#include "maintenance/viewer_list.h"

namespace qv {

namespace viewer {
inline const QString BettorsInput = QStringLiteral("Bettors input");
inline const QString BettorsBackupInput = QStringLiteral("Bettors Backup input");
}  // namespace viewer

// The grid of a roster file's records (which: Bettors or BettorsBackup):
// record k on row k, number and name as read, up to the first record whose
// number is the empty text. Sets file, widths, titles, rows and bettors.
ViewerList bettorsList(ViewerFile which, const std::vector<BettorRecord>& records);

// What a read of a roster file for the viewer gave: the records in file
// order and how the read ended. BettorTable holds them in rows 1.. and
// number "" / name "zzz" in every row after them (and in all rows when the
// file holds more records than there are rows: error 9).
struct RosterFileRead {
    std::vector<BettorRecord> records;
    LoadStatus status = LoadStatus::complete();
};
// Reads "Bettors" or "Bettorsbackup" (which) into BettorTable; FileContext
// "Bettors input" or "Bettors Backup input". A missing file is error 53.
RosterFileRead readRosterFileForViewer(const EventSettings& event, RosterState& roster, ViewerFile which);

// Lists the roster file or its backup (which). Any failure gives the title
// row alone.
ViewerList DisplayBettorFile(const EventSettings& event, RosterState& roster, ViewerFile which);

// Removes the bettor of record `record` of the shown roster list from both
// roster files (writeRosterPair with the shown list's records) and reads
// "Bettors" back. The grid is not rebuilt: the other rows keep their cells,
// their records renumbered. A failed write changes nothing and leaves the
// shown rows with the failure; a backup holding more bettors refuses the
// removal; a Bettors file that took it while its backup did not counts as
// done with a warning; a failed read back still counts as done, its failure
// in the list's status.
ViewerRemoval RemoveSelectedBettor(const EventSettings& event, RosterState& roster, const ViewerList& shown, int record);

}  // namespace qv
