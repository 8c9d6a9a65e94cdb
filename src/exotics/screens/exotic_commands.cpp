#include "exotics/screens/exotic_commands.h"

#include <optional>

#include "exotics/exotic_bet_sheet.h"
#include "ui/error_report.h"
#include "ui/print_copies.h"

namespace qv {

void runPrintExoticBetSheets()
{
    const int copies = askCopiesUnlimited(exotic_sheet::CopiesPrompt, QString());
    if (copies == 0) return;
    if (const std::optional<RuntimeError> failure = PrintExoticBetSheets(copies))
        showFailure(QString(), *failure);
}

}  // namespace qv
