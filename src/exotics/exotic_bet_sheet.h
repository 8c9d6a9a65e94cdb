#pragma once
// "PRINT BET SHEET" on the exotic bet screen: blank paper sheets on which
// bettors write their exotic bets, five blocks of the bet-type rows a copy.
#include <QString>
#include <optional>

#include "common/field_value.h"
#include "platform/errors.h"

namespace qv {

namespace exotic_sheet {
inline const QString CopiesPrompt = QStringLiteral("Enter number of copies to print");
}  // namespace exotic_sheet

// Prints `copies` copies (the answer to the copies question the screen asked
// under the program's own title) in "MS Sans Serif" 10, each copy five
// blocks of 13 lines. A printer failure stops the copies and is handed back
// for the screen to show, as the question was, under the program's title.
std::optional<RuntimeError> PrintExoticBetSheets(const FieldValue& printReceipts, int copies);

}  // namespace qv
