#pragma once
// The banner every screen shows at its top: the event's name (Banner)
// followed by the suffix of the race being bet.
#include <QString>

#include "common/state_groups.h"

namespace qv {

// RaceSuffix of CurrentRace (" Race3"); error 9 or 13 when CurrentRace is no race.
QString currentRaceSuffix(const EventSettings& event);

// Banner followed by the current race's suffix ("Kentucky Derby Race3"),
// with the errors of currentRaceSuffix.
QString bannerText(const EventSettings& event);

}  // namespace qv
