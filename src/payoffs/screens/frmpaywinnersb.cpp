#include "payoffs/screens/frmpaywinnersb.h"

#include "setup/screens/frmmenub.h"
#include "ui/screen_manager.h"

namespace qv {

frmpaywinnersb::frmpaywinnersb()
    : ui::PlaceholderScreen(QStringLiteral("Pay Winners"), [] { ui::ScreenManager::show<frmmenub>(); })
{
}

}  // namespace qv
