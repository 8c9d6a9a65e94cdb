#include "exotics/screens/frmpaymulti.h"

#include "exotics/screens/frmmulti.h"
#include "ui/screen_manager.h"

namespace qv {

frmpaymulti::frmpaymulti()
    : ui::PlaceholderScreen(QStringLiteral("Multibet payoffs"), [] { ui::ScreenManager::show<frmmulti>(); })
{
}

}  // namespace qv
