#pragma once
// Registers the setup screen, the data directory screen and the main menu with the screen manager, so that the screens of
// other subsystems reach them by id.

namespace qv {

void registerSetupScreens();

}  // namespace qv
