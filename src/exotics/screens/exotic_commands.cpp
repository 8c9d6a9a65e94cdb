/*
 * Asks for a number of copies and does nothing on 0; otherwise prints that many exotic bet sheets
 * under the current receipt setting and shows any printer failure.
 */
#include "exotics/screens/exotic_commands.h"

#include <optional>

#include "common/state.h"
#include "exotics/exotic_bet_sheet.h"
#include "ui/error_report.h"
#include "ui/print_copies.h"

namespace qv {

void runPrintExoticBetSheets()
{
    const int copies = askCopiesUnlimited(exotic_sheet::CopiesPrompt, QString());
    if (copies == 0) return;
    if (const std::optional<RuntimeError> failure = PrintExoticBetSheets(state().PrintReceipts, copies))
        showFailure(QString(), *failure);
}

}  // namespace qv
