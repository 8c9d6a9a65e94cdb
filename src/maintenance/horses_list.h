#pragma once
// The file viewer's lists of the current race's horses file and its backup.
// Nothing is removed from them.
#include <QString>
#include <vector>

#include "common/records.h"
#include "common/state_groups.h"
#include "maintenance/viewer_list.h"

namespace qv {

namespace viewer {
inline const QString HorsesInput = QStringLiteral("Horses Input");
inline const QString HorsesBackupInput = QStringLiteral("Horses Backup Input");
}  // namespace viewer

// The grid of a race's horses records (which: Horses or HorsesBackup). The
// live list shows post, name and horse number up to the first record named
// "zzz"; the backup list shows the first item and the name up to the first
// record with an empty name. Every row's record is 0.
ViewerList horsesList(ViewerFile which, int race, const std::vector<HorseRecord>& records);

// Reads the current race's horses file or its backup (which): its 21
// records into HorseTable, then the list. A missing or short file gives the
// title row alone; HorseTable keeps the records read before the failure.
ViewerList DisplayHorsesFile(const EventSettings& event, RaceState& raceState, ViewerFile which);

}  // namespace qv
