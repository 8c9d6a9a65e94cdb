/*
 * Registers the bet sheet, listing window and race summary screen types with the screen manager in
 * one call.
 */
#include "betting/screens/betting_screens.h"

#include "betting/screens/frmlistb.h"
#include "betting/screens/frmsheetb.h"
#include "betting/screens/frmsummaryb.h"
#include "ui/screen_manager.h"

namespace qv {

void registerBettingScreens()
{
    ui::ScreenManager::registerScreen<frmsheetb>();
    ui::ScreenManager::registerScreen<frmlistb>();
    ui::ScreenManager::registerScreen<frmsummaryb>();
}

}  // namespace qv
