#pragma once
// "PRINT BET SHEET" on the horses screen: blank paper bet sheets of the
// current race, printed from HorseTable as last read or saved.
#include <QString>

namespace qv {

// Asks for the number of copies and prints them with the given sheet
// message (the text of the horses screen's message box).
void PrintBetSheets(const QString& sheetMessage);

}  // namespace qv
