#pragma once
// The refunds of the horses and roster screens: scratching a horse refunds
// every bet on its post, deleting a bettor every bet of that bettor in the
// current race. Both print a refund list and rewrite the race's bets pair
// from BetTable without the refunded bets.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/file_pair.h"
#include "common/records.h"
#include "common/refund_list.h"
#include "common/state_groups.h"
#include "platform/errors.h"
#include "roster/horses.h"

namespace qv {

namespace refund {
inline const QString ScratchQuestion = QStringLiteral("Scratch a horse?");
inline const QString PostPrompt = QStringLiteral("Enter post position to scratch");
inline const QString ScratchTitle = QStringLiteral("Scratch");
inline const QString PostTitle = ScratchTitle;
inline const QString InvalidPostContext = QStringLiteral("Post position not valid");
inline const QString DeleteTitle = QStringLiteral("Delete Bettor");
inline const QString SelectFirst = QStringLiteral("Select bettor from list first");
inline const QString CantDeleteAnyBettor = QStringLiteral("Can't delete AnyBettor");
inline const QString NameNotFound = QStringLiteral("Bettor name not found");
// "Scratch " & name, name & "Scratched", "Delete " & name.
QString scratchQuestion(const QString& horseName);
QString scratchedMessage(const QString& horseName);
QString deleteQuestion(const QString& bettorName);
}  // namespace refund

// The post the scratch's input box names: its leading number rounded half
// to even; 0 (nothing to do) for an answer without a number.
int scratchPostAnswer(const QString& answer);

// The work of a refund once its questions were answered, on explicit
// inputs and the program-wide state. Nothing here shows a box: once the bets
// have left the files, everything that has to be done (the list printed and
// its job ended, the pools reloaded) is done before the screen asks a person
// anything, so a program closed at one of its boxes loses nothing. Every
// failure handed back carries the context it was met in, the title of its
// report.
struct RefundResult {
    enum class Outcome {
        Stopped,   // a failure before anything was written: `failure`
        Unloaded,  // the race's bets could not be read completely: `failure`; nothing printed or written
        Refused,   // the bets backup holds more records than the bets file: `refusal`; nothing printed or written
        Failed,    // a failure while rewriting the bets pair (`failure`), which changed nothing; nothing printed
        Unsure,    // the bets file took the refund, but a folder sync after it failed (`failure`, whose note says
                   // which file's change may not be on the disk): BetTable follows the bets file, the backup holds
                   // the refunded bets unless its own sync was the one that failed, nothing printed
        Done,      // bets rewritten and the list printed; the failures below are the screen's to report
    };
    Outcome outcome = Outcome::Done;
    std::optional<RuntimeError> failure;
    std::optional<PairError> refusal;
    // Done, but only the bets file took the refund: its backup could not be
    // written nor the bets file put back (the message names the backup).
    std::optional<PairError> backupWarning;
    // Done, but the pools and odds could not be reloaded from the rewritten
    // files.
    std::optional<RuntimeError> reloadWarning;
    // Done, but the printer failed when the list's job was ended.
    std::optional<RuntimeError> printWarning;
};

// Scratching post `post` (named `horseName`) of the current race: the roster
// read afresh (the table emptied first), the race's bets loaded afresh (a
// partial load stops everything, Unloaded), the bets on the post removed from
// BetTable and the bets pair rewritten, the refund list printed whatever the
// receipt setting once the bets file holds the change, the pools and odds
// reloaded, and the list's job ended unless receipts are off. The screen
// then empties the row and rewrites the horses file before it shows any
// message.
RefundResult ScratchPostBets(const EventSettings& event, RaceState& raceState, RosterState& roster, int post,
                             const QString& horseName);

// Deleting bettor `number` (listed as `name`): the race's bets loaded
// afresh (a partial load stops everything, Unloaded), the bettor's bets removed and
// the bets pair rewritten, the refund list printed when receipts print once
// the bets file holds the change, the pools and odds reloaded and the list's
// job ended. The screen then marks the roster row before it shows any
// message.
RefundResult DeleteBettorBets(const EventSettings& event, RaceState& raceState, double number, const QString& name);

}  // namespace qv
