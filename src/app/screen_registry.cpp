/*
 * Calls each subsystem's registration function in turn, so the screen manager knows every screen
 * and command before anything is shown.
 */
#include "app/screen_registry.h"

#include "betting/screens/betting_screens.h"
#include "exotics/screens/exotics_screens.h"
#include "maintenance/screens/maintenance_screens.h"
#include "payoffs/screens/payoffs_screens.h"
#include "roster/screens/roster_screens.h"
#include "setup/screens/setup_screens.h"
#include "transfer/screens/transfer_screens.h"

namespace qv {

// The program calls it once, before it shows the setup screen and before the event loop runs.
void registerAllScreens()
{
    registerSetupScreens();
    registerRosterScreens();
    registerBettingScreens();
    registerPayoffScreens();
    registerExoticScreens();
    registerMaintenanceScreens();
    registerTransferScreens();
}

}  // namespace qv
