#pragma once
// "PREVIEW THE BET": one composed exotic bet expanded into its single
// combinations, the preview list lines and the cost. No screen, no file: the
// screen reads its controls into a BetComposition, checks the race and the
// bettor itself, and shows what comes back.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "exotics/multibets_file.h"

namespace qv {

// The most single combinations one preview holds.
constexpr int MaxCombinations = 400;

// What the exotic bet screen holds when the preview is asked for.
struct BetComposition {
    QString type;                          // ExoticBetType code, empty when none chosen
    std::array<std::vector<int>, 3> lines; // posts marked on lines 1, 2, 3 (any order)
    std::array<bool, 3> boxed{};           // BOX ticks of lines 1, 2, 3
    double amount = 0;                     // ComboAmount: dollars on each combination
    double bettor = 0;                     // the picked bettor's number
};

enum class ExpansionOutcome {
    Done,            // the combinations were generated (possibly none)
    NoBetType,       // "Must select bet type": nothing generated
    OneLineBoxed,    // "Must box at least 2 lines": nothing generated
    LimitExceeded,   // "400 bet maximum exceeded": the first 400 are kept
};

// The message box text of an outcome; empty for Done.
QString expansionMessage(ExpansionOutcome outcome);

struct BetExpansion {
    ExpansionOutcome outcome = ExpansionOutcome::Done;
    std::vector<MultibetRecord> combinations;  // in generation order, third 0 for two-post bets
    QStringList lines;                         // one preview line per combination
    double total = 0;                          // combinations x amount

    // The cost as the "This Bet" box shows it.
    QString totalText() const;
};

// Exacta, quinela and daily double are two-post bets: line 3 and its BOX tick
// play no part. Trifecta and pick 3 are three-post bets and generate nothing
// unless line 3 holds a mark. Exacta, quinela and trifecta never name one
// post twice in a combination; daily double and pick 3 may (separate legs).
// Repeated combinations are dropped (the first kept) before the limit counts.
BetExpansion expandBet(const BetComposition& composition);

}  // namespace qv
