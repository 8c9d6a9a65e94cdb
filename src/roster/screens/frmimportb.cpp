#include "roster/screens/frmimportb.h"

#include "setup/screens/frminitb.h"
#include "ui/screen_manager.h"

namespace qv {

frmimportb::frmimportb()
    : ui::PlaceholderScreen(QStringLiteral("Import external files"), [] { ui::ScreenManager::show<frminitb>(); })
{
}

}  // namespace qv
