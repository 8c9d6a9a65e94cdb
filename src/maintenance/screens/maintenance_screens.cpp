/*
 * Registers the file viewer screen and the menu's two race-file commands, each of which runs its
 * dialog-driven maintenance and returns true, since any failure is already reported inside.
 */
#include "maintenance/screens/maintenance_screens.h"

#include "maintenance/screens/frmfixb.h"
#include "maintenance/screens/maintenance_dialogs.h"
#include "ui/commands.h"
#include "ui/screen_manager.h"

namespace qv {

void registerMaintenanceScreens()
{
    ui::ScreenManager::registerScreen<frmfixb>();

    ui::registerCommand(ui::CommandId::ClearAndRefundRace, [] {
        runClearAndRefundRace();
        return true;
    });
    ui::registerCommand(ui::CommandId::UseBackupFiles, [] {
        runUseBackupFiles();
        return true;
    });
}

}  // namespace qv
