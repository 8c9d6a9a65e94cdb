/*
 * Converts the six payoff rates to and from an array in WinningTickets column order.
 */
#include "common/payoff_rates.h"

#include <cstddef>

namespace qv {

float PayoffRates::ofColumn(int column) const
{
    // Column 2 maps to index 0 and column 7 to index 5; any other column makes at() throw
    // std::out_of_range.
    return values().at(static_cast<std::size_t>(column - 2));
}

std::array<float, 6> PayoffRates::values() const
{
    return {WinRate, PlaceRateFirst, ShowRateFirst, PlaceRateSecond, ShowRateSecond, ShowRateThird};
}

PayoffRates PayoffRates::fromValues(const std::array<float, 6>& v)
{
    return PayoffRates{v[0], v[1], v[2], v[3], v[4], v[5]};
}

}  // namespace qv
