#pragma once
// Registers the horses, bettors and bettor-import screens with the screen manager, so that the screens of
// other subsystems reach them by id.

namespace qv {

void registerRosterScreens();

}  // namespace qv
