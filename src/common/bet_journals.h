#pragma once
// The bet journals: the current race's bets file and its backup, held open
// for appending between actions by the program's one BetJournals. An open
// file blocks its deletion and its copying, so every operation that writes,
// deletes or copies a bets file closes them first and reopens what it needs.
#include <optional>

#include "common/state_groups.h"
#include "platform/files.h"

namespace qv {

struct BetJournals {
    std::optional<platform::AppendFile> live;    // the race's "Bets" file
    std::optional<platform::AppendFile> backup;  // its "Betsbackup" file
    // The race's bets file as a failed bets load left it, open for reading
    // in the live journal's place until the live journal is closed or
    // opened again.
    std::optional<platform::InputFile> failedLoad;
};

// The program's journals.
BetJournals& betJournals();

// Closes both journals and opens the race's "Bets" file (FileContext
// "Bets Append") and then its "Betsbackup" file (FileContext
// "Betsbackup Append") for appending; a missing file is created empty.
// Failures pass to the caller, the failed journal staying closed.
void openBetJournals(const EventSettings& event, int race);

// Closes the backup journal, whichever file it held, and opens the race's
// "Betsbackup" file for appending (created empty when missing). FileContext
// is left as it is; failures pass to the caller, the journal staying closed.
void reopenBetsBackupJournal(const EventSettings& event, int race);

// Closes both journals (closing a closed one does nothing). Every action
// that appends to them makes its records durable itself (AppendFile::close),
// so closing them here reports nothing.
void closeBetJournals();
// Closes the live journal only (and a bets file a failed load left open),
// the backup journal left as it is.
void closeLiveBetJournal();
// Closes the backup journal only.
void closeBetsBackupJournal();

}  // namespace qv
