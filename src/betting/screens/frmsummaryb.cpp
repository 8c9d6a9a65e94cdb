#include "betting/screens/frmsummaryb.h"

#include "betting/screens/frmsheetb.h"
#include "ui/screen_manager.h"

namespace qv {

frmsummaryb::frmsummaryb()
    : ui::PlaceholderScreen(QStringLiteral("Race Summary"), [] { ui::ScreenManager::show<frmsheetb>(); })
{
}

}  // namespace qv
