#pragma once
// The computer's role in an event run on several computers, held in the
// two program-wide flags MainComputerMode and SatelliteComputerMode (in
// memory only). The guards of the menu and the roster compare them exactly
// with "yes", so empty flags are single-computer mode.
#include <QString>
#include <functional>

#include "common/state_groups.h"

namespace qv {

namespace role {
inline const QString MainQuestion = QStringLiteral("Is this the main computer?");
}  // namespace role

// Every visit of the multiple-computer screen starts with both flags "no".
void StartComputerRoleVisit(EventSettings& event);

// Leaving through step 6: when neither flag was set by a transfer, asks
// isMain, which the screen puts as "Is this the main computer?" (Yes/No, no
// title of its own); No (false) makes this a satellite (main "no");
// otherwise the main flag becomes "yes" and the satellite flag keeps its
// value.
void DecideComputerRole(EventSettings& event, const std::function<bool()>& isMain);

// Leaving for single-computer mode: both flags "no".
void SetSingleComputerMode(EventSettings& event);

}  // namespace qv
