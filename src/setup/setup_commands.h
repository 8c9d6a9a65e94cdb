#pragma once
// The setup screen's commands: the three clearing commands that prepare a
// new event, the receipt and rounding switches, the race choice and the
// banner change. They work in DataPath as the setup load leaves it.
#include <QString>
#include <optional>

#include "common/init_record.h"
#include "common/state_groups.h"
#include "platform/errors.h"
#include "setup/setup_questions.h"

namespace qv {

// The clearing commands go through the files of every race. Each pair is
// cleared live file first, and its backup only once the live file is
// cleared, so that a backup never holds less than its live file. When a file
// step fails, the others still run and the first failure, titled with the
// context of its step, takes the place of the completion message. The
// question "Initialize" comes through `ask`.

// What a clearing command leaves for the screen: the refusal or completion
// message, or the failure to report (titled with its context, which the
// report leaves as FileContext).
struct ClearingOutcome {
    std::optional<SetupNote> note;
    std::optional<RuntimeError> failure;
};

// "Clear ALL Bet Files": after an OK to its question, deletes the bets file
// and its backup of races 1 to 12 and creates them again empty (the exotic
// bets files stay), zeroes BetTable and PoolTable and, when every file was
// cleared, sets BetsCleared to "yes". A file counts as cleared when it ends
// empty, also when its deletion failed and the new empty file took its
// place; a file that does not end empty is the failure, titled "Bets
// Output" for a bets file and "Betsbackup Output" for its backup.
ClearingOutcome ClearAllBetFiles(EventSettings& event, RaceState& raceState, const SetupQuestions& ask);
// "Clear Bettors File": refused until the bet files were cleared on this
// visit; writes the roster and its backup with AnyBettor alone and resets
// BettorTable and NextBettor (clearRosterFiles).
ClearingOutcome ClearBettorsFile(const EventSettings& event, RosterState& roster, const SetupQuestions& ask);
// "Clear All Horse Files": refused until the bet files were cleared on this
// visit; writes the horses file and its backup of races 1 to 12 with 21 empty
// posts each and resets HorseTable.
ClearingOutcome ClearAllHorseFiles(const EventSettings& event, RaceState& raceState, const SetupQuestions& ask);

// Rewrites the settings file with DataPath as item 2. Throws qv::RuntimeError,
// titled with the FileContext an earlier step left, when it cannot.
void rewriteSettings(const EventSettings& event, InitReserved rule);

// Receipt switch: "no" becomes "yes" and "yes" becomes "no"; any other value
// stays.
void switchPrintReceipts(EventSettings& event);
// The receipt switch's caption for PrintReceipts and the run's printing
// (receiptsShown); nothing when the design caption stays.
std::optional<QString> receiptCaption(const EventSettings& event);

// Rounding cycle: 1, 2, 3, 4, 5, 1; an index outside 1..5 goes to 1.
void nextRoundIndex(EventSettings& event);
// "Round payoff to nearest " and the step of RoundIndex (error 9 outside 1..5).
QString roundCaption(const EventSettings& event);

// Makes race 1..12 the current race (nothing is written).
void setCurrentRace(EventSettings& event, int race);

// Takes a typed banner: a text that cannot be stored is refused with the
// message returned and nothing changes; otherwise it becomes Banner.
std::optional<QString> takeBanner(EventSettings& event, const QString& text);
// Stores the banner in the settings file (items 7 to 10 as read) and returns
// the message that says so; throws qv::RuntimeError as rewriteSettings.
SetupNote storeBannerSettings(const EventSettings& event);

}  // namespace qv
