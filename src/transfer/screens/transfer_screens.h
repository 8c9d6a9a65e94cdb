#pragma once
// Registers the multiple-computer screen, the thumb-drive windows, the older transfer screens, the help window and the networked bet sheet, and the transfer commands of the menu and the setup screen with the screen manager, so that the screens of
// other subsystems reach them by id.

namespace qv {

void registerTransferScreens();

}  // namespace qv
