#include "common/bet_journals.h"

#include "common/file_names.h"
#include "common/race_bets.h"
#include "platform/file_context.h"

namespace qv {

using platform::AppendFile;

BetJournals& betJournals()
{
    static BetJournals journals;
    return journals;
}

void openBetJournals(int race)
{
    closeBetJournals();
    BetJournals& j = betJournals();
    j.live.emplace(raceFilePath(names::Bets, race), context::BetsAppend);
    j.backup.emplace(raceFilePath(names::BetsBackup, race), context::BetsBackupAppend);
}

void reopenBetsBackupJournal(int race)
{
    closeBetsBackupJournal();
    betJournals().backup.emplace(raceFilePath(names::BetsBackup, race));
}

void closeBetJournals()
{
    closeLiveBetJournal();
    closeBetsBackupJournal();
}

void closeLiveBetJournal()
{
    BetJournals& j = betJournals();
    j.live.reset();
    j.failedLoad.reset();
}

void closeBetsBackupJournal()
{
    betJournals().backup.reset();
}

}  // namespace qv
