// A race's bets file, arbitrary, paid out: the bets loaded into the pools,
// the winning tickets of a fixed finish read from the file, the rates and
// the winners list. Posts 1 and 2 are the coupled entry of pool 1, post 3
// runs alone and finishes first, post 1 second and post 4 third. A
// calculation that gets through pays no winner a negative or endless
// amount, and lists every winner once.
#include <cmath>
#include <cstdint>
#include <set>

#include "common/file_names.h"
#include "common/race_bets.h"
#include "common/state.h"
#include "fuzz_support.h"
#include "payoffs/payoff_run.h"

using namespace qv;

namespace {

// The texts of the fixed field and roster, made once for the whole run.
struct FixedTexts {
    QString number[PostCount + 1];
    QString horse[PostCount + 1];
    QString bettor[21];
    FixedTexts()
    {
        for (int post = 1; post <= PostCount; ++post) {
            number[post] = QString::number(post);
            horse[post] = post <= 8 ? QStringLiteral("HORSE %1").arg(post) : QString();
        }
        for (int n = 1; n <= 20; ++n) bettor[n] = n % 5 ? QStringLiteral("BETTOR %1").arg(n) : QString();
    }
};

const FixedTexts& fixedTexts()
{
    static const FixedTexts made;
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    ProgramState& s = state();
    s.MaxBets = FieldValue::number(100);
    s.MaxBettors = FieldValue::number(20);
    s.RoundIndex = FieldValue::number(3);
    s.sizeCapacityTables();
    for (int post = 1; post <= PostCount; ++post) {
        s.HorseTable(post, 1) = FieldValue::number(post);
        s.HorseTable(post, 2) = FieldValue::text(post <= 2 ? QStringLiteral("1") : QStringLiteral("0"));
        s.HorseTable(post, 3) = FieldValue::text(fixedTexts().number[post]);
        s.HorseTable(post, 4) = FieldValue::text(fixedTexts().horse[post]);
    }
    for (int n = 1; n <= 20; ++n) {
        s.BettorTable(n, 1) = FieldValue::number(n);
        s.BettorTable(n, 2) = FieldValue::text(fixedTexts().bettor[n]);
    }
    s.WinPost = 3;
    s.PlacePost = 1;
    s.ShowPost = 4;
    s.TrackPayoffs = QStringLiteral("no");
    fuzz::writeDataFile(names::Bets + raceSuffix(1), fuzz::bytesOf(data, size));

    fuzz::allowingRuntimeErrors([&] {
        if (LoadRaceBets(state(), state()).isFailed()) return;
        const QString house = QStringLiteral("10");
        if (!CheckPayoffStart(state(), state(), house).accepted()) return;
        const PayoffRun run = RunPayoffCalculation(state(), state(), state(), state(), house);
        if (run.outcome != PayoffRun::Outcome::Done) return;
        std::set<int> listed;
        for (const WinnerLine& w : run.winners.winners) {
            fuzz::require(std::isfinite(w.payout) && w.payout > 0, "a winner listed with no positive payout");
            fuzz::require(listed.insert(w.bettor).second, "a winner listed twice");
        }
    });
    return 0;
}
