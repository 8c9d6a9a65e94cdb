/*
 * Hands each of the three setup screen types to the screen manager's registry, one template call
 * per type, so other screens can reach them.
 */
#include "setup/screens/setup_screens.h"

#include "setup/screens/frmdirb.h"
#include "setup/screens/frminitb.h"
#include "setup/screens/frmmenub.h"
#include "ui/screen_manager.h"

namespace qv {

void registerSetupScreens()
{
    ui::ScreenManager::registerScreen<frminitb>();
    ui::ScreenManager::registerScreen<frmdirb>();
    ui::ScreenManager::registerScreen<frmmenub>();
}

}  // namespace qv
