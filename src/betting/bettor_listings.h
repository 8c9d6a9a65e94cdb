#pragma once
// The race's win, place and show bets listed by bettor, in name order: every
// bet of every bettor, or each bettor's total. Every bettor of the roster is
// listed, also those without bets in the race; bets of a number that is not
// on the roster are left out.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "betting/bettor_sort.h"
#include "common/records.h"
#include "common/state_groups.h"

namespace qv {

namespace listing {
inline const QString Caption = QStringLiteral("Bettor/Bets List");
inline const QString PrintTitle = QStringLiteral("Print Bets by Bettor");
}  // namespace listing

struct ListingSource {
    QString banner;      // the summary's banner box
    QString raceSuffix;  // the summary's race box
    // The summary's horse number and name boxes, [0] = post 1.
    std::array<QString, PostCount> numbers;
    std::array<QString, PostCount> names;
    std::vector<BettorEntry> roster;  // roster rows in row order
    std::vector<BetRecord> bets;      // the race's bets in file order
};

// Title, " ", then per bettor: the name, the bets two to a line (each a
// 45-character half: number "!@@@@", name "!@" x 20, amount, " TO " and
// WIN, PLACE or SHOW), "TOTAL  " and the bettor's total, " "; then " " and
// "TOTAL BETS " with the race's total.
QStringList allBetsByBettor(const ListingSource& source);

// Title, " ", the column titles, " ", one line per bettor (the first 20
// characters of the name, two blanks, the total), " " and "TOTAL BETS ".
QStringList bettorSummary(const ListingSource& source);

// The roster (BettorTable rows 1 to MaxBettors) and the race's bets
// (BetTable rows 1 to MaxBets whose bettor is not 0) of the program-wide
// state, with the summary's boxes. A bettor number that is not a number is
// error 13.
ListingSource ListingSourceOfState(const EventSettings& event, const RosterState& roster, const RaceState& raceState,
                                   const QString& banner, const QString& raceSuffix,
                                   const std::array<QString, PostCount>& numbers,
                                   const std::array<QString, PostCount>& names);

// One copy of a listing on the printer: each line in "Courier New" 8; the
// job is not ended.
void printListing(const QStringList& lines);

}  // namespace qv
