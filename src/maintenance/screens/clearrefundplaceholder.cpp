/*
 * Builds the placeholder screen titled "Clear/Refund Bets", whose callback, given at construction,
 * shows frmmenub through the screen manager.
 */
#include "maintenance/screens/clearrefundplaceholder.h"

#include "setup/screens/frmmenub.h"
#include "ui/screen_manager.h"

namespace qv {

clearrefundplaceholder::clearrefundplaceholder()
    : ui::PlaceholderScreen(QStringLiteral("Clear/Refund Bets"), [] { ui::ScreenManager::show<frmmenub>(); })
{
}

}  // namespace qv
