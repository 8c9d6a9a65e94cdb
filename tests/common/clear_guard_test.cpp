// The two guards of clearing the roster: the setup screen's waits for the
// bets cleared since the setup load; the roster screen's also for every
// race's bets file empty.
#include "common/clear_guard.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/file_names.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

QString betsFile(int race)
{
    return QStringLiteral("C:\\Quintavel\\") + names::Bets + raceSuffix(race);
}

using ClearGuardTest = test::DriveFixture;

TEST_F(ClearGuardTest, SetupWaitsForTheFlagAndTheRosterScreenAlsoForEmptyBetFiles)
{
    struct Case {
        const char* name;
        QString betsCleared;
        int raceWithABet;  // 0: every bets file empty or missing
        bool setupMay;
        bool rosterMay;
    };
    const std::vector<Case> cases = {
        {"not cleared on this visit", QStringLiteral("no"), 0, false, false},
        {"cleared, no bets since", QStringLiteral("yes"), 0, true, true},
        {"cleared, a bet placed since in race 1", QStringLiteral("yes"), 1, true, false},
        {"cleared, a bet placed since in race 12", QStringLiteral("yes"), RaceCount, true, false},
        {"flag never set", QString(), 0, true, true},
        {"flag in other case", QStringLiteral("No"), 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int race = 1; race <= RaceCount; ++race)
            writeFile(betsFile(race), race == c.raceWithABet ? QByteArray("4,1,1,2\r\n") : QByteArray());
        state().BetsCleared = c.betsCleared;
        EXPECT_EQ(betsClearedThisVisit(state().BetsCleared), c.setupMay);
        EXPECT_EQ(rosterMayBeCleared(state()), c.rosterMay);
    }
}

TEST_F(ClearGuardTest, AnUnreadableBetsFileFailsUnderTheClearingsContext)
{
    state().BetsCleared = QStringLiteral("yes");
    makeFolder(betsFile(3));  // a folder where the file should be
    try {
        rosterMayBeCleared(state());
        FAIL() << "no failure";
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.number(), 0);
        EXPECT_EQ(fileContext(), rosterclear::Title);
    }
}

}  // namespace
}  // namespace qv
