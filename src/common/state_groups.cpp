/*
 * Sizes each state group's tables from the settings' capacities. MaxBets or MaxBettors is rounded
 * to a whole number by toIndex, which is handed to the groups' sizing methods. Each resize empties
 * the table.
 */
#include "common/state_groups.h"

namespace qv {

bool bettorPicked(const FieldValue& selected)
{
    return !selected.isEmpty() && !selected.toText().isEmpty();
}

void RaceState::sizeRefundRows(int bets)
{
    RefundRows.resize(bets, 5);
    RefundTypes.resize(bets);
}

void RaceState::sizeBetRows(int bets)
{
    BetTable.resize(bets, 4);
    // The refund tables have one row per bet, so sizing the bet rows always resizes them too.
    sizeRefundRows(bets);
}

void RosterState::sizeBettorRows(int bettors)
{
    BettorTable.resize(bettors, 2);
    SortedBettors.resize(bettors, 6);
    ImportedBettors.resize(bettors, 2);
    BettorNumberMap.resize(bettors, 2);
}

void PayoffSession::sizeBettorRows(int bettors)
{
    WinningTickets.resize(bettors, 7);
    PayoffList.resize(bettors, 3);
}

void sizeBetTables(const EventSettings& event, RaceState& raceState)
{
    raceState.sizeBetRows(toIndex(event.MaxBets.toNumber()));
}

void sizeRefundTables(const EventSettings& event, RaceState& raceState)
{
    raceState.sizeRefundRows(toIndex(event.MaxBets.toNumber()));
}

void sizeBettorTables(const EventSettings& event, RosterState& roster, PayoffSession& payoff)
{
    const int bettors = toIndex(event.MaxBettors.toNumber());
    roster.sizeBettorRows(bettors);
    payoff.sizeBettorRows(bettors);
}

}  // namespace qv
