#pragma once
// What the main menu's load does beyond showing texts and filling the pool
// colours (common/pool_colours.h): the clear button's caption and the
// reopening of the bets backup journal.
#include <QString>

namespace qv {

// "Clear/Refund " & RaceSuffix(CurrentRace) & " Bets" (two blanks before
// the race, as the suffix starts with one).
QString clearBetsCaption();

// Closes the bets backup journal slot, whichever file it held, and opens the
// current race's "Betsbackup" file in DataPath for appending on it, creating
// the file empty when it is missing. The file stays open. Failures pass to
// the caller (the slot stays closed).
void ReopenBetsBackupJournal();

}  // namespace qv
