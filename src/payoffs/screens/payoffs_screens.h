#pragma once
// Registers the payoff screen, the slip calculator and the payoff list with the screen manager, so that the screens of
// other subsystems reach them by id.

namespace qv {

void registerPayoffScreens();

}  // namespace qv
