/*
 * Registers the transfer screens and binds the menu and setup transfer commands to their handlers.
 * Each command answers a bool that is tied to how its handler ended.
 */
#include "transfer/screens/transfer_screens.h"

#include "transfer/screens/drive_screens.h"
#include "transfer/screens/frmhelpb.h"
#include "transfer/screens/frmmc.h"
#include "transfer/screens/frmsheetbnw.h"
#include "transfer/screens/network_handlers.h"
#include "transfer/screens/older_screens.h"
#include "transfer/screens/transfer_handlers.h"
#include "ui/commands.h"
#include "ui/screen_manager.h"

namespace qv {

void registerTransferScreens()
{
    ui::ScreenManager::registerScreen<frmmc>();
    ui::ScreenManager::registerScreen<frmdrive>();
    ui::ScreenManager::registerScreen<frmsatdrv>();
    ui::ScreenManager::registerScreen<frmsatun>();
    ui::ScreenManager::registerScreen<frmmainld>();
    ui::ScreenManager::registerScreen<frmexp>();
    ui::ScreenManager::registerScreen<frmimp>();
    ui::ScreenManager::registerScreen<frmtdrv>();
    ui::ScreenManager::registerScreen<frmhelpb>();
    ui::ScreenManager::registerScreen<frmsheetbnw>();

    // The networked-betting commands pass their handler's own answer through unchanged.
    ui::registerCommand(ui::CommandId::StartNetworkedBetting, [] { return startNetworkedBetting(); });
    ui::registerCommand(ui::CommandId::EndNetworkedBetting, [] { return endNetworkMode(); });

    // ExportToFloppy and ImportFromFloppy return nothing, so these two commands answer true
    // however the transfer went.
    ui::registerCommand(ui::CommandId::ExportToFloppy, [] {
        ExportToFloppy();
        return true;
    });
    ui::registerCommand(ui::CommandId::ImportFromFloppy, [] {
        ImportFromFloppy();
        return true;
    });
    // Only Finished counts as done: a No to the role question (Refused) or a screen left up
    // (StaysUp) both answer false.
    ui::registerCommand(ui::CommandId::ImportSatelliteBets,
                        [] { return ImportSatelliteBets() == TransferEnd::Finished; });
    ui::registerCommand(ui::CommandId::LoadSatelliteFiles,
                        [] { return LoadSatelliteFiles() == TransferEnd::Finished; });
    ui::registerCommand(ui::CommandId::ExportSatelliteBets,
                        [] { return ExportSatelliteBets() == TransferEnd::Finished; });
    ui::registerCommand(ui::CommandId::ExportMainFiles, [] {
        const TransferEnd end = ExportMainFiles();
        // The export screen goes back to setup before the result is tested, so this happens on
        // every outcome, Refused and StaysUp included.
        returnToSetup(loadedScreen<frmexp>());
        return end == TransferEnd::Finished;
    });
    ui::registerCommand(ui::CommandId::ShowHelpText, [] { return showHelpText(); });
}

}  // namespace qv
