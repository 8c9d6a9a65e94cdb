#pragma once
// "MAKE THE BET": the standing preview saved for the picked bettor, one
// record per combination appended to the race's exotic bets file and then to
// its backup, record by record; one prior-bets line per saved combination;
// the bettor's exotic bet receipt.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/state_groups.h"
#include "exotics/prior_exotic_bets.h"
#include "platform/errors.h"

namespace qv {

namespace exotic {
// The title of a failure while the records are appended.
inline const QString AppendBets = QStringLiteral("Append Bets");
// The title of a failure while the receipt is printed.
inline const QString Receipt = QStringLiteral("Receipt");
}  // namespace exotic

struct ExoticBetToMake {
    int race = 0;                               // the current race at the click
    std::vector<MultibetRecord> combinations;   // the standing preview, in order
    double previewTotal = 0;                    // its cost; 0: there is nothing to save
    int nextBet = 1;                            // record number of the first appended record
    double priorTotal = 0;                      // the bettor's listed prior total
    QStringList priorLines;                     // the prior-bets list as it stands
    bool printReceipt = true;                   // PrintReceipts is not "no"
    QString receiptTitle;                       // Banner, two blanks, the race suffix
    QString bettorName;                         // SelectedBettorName
};

struct MadeExoticBet {
    enum class Outcome {
        Nothing,    // no standing preview: nothing written, printed or changed
        Done,       // every combination appended (and the receipt printed, or its failure in `warning`)
        Failed,     // an append failed: `added` holds the records appended before it
    };
    Outcome outcome = Outcome::Nothing;
    // The saved combinations, Made form, numbered from nextBet on; when
    // Failed only those that reached the live file and its backup.
    std::vector<PriorExoticBet> added;
    // Failed on a backup's append: the record that reached the live file
    // but not its backup (Made form, with its record number). It is in no
    // total and on no receipt; a relisting from the file shows it.
    std::optional<PriorExoticBet> liveOnly;
    double priorTotal = 0;  // the prior total with the added amounts
    // The record number the live file gives its next record: after the
    // added records and after liveOnly.
    int nextBet = 1;
    bool printed = false;
    // Failed: the failure, titled "Append Bets" for an append.
    std::optional<RuntimeError> failure;
    // Done, but the receipt could not be printed (the bet stands): titled
    // "Receipt".
    std::optional<RuntimeError> warning;
};

// Appends the combinations (live file, then backup, combination by
// combination), builds their lines and, when asked, prints the receipt:
// the title, " ", "BET SUMMARY FOR " & name, " ", "     AMT    NUMBERS",
// the prior lines and the added lines, " ", "TOTAL BETS " & the new prior
// total through "$###0.00", end of document. A failed append prints
// nothing.
MadeExoticBet makeExoticBet(const EventSettings& event, const ExoticBetToMake& bet);

// The same over the program-wide state: CurrentRace, PreviewTotal, NextBet,
// PriorBetTotal, PrintReceipts (anything but exactly "no" prints), Banner,
// the race suffix and SelectedBettorName, with the combinations of the
// standing preview and the prior-bets list's lines. Afterwards
// PriorBetCount, PriorBetTotal and NextBet follow the added lines; when
// Done, AmountTotal grows by the preview's cost. Unless Nothing, the preview
// is withdrawn (PreviewTotal 0), also after a failed append, so that a
// second click cannot store the combinations twice. A current race without
// a suffix is Failed before anything is written (the context is the
// FileContext of the moment); the state is then left as it was.
MadeExoticBet MakeExoticBet(const EventSettings& event, RaceState& raceState, RosterState& roster,
                            const std::vector<MultibetRecord>& combinations, const QStringList& priorLines);

}  // namespace qv
