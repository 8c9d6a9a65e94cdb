/*
 * Registers the exotic bet screen, its payoff screen and its summary screen with the screen
 * manager, by type, in one call.
 */
#include "exotics/screens/exotics_screens.h"

#include "exotics/screens/frmmulti.h"
#include "exotics/screens/frmpaymulti.h"
#include "exotics/screens/frmsummmulti.h"
#include "ui/screen_manager.h"

namespace qv {

void registerExoticScreens()
{
    ui::ScreenManager::registerScreen<frmmulti>();
    ui::ScreenManager::registerScreen<frmpaymulti>();
    ui::ScreenManager::registerScreen<frmsummmulti>();
}

}  // namespace qv
