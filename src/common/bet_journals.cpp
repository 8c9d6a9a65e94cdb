/*
 * Keeps the program's one pair of bet journals. Each open first closes whatever the journals held,
 * so opening for another race never leaves the previous race's files open.
 */
#include "common/bet_journals.h"

#include "common/file_names.h"
#include "common/race_bets.h"
#include "platform/file_context.h"

namespace qv {

using platform::AppendFile;

BetJournals& betJournals()
{
    // Function-local static: created on first use and shared by every caller.
    static BetJournals journals;
    return journals;
}

void openBetJournals(const EventSettings& event, int race)
{
    closeBetJournals();
    BetJournals& j = betJournals();
    j.live.emplace(raceFilePath(event, names::Bets, race), context::BetsAppend);
    j.backup.emplace(raceFilePath(event, names::BetsBackup, race), context::BetsBackupAppend);
}

void reopenBetsBackupJournal(const EventSettings& event, int race)
{
    closeBetsBackupJournal();
    // Unlike openBetJournals, no file context is given, so the current one stays.
    betJournals().backup.emplace(raceFilePath(event, names::BetsBackup, race));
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
    // A bets file left open by a failed load is closed together with the live journal.
    j.failedLoad.reset();
}

void closeBetsBackupJournal()
{
    betJournals().backup.reset();
}

}  // namespace qv
