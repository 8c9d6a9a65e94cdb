#pragma once
// Rounding a bettor's payout to the event's step. The same rules serve the
// winners list, which works on single-precision payouts, and PAY WINNER and
// the slip calculator, which work in double precision: the two may round the
// same stored payout differently (0.35 held as a float lies just below 0.35).
#include "common/field_value.h"

namespace qv {

// RoundIndex: 1 "0.01", 2 "0.10", 3 "0.25", 4 "0.50", 5 "1.00".
constexpr int RoundIndexCount = 5;

// The rounding index a setting holds: exactly 1 to 5; any other value (a
// fraction, 0, 6, a text, an empty value) is 1, which leaves payouts as they
// are.
int payoutRoundIndex(const FieldValue& roundIndex);

// Rounds a payout to the step of roundIndex, every intermediate value held
// in single precision:
//   2: Int((x + 0.05) * 10) / 10
//   3: the whole part plus 0, 0.25, 0.5, 0.75 or 1 by the fraction against
//      0.13, 0.38, 0.63 and 0.88 (as floats; a fraction equal to one goes up)
//   4: the whole part plus 0, 0.5 or 1 by the fraction against 0.25 and 0.75
//   5: Int(x + 0.5)
// Int is the largest whole number not above. Index 1 and any index outside
// 1 to 5 leave x unchanged.
float RoundPayout(float payout, int roundIndex);

// The same rules with every value, the thresholds included, in double
// precision (PAY WINNER and the slip calculator).
double RoundPayoutWide(double payout, int roundIndex);

}  // namespace qv
