#pragma once
// Registers the file viewer, and the menu's two race-file commands with the screen manager, so that the screens of
// other subsystems reach them by id.

namespace qv {

void registerMaintenanceScreens();

}  // namespace qv
