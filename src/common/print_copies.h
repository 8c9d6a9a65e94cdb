#pragma once
// The printing of the printouts that can print several copies.
#include <functional>
#include <optional>

#include "common/field_value.h"
#include "platform/errors.h"

namespace qv {

// Prints `copies` copies with printOne, each ended as a job of its own
// unless PrintReceipts is "no" (then they follow one another in one open
// job). A printer that fails stops the remaining copies and its failure is
// handed back.
std::optional<RuntimeError> printEachCopy(const FieldValue& printReceipts, int copies,
                                          const std::function<void()>& printOne);

}  // namespace qv
