#pragma once
// "FIND WINNERS" of the exotic payoff screen: one exotic bet type of a race
// settled from the race's exotic bets file and the finish marked on the
// post grid - the type's pool, the house cut (taken only when somebody
// won), the payoff of a $1 combination and each winning record's payout, or,
// when nobody won, every bettor's stakes on the type refunded whole.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "common/load_status.h"
#include "common/records.h"
#include "common/state_groups.h"
#include "exotics/multibets_file.h"

namespace qv {

namespace exotic_payoff {
inline const QString MustSelectType = QStringLiteral("Must select bet type first");
inline const QString NoBets = QStringLiteral("No bets on this bet type");
inline const QString RefundHeading = QStringLiteral("NO WINNERS - REFUND");
}  // namespace exotic_payoff

// The winning posts of lines 1, 2 and 3; 0 where a line has no mark.
struct ExoticFinish {
    std::array<int, 3> posts{};
    bool threePosts = false;  // trifecta and pick 3: line 3 is read
};

// The finish marked on the grid for a type: on each line the highest marked
// post; line 3 only for "T" and "P3" (for the other types the third post of
// a winning record is 0).
ExoticFinish exoticFinish(const QString& type, const std::array<std::vector<int>, 3>& markedPosts);

// A record wins when its posts equal the finish in order. A line without a
// mark has no winner, so nothing matches it (for "T" and "P3" that includes
// line 3: an unmarked third line is not post 0).
bool matchesFinish(const MultibetRecord& r, const ExoticFinish& finish);

struct ExoticPayoff {
    enum class Outcome {
        NoBets,   // no money on the type (pool and winning money both 0):
                  // "No bets on this bet type"
        Refund,   // money on the type, none of it on a winner
        Winners,
    };
    Outcome outcome = Outcome::NoBets;
    double pool = 0;          // amounts of every record of the type
    double winningMoney = 0;  // amounts of the winning records
    double houseCut = 0;      // pool x house percent / 100 (Winners only)
    double netPool = 0;       // pool - house cut (Winners only)
    double perDollar = 0;     // net pool / winning money (Winners only)
    // Winners: name, blank, payout ("$#,##0.00") per winning record in file
    // order. Refund: "NO WINNERS - REFUND", " ", then name, blank, refund per
    // roster bettor with stakes on the type, in roster order. A bettor
    // number on no roster row is listed as "Bettor " & number (after the
    // roster's lines on a refund), so every winner is listed and the refund
    // lines add up to the pool.
    QStringList lines;
};

// Settles `type` (exact, case-sensitive) over the records of a race.
// `roster` holds the roster's bettors in roster order; the first whose
// number equals a record's bettor names it.
ExoticPayoff computeExoticPayoff(const std::vector<MultibetRecord>& records, const QString& type,
                                 const ExoticFinish& finish, double housePercent,
                                 const std::vector<BettorRecord>& roster);

// The same over the program-wide state: the current race's exotic bets file
// (read whole first: a failed read gives its failure and no payoff; the
// backup is not counted, so the status never holds its notice),
// ExoticHousePercent (empty counts 0) and the bettor rows of BettorTable.
// Any other failure (a CurrentRace that is no race, a house percent that is
// no number, a sum beyond the range of a double) also comes back in the
// status, with no payoff. BetTable is not touched.
struct ExoticPayoffRun {
    ExoticPayoff payoff;
    LoadStatus status = LoadStatus::complete();
};
ExoticPayoffRun FindExoticWinners(const EventSettings& event, const RosterState& roster, const ExoticSession& exotic,
                                  const QString& type,
                                  const std::array<std::vector<int>, 3>& markedPosts);

}  // namespace qv
