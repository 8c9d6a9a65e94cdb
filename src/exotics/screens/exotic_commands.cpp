#include "exotics/screens/exotic_commands.h"

#include <optional>

#include "common/file_error.h"
#include "exotics/exotic_bet_sheet.h"
#include "platform/dialogs.h"
#include "ui/print_copies.h"

namespace qv {

void runPrintExoticBetSheets()
{
    const int copies = askCopiesUnlimited(exotic_sheet::CopiesPrompt, QString());
    if (copies == 0) return;
    if (const std::optional<RuntimeError> failure = PrintExoticBetSheets(copies))
        platform::msgBox(fileErrorText(*failure), platform::MsgButtons::OK, QString());
}

}  // namespace qv
