#include "maintenance/restore_backups.h"

#include "common/bet_journals.h"
#include "common/file_names.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

namespace {

struct Twin {
    QString live;
    QString backup;
    bool perRace;
    bool journals;  // the bets pair: its journals are closed first
    QString question;
    QString done;
};

const Twin Twins[] = {
    {names::Bets, names::BetsBackup, true, true, QStringLiteral("Replace Bets with Betsbackup?"),
     QStringLiteral("Bet file replaced with Betsbackup file")},
    {names::Horses, names::HorsesBackup, true, false, QStringLiteral("Replace Horses with Horsesbackup?"),
     QStringLiteral("Horses file replaced with Horsesbackup file")},
    {names::Bettors, names::BettorsBackup, false, false, QStringLiteral("Replace Bettors with Bettorsbackup?"),
     QStringLiteral("Bettors file replaced with Bettorsbackup file")},
    {names::Multibets, names::MultibetsBackup, true, false, QStringLiteral("Replace Multibets with Multibetsbackup?"),
     QStringLiteral("Multibets file replaced with Multibetsbackup file")},
};

}  // namespace

void UseBackupFiles(const EventSettings& event, const MaintenanceQuestions& ask)
{
    // Whatever step fails, the report belongs to this command.
    underContext(restore::Title, [&] {
        for (const Twin& t : Twins) {
            if (!ask.yes(t.question, restore::Title)) continue;
            if (t.journals) closeBetJournals();
            const int race = t.perRace ? event.currentRace() : 0;
            const QString live = t.perRace ? raceFilePath(event, t.live, race) : dataFilePath(event, t.live);
            const QString backup = t.perRace ? raceFilePath(event, t.backup, race) : dataFilePath(event, t.backup);
            // The backup is read whole before the live file is replaced, so
            // a missing backup or a failed copy never costs the live file.
            Files::copy(backup, live);
            ask.note(t.done, restore::Title);
        }
    });
}

}  // namespace qv
