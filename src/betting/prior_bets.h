#pragma once
// A bettor's prior bets: the bets already saved in the current race's bets
// file, listed on the bet sheet when the bettor is picked, and their
// deletion with a refund printout.
#include <QString>
#include <optional>
#include <vector>

#include "common/field_value.h"
#include "common/file_pair.h"
#include "common/load_status.h"
#include "common/records.h"
#include "common/state_groups.h"
#include "common/step_result.h"
#include "common/tables.h"

namespace qv {

namespace prior {
// Why a deletion was refused; nothing was printed or written.
inline const QString OtherRaceMessage =
    QStringLiteral("The selected prior bets belong to another race - pick the bettor again; nothing was deleted");
inline const QString ChangedMessage =
    QStringLiteral("The bets file has changed since the prior bets were listed - pick the bettor again; nothing was deleted");
inline const QString TooManyBetsMessage =
    QStringLiteral("The bets file of this race holds more bets than the maximum number of bets - nothing was deleted");
}  // namespace prior

// The two forms of a prior-bets line: the pick's listing form and the
// deletion's relisting (short) form.
enum class PriorLineForm { Listing, Short };

// "Win", "Place" or "Show" for kind 1, 2 or 3; any other kind keeps the
// text of the previous listed bet ("" before the first).
QString betKindText(float kind, const QString& previous);

// The pieces every prior-bets line shows alike, also the lines of placed
// bets: the first 15 characters of the horse's name padded to 15
// ("!@@@@@@@@@@@@@@@") and the amount through "$#,#00.00".
QString listedHorseName(const QString& horseName);
QString listedAmount(double amount);

// One line in either form. Listing: number "!@@", blank, the first 15
// characters of the name "!@@@@@@@@@@@@@@@", blank, amount "$#,#00.00",
// blank, kind "!@@@@@". Short: name, amount with no blank before it, blank,
// kind.
QString priorBetLine(PriorLineForm form, const QString& horseNumber, const QString& horseName, double amount,
                     const QString& kindText);

// One listed prior bet: its line, and what the line stands for - the race
// it was listed in, its 1-based record number among all records of that
// race's bets file and the whole record - so that a later deletion can tell
// whether the file still holds it.
struct PriorBet {
    QString text;
    int race = 0;
    int recordNumber = 0;
    BetRecord record;
};

// A bettor's prior bets in file order and their total. A failed status
// (titled with the file context of the failure) keeps the lines read up to it.
struct PriorBetList {
    std::vector<PriorBet> lines;
    double total = 0;
    LoadStatus status = LoadStatus::complete();
};

// Reads race's bets file in the event's data directory and lists every
// record whose bettor number equals `bettor` (no bettor picked: no
// records), its horse taken from `horses` (HorseTable: number in column 3,
// name in column 4); a record whose post lies outside 1 to 21 is listed
// without a horse. The bet journals are closed first and the file is
// closed again at the end; it is not reopened for appending.
PriorBetList readPriorBets(const EventSettings& event, int race, const FieldValue& bettor,
                           const Table2<FieldValue>& horses, PriorLineForm form);

// Picking a bettor: the prior bets of SelectedBettorNumber in the current
// race in the listing form. Sets PriorBetCount and PriorBetTotal to what was
// listed, AmountTotal and PreviewTotal to 0.
PriorBetList ListPriorBetsOfSelectedBettor(const EventSettings& event, const RaceState& raceState,
                                           RosterState& roster);

// Everything a deletion acts on, explicit.
struct PriorBetDeletion {
    int race = 0;                // the current race
    FieldValue bettor;           // SelectedBettorNumber
    QString bettorName;          // SelectedBettorName
    const Table2<FieldValue>* horses = nullptr;  // HorseTable
    int maxBets = 0;
    bool printTotal = true;      // PrintReceipts is not "no"
    // The networked sheet prints the total also with receipts off; only the
    // end of the job still follows PrintReceipts.
    bool totalWithReceiptsOff = false;
    std::vector<PriorBet> selected;  // the selected lines, first to last
};

struct PriorBetDeletionResult {
    // Refused: message says why; nothing printed or written. Failed:
    // failure; nothing printed, both files as they were. Done: refund
    // printed, files rewritten, remaining relisted.
    using Outcome = StepOutcome;
    Outcome outcome = Outcome::Done;
    QString message;
    std::optional<RuntimeError> failure;
    // Done, but only the bets file took the deletion: its backup could not
    // be written nor the bets file put back. Says so, naming the backup,
    // under the backup's title.
    std::optional<PairError> warning;
    // Done: the bettor's remaining prior bets in the short form (a failure
    // of this relisting shows in its own status).
    PriorBetList remaining;
    double refundTotal = 0;
};

// Deletes the selected prior bets of one race. The event's data directory's
// lock (ShareLock) is held from the read to the rewrite; not held, the
// deletion is refused with sharelock::BusyMessage. The race's bets file there is read
// completely first (more than maxBets records is refused); every selected
// line must be of this race and describe the record of its number exactly,
// else the whole deletion is refused. Then the bets file and its backup are
// each replaced whole by the records read less the selected ones
// (rewriteBetsPair): refused, with its message, while the backup holds more
// records than the bets file; a failure that changed nothing is
// Failed. Only when the bets file holds the change is the refund
// printed (a backup that could not follow is the result's warning): "Refund Bets", name & " for " & race suffix, " ", the selected
// lines, and with printTotal " ", "Total Refund " & total ("$#,##0.00") and
// the end of the job (without, the job stays open; totalWithReceiptsOff
// prints the total all the same). Finally the bettor's remaining bets are
// listed in the short form.
PriorBetDeletionResult deletePriorBets(const EventSettings& event, const PriorBetDeletion& deletion);

// "Delete Selected Prior Bets" over the program-wide state: the current
// race, the picked bettor, HorseTable, MaxBets and PrintReceipts. When done,
// PriorBetCount and PriorBetTotal follow the relisted lines.
PriorBetDeletionResult DeleteSelectedPriorBets(const EventSettings& event, const RaceState& raceState,
                                               RosterState& roster, const std::vector<PriorBet>& selected,
                                               bool totalWithReceiptsOff = false);

}  // namespace qv
