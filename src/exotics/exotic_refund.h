#pragma once
// "Clear Selected Prior Bets" on the exotic bet screen: the selected prior
// exotic bets of the picked bettor taken out of the race's exotic bets file
// and its backup, with a refund printout.
#include <QString>
#include <optional>
#include <vector>

#include "common/file_pair.h"
#include "common/state_groups.h"
#include "common/step_result.h"
#include "exotics/prior_exotic_bets.h"
#include "platform/errors.h"

namespace qv {

namespace exotic {
// Why a refund was refused; nothing was printed or written.
inline const QString RefundChangedMessage = QStringLiteral(
    "The exotic bets file has changed since the prior bets were listed - pick the bettor again; nothing was refunded");
}  // namespace exotic

struct ExoticRefund {
    int race = 0;                           // the current race
    QString bettorName;                     // SelectedBettorName
    int maxBets = 0;                        // the most records the file may hold
    bool endJob = true;                     // PrintReceipts is not "no"
    std::vector<PriorExoticBet> selected;   // the selected lines, first to last
};

struct ExoticRefundResult {
    // Refused: message says why; nothing printed or written. Failed:
    // failure (FileContext names the file); nothing printed, both files as
    // they were. Done: both files rewritten without the selected records,
    // printout sent.
    using Outcome = StepOutcome;
    Outcome outcome = Outcome::Done;
    QString message;
    std::optional<RuntimeError> failure;
    double refundTotal = 0;
    // Done, but only the live file took the refund: its backup could not be
    // written nor the live file put back. Says so, naming the backup, under
    // the backup's title.
    std::optional<PairError> backupWarning;
    // Done, but the printout could not be printed: the refund stands.
    std::optional<RuntimeError> printWarning;
};

// Reads the race's live exotic bets file whole (more than maxBets records is
// error 9, a missing file error 53); every selected line must be of this
// race and name the record of its number exactly, else the whole refund is
// refused. Then the live file and its backup are each replaced whole by the
// records read less the selected ones, in file order, numbers at single
// precision (rewriteMultibetsPair: refused, with its message, while the
// backup holds more records; a failure that changed nothing is
// Failed). Only when the live file holds the change is the refund
// printed (a backup that could not follow is the result's backupWarning), in
// "MS Sans Serif" 8:
// "Refund Bets for " & name & " for" & race suffix, " ", the selected lines
// as listed, " ", "Total Refund " & total ("$#,##0.00"), and the end of the
// job unless endJob is false (the lines then stay in the open job).
ExoticRefundResult refundExoticBets(const EventSettings& event, const ExoticRefund& refund);

// The same over the program-wide state (CurrentRace, SelectedBettorName,
// MaxBets, PrintReceipts). After a refund that was done the picked bettor's
// bets are listed again from the file (PriorBetCount, PriorBetTotal and
// NextBet follow the new list), returned in *remaining.
ExoticRefundResult RefundSelectedExoticBets(const EventSettings& event, RaceState& raceState, RosterState& roster,
                                            const std::vector<PriorExoticBet>& selected, PriorExoticList* remaining);

}  // namespace qv
