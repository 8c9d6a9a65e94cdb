/*
 * Hands the horses, bettors and bettor-import screen classes to ui::ScreenManager, which then
 * reaches each screen by its id.
 */
#include "roster/screens/roster_screens.h"

#include "roster/screens/frmbettorsb.h"
#include "roster/screens/frmhorsesb.h"
#include "roster/screens/frmimportb.h"
#include "ui/screen_manager.h"

namespace qv {

void registerRosterScreens()
{
    ui::ScreenManager::registerScreen<frmhorsesb>();
    ui::ScreenManager::registerScreen<frmbettorsb>();
    ui::ScreenManager::registerScreen<frmimportb>();
}

}  // namespace qv
