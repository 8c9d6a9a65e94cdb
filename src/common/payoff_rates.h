#pragma once
// The six win, place and show payoffs of a race per $1 of a winning ticket,
// house taken off: what the payoff calculation gives, the program holds for
// the race and the paying, the winners list and the slip calculator read.
#include <array>

namespace qv {

// In the order of WinningTickets columns 2 to 7.
struct PayoffRates {
    float WinRate = 0;          // win on the first horse
    float PlaceRateFirst = 0;   // place on the first horse
    float ShowRateFirst = 0;    // show on the first horse
    float PlaceRateSecond = 0;  // place on the second horse
    float ShowRateSecond = 0;   // show on the second horse
    float ShowRateThird = 0;    // show on the third horse

    // The rate of WinningTickets column 2 to 7.
    float ofColumn(int column) const;
    // The six in that order.
    std::array<float, 6> values() const;
    static PayoffRates fromValues(const std::array<float, 6>& values);
};

}  // namespace qv
