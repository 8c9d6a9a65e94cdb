#pragma once
// "PRINT BET SHEET" on the horses screen: blank paper bet sheets of the
// current race, printed from HorseTable as last read or saved.
#include <QString>
#include <optional>

#include "common/state_groups.h"
#include "platform/errors.h"

namespace qv {

namespace betsheet {
// The title of the copies question and of the command's reports.
inline const QString Title = QStringLiteral("Print Bet Sheets");
}  // namespace betsheet

// Prints `copies` bet sheets (the answer to the copies question the screen
// asked under betsheet::Title) with the given sheet message (the text of the
// horses screen's message box). A sheet title that cannot be made (no race
// chosen) prints nothing, and a printer that fails stops the copies: the
// failure is handed back, titled betsheet::Title, for the screen to report.
std::optional<RuntimeError> PrintBetSheets(const EventSettings& event, const RaceState& raceState,
                                           const QString& sheetMessage, int copies);

}  // namespace qv
