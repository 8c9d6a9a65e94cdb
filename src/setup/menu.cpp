/*
 * Builds the main menu's clear button caption from the current race's suffix.
 */
#include "setup/menu.h"

#include "common/banner.h"

namespace qv {

QString clearBetsCaption(const EventSettings& event)
{
    return QStringLiteral("Clear/Refund ") + currentRaceSuffix(event) + QStringLiteral(" Bets");
}

}  // namespace qv
