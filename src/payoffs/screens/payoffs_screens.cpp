/*
 * Registers the three payoff screen types with the screen manager, one call each, so other
 * subsystems' screens can reach them by id.
 */
#include "payoffs/screens/payoffs_screens.h"

#include "payoffs/screens/frmanyb.h"
#include "payoffs/screens/frmpaywinnersb.h"
#include "payoffs/screens/frmprintb.h"
#include "ui/screen_manager.h"

namespace qv {

void registerPayoffScreens()
{
    ui::ScreenManager::registerScreen<frmpaywinnersb>();
    ui::ScreenManager::registerScreen<frmanyb>();
    ui::ScreenManager::registerScreen<frmprintb>();
}

}  // namespace qv
