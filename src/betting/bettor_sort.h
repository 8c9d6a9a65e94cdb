#pragma once
// The roster in name order for the bet sheet's bettor list, and the finder's
// choice of where that list starts for the text typed in the name box.
//
// Names and typed text compare character code by character code (QString
// comparison, no locale and no case folding): upper case sorts before lower
// case, so the built-in "AnyBettor" comes after "AZURE" and before "BRAVO".
#include <QString>
#include <vector>

#include "common/records.h"
#include "common/state_groups.h"

namespace qv {


// The listed bettors of roster rows in name order: every row except those
// with number 0 (an empty slot) or an empty name, each listed once whatever
// its name ("zzz" and names after it included); equal names keep their row
// order.
std::vector<BettorEntry> sortBettorsByName(const std::vector<BettorEntry>& roster);

// The listed bettors of BettorTable rows 1 to MaxBettors in name order, as
// sortBettorsByName gives them, without making entries of the rows not
// listed. Every row is read whole: a bettor number that is not a number is
// error 13, MaxBettors beyond the table error 9.
std::vector<BettorEntry> listedBettorsByName(const EventSettings& event, const RosterState& roster);

// Rebuilds SortedBettors from BettorTable rows 1 to MaxBettors: rows 1 to n
// hold the n listed bettors in name order (column 1 the number as a number,
// column 2 the name as text) and every later row up to MaxBettors is empty
// (no number, no name). A bettor number that is not a number is error 13,
// MaxBettors beyond either table error 9; both leave SortedBettors as it
// was.
void SortBettorsByName(const EventSettings& event, RosterState& roster);

// Where the bettor list starts for a typed text, and what it then shows.
struct BettorListing {
    bool found = false;               // false: the list stays as it was
    std::vector<BettorEntry> items;   // name and number of each line, in order
};

// The first of the sorted rows whose name, cut to the length of the text,
// equals or follows the text is the start row; the listing runs from it up
// to the first row with an empty name. An empty text starts at the first
// row (and lists nothing when the roster is empty); an empty row never
// starts a non-empty text.
BettorListing listBettorsFrom(const std::vector<BettorEntry>& sortedRows, const QString& text);

// listBettorsFrom over SortedBettors rows 1 to MaxBettors (empty rows read
// as number 0 and name ""). It does not sort: SortBettorsByName comes first.
BettorListing ListBettorsFrom(const EventSettings& event, const RosterState& roster, const QString& text);

}  // namespace qv
