#include "common/pool_colours.h"

#include "common/state.h"

namespace qv {

void FillPoolColours()
{
    Table1<std::uint32_t>& c = state().PoolColours;
    c(0) = colours::Cyan;
    c(1) = colours::Green;
    c(2) = colours::Yellow;
    c(3) = colours::Magenta;
    for (int pool = 4; pool <= 9; ++pool)
        c(pool) = colours::Red;
}

}  // namespace qv
