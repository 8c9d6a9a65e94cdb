#include "common/bet_journals.h"

#include "common/file_names.h"
#include "common/race_bets.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;
using platform::OpenMode;

void openBetJournals(int race)
{
    closeBetJournals();
    Files::open(BetsSlot, raceFilePath(names::Bets, race), OpenMode::Append, context::BetsAppend);
    Files::open(BetsBackupSlot, raceFilePath(names::BetsBackup, race), OpenMode::Append, context::BetsBackupAppend);
}

void reopenBetsBackupJournal(int race)
{
    Files::release(BetsBackupSlot);
    Files::open(BetsBackupSlot, raceFilePath(names::BetsBackup, race), OpenMode::Append);
}

void closeBetJournals()
{
    Files::release(BetsSlot);
    Files::release(BetsBackupSlot);
}

void closeBetJournalsAndWorkSlots()
{
    for (int slot = 1; slot <= 5; ++slot) Files::release(slot);
}

}  // namespace qv
