#pragma once
// "Use Backup Files" on the main menu: a backup twin put back in place of
// its live file after a damaged update, for the current race's bets,
// horses and exotic bets and the shared roster.
#include <QString>

#include "common/state_groups.h"
#include "maintenance/maintenance_questions.h"

namespace qv {

namespace restore {
inline const QString Title = QStringLiteral("Backup");
}  // namespace restore

// Asks the four questions in order ("Replace Bets with Betsbackup?",
// "Replace Horses with Horsesbackup?", "Replace Bettors with
// Bettorsbackup?", "Replace Multibets with Multibetsbackup?"), each titled
// "Backup", and for each Yes copies the backup over the live file as one
// whole-file replace and gives its note. A failure (a missing backup above
// all) ends the command, the live file as it was, and throws
// qv::RuntimeError titled "Backup", which FileContext then holds; copies
// made before stay made. The bet journals are left closed.
void UseBackupFiles(const EventSettings& event, const MaintenanceQuestions& ask);

}  // namespace qv
