#pragma once
// What the exotic screens show of their commands' logic.

namespace qv {

// PRINT BET SHEETS of the exotic bet screen: asks for the number of copies
// under the program's own title, prints them and shows a printer failure
// under the same title.
void runPrintExoticBetSheets();

}  // namespace qv
