#pragma once
// The one program-wide state, shared by every screen: all the groups of
// common/state_groups.h. It lives for the whole run and belongs to no
// screen. Only the screens and the adapter named in
// docs/ARCHITECTURE.md reach it; plain logic takes the groups it needs as
// parameters. Work values that no later handler reads (records being read,
// names, counts, sums) are the handlers' own local variables.
#include "common/state_groups.h"

#if defined(QV_NO_PROGRAM_STATE) && !defined(QV_STATE_ADAPTER)
#error "common/state.h: logic takes the group of the state it needs as a parameter (common/state_groups.h)"
#endif

namespace qv {

struct ProgramState : EventSettings, RaceState, RosterState, PayoffSession, ExoticSession {
    // Sizes the capacity tables afresh from MaxBets and MaxBettors, emptying
    // them. Error 13 for a capacity that is not a number, 9 for a negative
    // one, 7 for one too large to hold.
    void sizeCapacityTables();
    // The same for the tables of MaxBets rows, and for those of MaxBettors rows.
    void sizeBetTables();
    void sizeBettorTables();
    // Sizes RefundRows and RefundTypes afresh from MaxBets.
    void sizeRefundTables();
};

ProgramState& state();
// Starts the run over: every variable empty, as at program start (tests).
void resetState();

}  // namespace qv
