#pragma once
// The list of the bettor finder: the sorted roster shown from the first name
// at or after a typed text, each line carrying its bettor number.
#include <QListWidget>
#include <QString>

#include "betting/bettor_sort.h"

namespace qv {

// Fills the list from SortedBettors (sorted beforehand) starting at the
// text; false, with the list left as it was, when no name qualifies.
bool fillBettorList(QListWidget* list, const QString& text);
// The same from a listing already made.
bool fillBettorList(QListWidget* list, const BettorListing& listing);

// A line of the list clicked: its bettor becomes the picked bettor
// (SelectedBettorName, SelectedBettorNumber) and PriorBetTotal starts at 0.
// Returns the name, for the finder's box.
QString pickBettorOfLine(const QListWidgetItem& item);

}  // namespace qv
