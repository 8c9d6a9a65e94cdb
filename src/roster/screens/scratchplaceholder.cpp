/*
 * A placeholder titled "Scratch a Horse" whose return action shows the horses screen.
 */
#include "roster/screens/scratchplaceholder.h"

#include "roster/screens/frmhorsesb.h"
#include "ui/screen_manager.h"

namespace qv {

scratchplaceholder::scratchplaceholder()
    : ui::PlaceholderScreen(QStringLiteral("Scratch a Horse"), [] { ui::ScreenManager::show<frmhorsesb>(); })
{
}

}  // namespace qv
