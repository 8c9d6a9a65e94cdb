/*
 * Builds the banner text by appending the suffix of the event's current race to the event's Banner
 * text.
 */
#include "common/banner.h"

namespace qv {

QString currentRaceSuffix(const EventSettings& event)
{
    return event.RaceSuffix(event.currentRace());
}

QString bannerText(const EventSettings& event)
{
    return event.Banner.toText() + currentRaceSuffix(event);
}

}  // namespace qv
