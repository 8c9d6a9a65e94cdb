#pragma once
// Registers the bet sheet, the listing window and the race summary with the screen manager, so that the screens of
// other subsystems reach them by id.

namespace qv {

void registerBettingScreens();

}  // namespace qv
