#include "setup/menu.h"

#include "common/banner.h"
#include "common/state.h"

namespace qv {

QString clearBetsCaption()
{
    return QStringLiteral("Clear/Refund ") + currentRaceSuffix(state()) + QStringLiteral(" Bets");
}

}  // namespace qv
