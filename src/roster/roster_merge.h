#pragma once
// The roster save while the data directory is a shared folder. Other
// computers add bettors to the same "Bettors" file while this one has its
// roster screen open, so the save does not write its own copy over theirs:
// it re-reads the file under the folder's lock and merges.
#include <vector>

#include "common/records.h"
#include "common/state_groups.h"

namespace qv {

// The roster to write back, from the roster as this computer loaded it, as
// it holds it now, and as the shared file holds it now (re-read). The
// re-read file is the base: every bettor in it stays, in its order, except
// those this computer deleted since its load. This computer's new bettors
// (in the current roster, not in the loaded one) follow in their order; one
// whose number the re-read file already gives to another bettor takes the
// next number above every number in the re-read file and in this
// computer's roster, and one whose name is already there is the same person
// added on two computers, kept once. A bettor is the same bettor when
// number and name both match. Error 6 when a new number would be too large
// to be written exactly (a file holding absurd numbers).
std::vector<BettorRecord> mergeSharedRoster(const std::vector<BettorRecord>& loaded,
                                            const std::vector<BettorRecord>& current,
                                            const std::vector<BettorRecord>& reread);

enum class SharedRosterSave { Saved, Busy };

// Saves the roster (BettorTable) to the shared data folder, the event's data
// directory: holding the folder's lock, re-reads its "Bettors", merges
// (mergeSharedRoster, with `loaded` the roster as this computer read it) and
// rewrites the folder's "Bettors" and "Bettorsbackup" with the result. Busy
// when another computer held the lock past the wait: nothing written. File
// failures pass to the caller, with FileContext naming the file; a merged
// roster larger than the roster table is error 9 before anything is written.
SharedRosterSave saveRosterToShare(const EventSettings& event, const RosterState& roster,
                                   const std::vector<BettorRecord>& loaded);

}  // namespace qv
