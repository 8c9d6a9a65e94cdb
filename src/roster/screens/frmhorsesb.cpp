#include "roster/screens/frmhorsesb.h"

#include "setup/screens/frmmenub.h"
#include "ui/screen_manager.h"

namespace qv {

frmhorsesb::frmhorsesb()
    : ui::PlaceholderScreen(QStringLiteral("Update Horses"), [] { ui::ScreenManager::show<frmmenub>(); })
{
}

}  // namespace qv
