/*
 * Builds the placeholder screen titled "Use Backup Files", whose callback shows frmmenub through
 * the screen manager.
 */
#include "maintenance/screens/backupplaceholder.h"

#include "setup/screens/frmmenub.h"
#include "ui/screen_manager.h"

namespace qv {

backupplaceholder::backupplaceholder()
    : ui::PlaceholderScreen(QStringLiteral("Use Backup Files"), [] { ui::ScreenManager::show<frmmenub>(); })
{
}

}  // namespace qv
