#pragma once
// The copies question of the printouts that can print several copies, and
// the printing of those copies.
#include <QString>
#include <functional>

namespace qv {

// Asks "Enter number of forms to print" (default "1") under `title` and
// gives the number of copies: 0 for 0, Cancel or an answer without a
// leading number; 1 for an answer below 1 or above 100; else the whole
// copies of the answer (2.5 prints two).
int askCopies(const QString& title);

// Asks `prompt` under `title` ("" gives the program's own title), default
// "1", and gives the number of copies without an upper limit: the whole
// copies of the answer's leading number (2.5 prints two), 0 for Cancel, an
// answer without a leading number or one below 1, and at most the largest
// int, so that a huge answer cannot overflow.
int askCopiesUnlimited(const QString& prompt, const QString& title);

// Prints `copies` copies with printOne (printEachCopy); a printer that fails
// stops the remaining copies and is shown in a box titled `title`. Returns
// false after a failure.
bool printCopies(const QString& title, int copies, const std::function<void()>& printOne);

}  // namespace qv
