#pragma once
// The boxes a payoff stage hands back, shown in order.
#include <vector>

#include "payoffs/payoff_calc.h"

namespace qv {

// Shows the boxes in order, each with an OK button; one without a title of
// its own has the program's.
void showPayoffMessages(const std::vector<PayoffMessage>& messages);

}  // namespace qv
