#pragma once
// The main menu's clear button caption. The menu's load also fills the pool
// colours (common/pool_colours.h) and reopens the bets backup journal
// (common/bet_journals.h).
#include <QString>

#include "common/state_groups.h"

namespace qv {

// "Clear/Refund " & RaceSuffix(CurrentRace) & " Bets" (two blanks before
// the race, as the suffix starts with one).
QString clearBetsCaption(const EventSettings& event);

}  // namespace qv
