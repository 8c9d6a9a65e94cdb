#include "maintenance/screens/frmfixb.h"

#include "setup/screens/frmmenub.h"
#include "ui/screen_manager.h"

namespace qv {

frmfixb::frmfixb()
    : ui::PlaceholderScreen(QStringLiteral("Fix Files"), [] { ui::ScreenManager::show<frmmenub>(); })
{
}

}  // namespace qv
