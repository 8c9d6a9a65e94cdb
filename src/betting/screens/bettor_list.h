#pragma once
// The bettor list of the two betting screens' finders: the sorted roster
// shown from the first name at or after a typed text, each line carrying
// its bettor number.
#include <QListWidget>
#include <QString>

namespace qv {

// Fills the list from SortedBettors (sorted beforehand) starting at the
// text; false, with the list left as it was, when no name qualifies.
bool fillBettorList(QListWidget* list, const QString& text);

}  // namespace qv
