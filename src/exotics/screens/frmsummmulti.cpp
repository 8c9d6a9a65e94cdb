#include "exotics/screens/frmsummmulti.h"

#include "ui/screen_manager.h"

namespace qv {

frmsummmulti::frmsummmulti()
    : ui::PlaceholderScreen(QStringLiteral("Multibet summary"), [this] { ui::ScreenManager::closeWindow(this); })
{
}

}  // namespace qv
