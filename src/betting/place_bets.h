#pragma once
// "Place these Bets" once the cashier has said yes: the sheet's win, place
// and show amounts become records of the picked bettor in the race's bets
// file and its backup, lines of the prior-bets list and a printed receipt.
// The question box and the sheet's cells are the screen's; this is the work
// behind them, on explicit inputs.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "common/field_value.h"
#include "common/records.h"
#include "common/state_groups.h"
#include "common/step_result.h"
#include "common/tables.h"
#include "platform/errors.h"

namespace qv {

namespace place {
inline const QString Title = QStringLiteral("Place Bets");
inline const QString NoBettorMessage = QStringLiteral("Must select bettor first.");
inline const QString NegativeMessage = QStringLiteral("Bet amounts must be positive");
inline const QString AboveLimitMessage = QStringLiteral("Bets above $1,000.00 cannot be placed");
constexpr double Limit = 1000;
// "Post 5 has no horse - its bets cannot be placed".
QString noHorseMessage(int post);
}  // namespace place

// The sheet's cell amounts (the leading number of each cell's text), index
// 1 to 21 by post; index 0 is unused.
struct SheetAmounts {
    std::array<double, PostCount + 1> win{};
    std::array<double, PostCount + 1> place{};
    std::array<double, PostCount + 1> show{};
};

// The prior-bets line of a bet just placed: the horse number right-aligned
// in two characters (a longer one unpadded), a blank, the name cut or padded
// to 15, a blank, the amount "$#,#00.00" and " Win", " Place" or " Show".
QString placedBetLine(const QString& horseNumber, const QString& horseName, double amount, int kind);

// What the networked bet sheet's placing does besides the bet sheet's.
struct PlaceOptions {
    // The data directory's roster is read again into BettorTable before
    // anything is written (other computers add bettors to a shared one); a
    // roster that cannot be read stops the placing.
    bool rereadRoster = false;
    // The receipt shows "BET SUMMARY FOR " and the name on one line.
    bool nameOnSummaryLine = false;
};

struct PlaceBetsRequest {
    double sheetTotal = 0;        // the leading number of the sheet total
    FieldValue bettor;            // SelectedBettorNumber; "" or empty for none
    QString bettorName;           // SelectedBettorName
    const Table2<FieldValue>* horses = nullptr;  // HorseTable
    SheetAmounts cells;
    bool printReceipt = true;     // PrintReceipts is not "no"
    QString receiptTitle;         // banner, two blanks, race suffix
    QStringList priorLines;       // the first PriorBetCount lines of the prior-bets list
    double priorTotal = 0;        // PriorBetTotal
    PlaceOptions options;
};

// One bet written to the live bets file.
struct PlacedBet {
    int cell = 0;          // grid index, to be emptied
    int post = 0;
    int kind = 0;          // BetKind
    double amount = 0;
    int recordNumber = 0;  // 1-based record number in the bets file
    QString line;          // its prior-bets line
    bool inBackup = false; // also appended to the backup
    int race = 0;          // the race whose bets file holds it
    BetRecord record;      // the record as written
};

// A failure, titled with the step it was met in, and that step.
struct PlaceFailure {
    enum class Step {
        Load,     // the read of the roster or the bets before anything was written
        Append,   // the lock, the journals or the appends
        Reload,   // the read of the bets once they were saved
        Odds,     // "Win odds"
        Receipt,  // "Receipt"
    };
    RuntimeError error;
    Step step = Step::Append;
    // A read's failure is shown as soon as the step ends: alone, nothing
    // having been placed, or before the receipt of what was.
    bool shownAtOnce() const { return step == Step::Load || step == Step::Reload; }
};

// The receipt of a placing, or of a sheet total of 0, to be printed once
// any failure of the reload has been shown.
struct PlacingReceipt {
    QString title;                   // banner, two blanks, race suffix
    QString bettorName;              // SelectedBettorName
    bool nameOnSummaryLine = false;  // "BET SUMMARY FOR " and the name on one line
    QStringList lines;               // the prior bets, then the bets just placed
    double total = 0;                // PriorBetTotal after the placing
};

struct PlaceBetsResult {
    // Refused: message and title; nothing written, the sheet unchanged.
    // Failed: failures; `placed` lists what reached the live file. Done:
    // placed (or nothing to place); reset the sheet.
    using Outcome = StepOutcome;
    Outcome outcome = Outcome::Done;
    QString message;
    QString title;  // empty: no title of its own
    // Failed: the failure that stopped the placing before or while
    // appending. Done: any failure after the records were written (the
    // reload of pools and odds, the printer), to be shown before the reset.
    std::vector<PlaceFailure> failures;
    // Done with receipts on: what printPlacingReceipt prints.
    std::optional<PlacingReceipt> receipt;
    // Bets written to the live file, in order. Their cells are emptied,
    // their lines added to the prior-bets list and their amounts taken off
    // the totals, whatever the outcome, so that they are not placed twice.
    std::vector<PlacedBet> placed;
    double priorTotal = 0;  // PriorBetTotal after the placed bets (a refusal: the request's)
    bool resetSheet = false;
    bool printed = false;
    bool oddsRefreshed = false;  // PoolTable holds the odds of the bets written
    bool rosterReread = false;   // BettorTable holds the roster read again
};

// The text of a file error of a placing: the file error text, what was
// written, and the record that reached the bets file but not its backup.
QString placeFailureText(const PlaceBetsResult& result);

// Places the request for the current race: refusals first (no bettor, a
// negative cell, a cell above $1,000.00, a cell of 1 or more on a post
// without a horse), then the data directory's lock (ShareLock; not held:
// refused with sharelock::BusyMessage), the roster read again when asked,
// the bets load, the journals reopened, the appends (win cells of posts
// 1-21, then place, then show; each record to the bets file, then to the
// backup), the lock let go, and the reload of pools and odds; the receipt
// to print comes with the result. The lock keeps NextBet true to the file
// and both files in one order while other computers append to a shared
// folder. Shows no box and prints nothing: every failure is in the result,
// for the screen to report in order, titled by its own step: the lock's
// sharelock::Title, the bets file's "Bets Append", the backup's (its write
// and its close) "Betsbackup Append".
// A sheet total of 0 only hands back the receipt, refused with
// place::NoBettorMessage while no bettor's name is kept (nobody picked since
// the sheet was loaded). Leaves the journals closed.
PlaceBetsResult placeBets(const EventSettings& event, RaceState& raceState, RosterState& roster,
                          const PlaceBetsRequest& request);

// The same over the program-wide state (picked bettor, HorseTable, banner,
// PrintReceipts, PriorBetTotal); NextBet, PoolTable, PriorBetCount and
// PriorBetTotal follow what was written; SelectedBettorNumber is cleared
// when the sheet is reset. A refusal changes none of them.
PlaceBetsResult PlaceSheetBets(const EventSettings& event, RaceState& raceState, RosterState& roster,
                               double sheetTotal, const SheetAmounts& cells, const QStringList& priorLines,
                               const PlaceOptions& options = {});

// Prints the result's receipt, if it has one, in "Courier New" bold 8, and
// ends the job; sets `printed`, or adds the printer's failure under
// "Receipt" to the failures.
void printPlacingReceipt(PlaceBetsResult& result);

}  // namespace qv
