#include "roster/screens/frmbettorsb.h"

#include "setup/screens/frmmenub.h"
#include "ui/screen_manager.h"

namespace qv {

frmbettorsb::frmbettorsb()
    : ui::PlaceholderScreen(QStringLiteral("Update Bettors"), [] { ui::ScreenManager::show<frmmenub>(); })
{
}

}  // namespace qv
