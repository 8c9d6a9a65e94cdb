#include "setup/menu.h"

#include "common/banner.h"

namespace qv {

QString clearBetsCaption()
{
    return QStringLiteral("Clear/Refund ") + currentRaceSuffix() + QStringLiteral(" Bets");
}

}  // namespace qv
