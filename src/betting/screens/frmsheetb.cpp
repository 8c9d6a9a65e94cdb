#include "betting/screens/frmsheetb.h"

#include "setup/screens/frmmenub.h"
#include "ui/screen_manager.h"

namespace qv {

frmsheetb::frmsheetb()
    : ui::PlaceholderScreen(QStringLiteral("Bet Sheet"), [] { ui::ScreenManager::show<frmmenub>(); })
{
}

}  // namespace qv
