#pragma once
// CALCULATE PAYOFF over the program-wide state, stage by stage, for the
// payoff screen. Nothing here touches a widget: each stage returns the
// boxes to show and the texts the screen puts in its controls. The handler
// runs:
//
//   const PayoffStart start = CheckPayoffStart(state(), state(), houseText);
//   if (!start.accepted()) -> show start.refusal; nothing has changed
//   switch the screen to its paying phase
//   const PayoffRun run = RunPayoffCalculation(state(), state(), state(), state(), houseText);
//   show run.messages (showPayoffMessages); fill the boxes and the list from run.rates and
//   run.winners as far as run.outcome says; open the grid when run.printed
//
// or the stages of RunPayoffCalculation one by one.
#include <QString>
#include <array>
#include <vector>

#include "common/state_groups.h"
#include "payoffs/payoff_calc.h"
#include "payoffs/winners_list.h"

namespace qv {

// The checks before anything changes, on WinPost, PlacePost, ShowPost,
// HorseTable, PoolTable and Split532 (see checkPayoffStart). When accepted,
// a missing PlacePost or ShowPost holds the post it took.
PayoffStart CheckPayoffStart(const RaceState& raceState, PayoffSession& payoff, const QString& housePercentText);

// The bets file at betsPath read for the payoff through the bets reader:
// the bets journal is closed first (its backup is not touched) and the bets
// file closed again at the end. FileContext is "Bets input" from the open
// on; a missing file fails under "Bet file empty", which stays the context.
// Reports nothing: a failure comes with the records read before it.
PayoffBets readPayoffBets(const QString& betsPath);

// Empties WinningTickets and reads the current race's bets file into it.
// FileContext is "Bets input" from here on, "Bet file empty" when the file
// is missing.
TicketRead ReadRaceWinningTickets(const EventSettings& event, const RaceState& raceState, PayoffSession& payoff);

// Pools, house amount, moves and rates of the current race from PoolTable,
// HorseTable, the finish, Split532 and, with TrackPayoffs "yes", the typed
// TrackRates. When done, Rates, PaidTotal and RoundedPaidTotal take
// the new values; otherwise they are left as they were.
RateResult ComputeRacePayoffRates(const RaceState& raceState, PayoffSession& payoff, const TicketTotals& tickets,
                                  const QString& housePercentText);

// PayoffList and the winners list from WinningTickets, Rates,
// RoundIndex (1 when it is not 1 to 5) and BettorTable (entry n = bettor n).
WinnersList ListRaceWinners(const EventSettings& event, const RosterState& roster, PayoffSession& payoff);

struct PayoffRun {
    enum class Outcome {
        Failed,     // the report is the last message; what was done before stays
        NoWinners,  // the no-winners box; the house amount is shown
        Refused,    // a house percentage outside 0 to 100; nothing after the tickets
        Done,       // listed and printed
    };
    Outcome outcome = Outcome::Done;
    // The boxes to show, in order: one per invalid bets record, then the
    // one that stopped the calculation, if any.
    std::vector<PayoffMessage> messages;
    TicketRead tickets;
    RateResult rates;     // from the rates stage on
    WinnersList winners;  // when listed
    bool listed = false;
    bool printed = false;  // the winners list went to the printer: the grid opens
};

// The stages after the screen's switch, each on what the one before left:
// the winning tickets, the rates, the winners list and its printout.
PayoffRun RunPayoffCalculation(const EventSettings& event, const RaceState& raceState, const RosterState& roster,
                               PayoffSession& payoff, const QString& housePercentText);

// USE TRACK PAYOFF once its six boxes are read: the typed $2 payoffs, in the
// order of the rates, are halved into TrackRates and Rates, and
// TrackPayoffs becomes "yes".
void UseTrackPayoffs(PayoffSession& payoff, const std::array<double, 6>& twoDollarPayoffs);

}  // namespace qv
