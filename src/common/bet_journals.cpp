#include "common/bet_journals.h"

#include "common/file_names.h"
#include "common/race_bets.h"
#include "common/state.h"
#include "platform/files.h"

namespace qv {

using platform::Files;
using platform::OpenMode;

void openBetJournals(int race)
{
    closeBetJournals();
    ProgramState& s = state();
    s.FileContext = context::BetsAppend;
    Files::open(BetsSlot, raceFilePath(names::Bets, race), OpenMode::Append);
    s.FileContext = context::BetsBackupAppend;
    Files::open(BetsBackupSlot, raceFilePath(names::BetsBackup, race), OpenMode::Append);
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
