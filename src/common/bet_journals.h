#pragma once
// The bet journals: the current race's bets file and its backup, held open
// for appending on BetsSlot and BetsBackupSlot. An open file blocks its
// deletion and its copying, so every operation that writes, deletes or
// copies a bets file closes them first and reopens what it needs.
namespace qv {

// Closes both journals and opens the race's "Bets" file (FileContext
// "Bets Append") and then its "Betsbackup" file (FileContext
// "Betsbackup Append") for appending; a missing file is created empty.
// Failures pass to the caller, the failed journal staying closed.
void openBetJournals(int race);

// Closes the backup journal, whichever file it held, and opens the race's
// "Betsbackup" file for appending (created empty when missing). FileContext
// is left as it is; failures pass to the caller, the journal staying closed.
void reopenBetsBackupJournal(int race);

// Closes both journals (closing a closed one does nothing). Every action
// that appends to them makes its records durable itself (Files::close), so
// closing them here reports nothing.
void closeBetJournals();

// Closes slots 1 to 5, the journals and every work slot: the setup load and
// "GO TO MENU" start with no file open.
void closeBetJournalsAndWorkSlots();

}  // namespace qv
