/*
 * Sets a fixed colour for each of betting pools 0 to 9 of an event.
 */
#include "common/pool_colours.h"

namespace qv {

void FillPoolColours(EventSettings& event)
{
    Table1<std::uint32_t>& c = event.PoolColours;
    c(0) = colours::Cyan;
    c(1) = colours::Green;
    c(2) = colours::Yellow;
    c(3) = colours::Magenta;
    // Pools 4 to 9 all share red.
    for (int pool = 4; pool <= 9; ++pool)
        c(pool) = colours::Red;
}

}  // namespace qv
