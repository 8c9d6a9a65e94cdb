#pragma once
// Registers the exotic bet sheet, its payoffs and its summary with the screen manager, so that the screens of
// other subsystems reach them by id.

namespace qv {

void registerExoticScreens();

}  // namespace qv
