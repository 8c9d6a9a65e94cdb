#pragma once
// "PRINT BET SHEET" on the exotic bet screen: blank paper sheets on which
// bettors write their exotic bets, five blocks of the bet-type rows a copy.
#include <QString>

namespace qv {

namespace exotic_sheet {
inline const QString CopiesPrompt = QStringLiteral("Enter number of copies to print");
}  // namespace exotic_sheet

// Asks for the number of copies (under the program's own title) and prints
// them in "MS Sans Serif" 10, each copy five blocks of 13 lines. A printer
// failure is shown to the operator and stops the copies.
void PrintExoticBetSheets();

}  // namespace qv
