#include "exotics/screens/frmmulti.h"

#include "setup/screens/frmmenub.h"
#include "ui/screen_manager.h"

namespace qv {

frmmulti::frmmulti()
    : ui::PlaceholderScreen(QStringLiteral("MultiBets"), [] { ui::ScreenManager::show<frmmenub>(); })
{
}

}  // namespace qv
