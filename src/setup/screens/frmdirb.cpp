#include "setup/screens/frmdirb.h"

#include "setup/screens/frminitb.h"
#include "ui/screen_manager.h"

namespace qv {

frmdirb::frmdirb()
    : ui::PlaceholderScreen(QStringLiteral("Data directory"), [] { ui::ScreenManager::show<frminitb>(); })
{
}

}  // namespace qv
