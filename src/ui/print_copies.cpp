/*
 * Asks how many forms to print and prints them: the answer's leading number is clamped to a count,
 * then printEachCopy gets it, printOne and the print-receipts setting, and a failure it returns is
 * shown under the title.
 */
#include "ui/print_copies.h"

#include <limits>

#include "common/numbers.h"
#include "common/print_copies.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "ui/error_report.h"

namespace qv {

namespace {
const QString CopiesPrompt = QStringLiteral("Enter number of forms to print");
constexpr double MaxCopies = 100;

// The leading number of the answer to a copies question (0 for Cancel).
double copiesAnswer(const QString& prompt, const QString& title)
{
    return leadingNumber(platform::inputBox(prompt, title, QStringLiteral("1")));
}
}  // namespace

int askCopies(const QString& title)
{
    const double answer = copiesAnswer(CopiesPrompt, title);
    if (answer == 0) return 0;
    // Out of range falls back to one copy, so 0.5 or 250 gives 1, while 3.7 truncates to 3.
    if (answer < 1 || answer > MaxCopies) return 1;
    return static_cast<int>(answer);
}

int askCopiesUnlimited(const QString& prompt, const QString& title)
{
    const double answer = copiesAnswer(prompt, title);
    if (!(answer >= 1)) return 0;
    constexpr int most = std::numeric_limits<int>::max();
    // Capped before the cast, as a double beyond int's range has no int value: 3e9 gives
    // 2147483647.
    if (answer >= static_cast<double>(most)) return most;
    return static_cast<int>(answer);
}

bool printCopies(const QString& title, int copies, const std::function<void()>& printOne)
{
    const std::optional<RuntimeError> failure = printEachCopy(state().PrintReceipts, copies, printOne);
    if (!failure) return true;
    showFailure(title, *failure);
    return false;
}

}  // namespace qv
