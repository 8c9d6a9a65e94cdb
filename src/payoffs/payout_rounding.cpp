/*
 * Rounds a payout to the event's step through one template made for float and for double, and maps
 * a stored rounding setting to an index from 1 to 5. Each step converts back to Real, so a float
 * payout passes through the same intermediate roundings a float variable would.
 */
#include "payoffs/payout_rounding.h"

#include <cmath>
#include <optional>

namespace qv {

namespace {

// The rules once, for both precisions: each step is worked out in double
// precision and kept at the precision of Real, as a variable of that type
// holds it.
template <class Real>
Real roundAs(Real x, int roundIndex)
{
    const auto keep = [](double v) { return static_cast<Real>(v); };
    const auto wholePart = [&](Real v) { return keep(std::floor(static_cast<double>(v))); };
    const auto plus = [&](Real n, double step) { return keep(static_cast<double>(n) + step); };

    switch (roundIndex) {
    case 2: {
        // Example: 12.34 becomes 12.39, then 123.9, then 123, then 12.3. 12.35 gives 12.4 only
        // when its held value is not below 12.35.
        Real y = keep(static_cast<double>(x) + 0.05);
        y = keep(static_cast<double>(y) * 10);
        y = wholePart(y);
        return keep(static_cast<double>(y) / 10);
    }
    case 3: {
        const Real n = wholePart(x);
        const Real f = keep(static_cast<double>(x) - static_cast<double>(n));
        // Example: 7.40 has fraction 0.40, which is not below 0.38 but is below 0.63, so it
        // becomes 7.5. A fraction of 0.88 or more goes up to 8.
        if (f < static_cast<Real>(0.13)) return n;
        if (f < static_cast<Real>(0.38)) return plus(n, 0.25);
        if (f < static_cast<Real>(0.63)) return plus(n, 0.5);
        if (f < static_cast<Real>(0.88)) return plus(n, 0.75);
        return plus(n, 1);
    }
    case 4: {
        const Real n = wholePart(x);
        const Real f = keep(static_cast<double>(x) - static_cast<double>(n));
        if (f < static_cast<Real>(0.25)) return n;
        if (f < static_cast<Real>(0.75)) return plus(n, 0.5);
        return plus(n, 1);
    }
    case 5:
        // Example: 6.5 becomes 7, and 6.49 becomes 6.
        return wholePart(keep(static_cast<double>(x) + 0.5));
    default:
        return x;
    }
}

}  // namespace

int payoutRoundIndex(const FieldValue& roundIndex)
{
    const std::optional<double> n = numberIn(roundIndex);
    if (!n) return 1;
    for (int i = 1; i <= RoundIndexCount; ++i) {
        // Only an exact whole match counts, so 2.5 matches no index and gives 1.
        if (*n == i) return i;
    }
    return 1;
}

float RoundPayout(float payout, int roundIndex)
{
    return roundAs<float>(payout, roundIndex);
}

double RoundPayoutWide(double payout, int roundIndex)
{
    return roundAs<double>(payout, roundIndex);
}

}  // namespace qv
