// Power cuts in the middle of the setup screen's clearing commands: once a
// command has said it cleared the files, no cut brings a record back.
#include "setup/setup_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/file_names.h"
#include "common/state.h"
#include "support/drive_fixture.h"
#include "support/power_cut.h"
#include "support/values.h"

namespace qv {
namespace {

using test::linesOf;

// Lines for race 3's bet file and its backup; the bets clearing must remove them and the bettors
// clearing must keep them.
const QStringList BetLines = {"2,1,1,5", "3,4,2,3"};
const QStringList BettorLines = {"2,\"SMITH\"", "3,\"JONES\""};

// Race 3 with two bets, and a roster of two bettors besides AnyBettor.
class ClearingPowerCutTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        test::visitRace(3);
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(20);
        s.MaxBettors = FieldValue::number(20);
        // The limits are set before sizeCapacityTables, so the sizing sees 20 for both.
        s.sizeCapacityTables();
    }
    // Every question is answered yes and notes are dropped, so each command runs to its end
    // without a dialog.
    static SetupQuestions ok()
    {
        SetupQuestions ask;
        ask.okCancel = [](const QString&, const QString&) { return true; };
        ask.yesNo = [](const QString&, const QString&) { return true; };
        ask.note = [](const QString&) {};
        return ask;
    }
};

TEST_F(ClearingPowerCutTest, ClearedRecordsStayGone)
{
    struct Case {
        const char* what;
        std::function<ClearingOutcome()> run;
        QStringList kept;
        QStringList removed;
    };
    // Kept and removed swap between the cases: clearing bets leaves the roster and drops the bet
    // lines, while clearing bettors leaves the bet lines and drops SMITH and JONES.
    const Case cases[] = {
        {"Clear ALL Bet Files", [] { return ClearAllBetFiles(state(), state(), ok()); },
         QStringList{"1,\"AnyBettor\""} + BettorLines, BetLines},
        {"Clear Bettors File", [] { return ClearBettorsFile(state(), state(), ok()); }, BetLines, BettorLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The files are rewritten on each pass, so the second case starts from the full files the
        // first case emptied.
        const QByteArray roster = "1,\"AnyBettor\"\r\n" + linesOf(BettorLines);
        writeFile(raceFilePath(state(), names::Bets, 3), linesOf(BetLines));
        writeFile(raceFilePath(state(), names::BetsBackup, 3), linesOf(BetLines));
        writeFile(dataFilePath(state(), names::Bettors), roster);
        writeFile(dataFilePath(state(), names::BettorsBackup), roster);
        // With "yes", ClearBettorsFile is not refused with "Must clear Bets first".
        state().BetsCleared = QStringLiteral("yes");
        test::PowerCutStep step;
        step.run = [&c] {
            const ClearingOutcome out = c.run();
            EXPECT_FALSE(out.failure.has_value());
        };
        step.load = [] { return test::nextStartOfRace(3); };
        step.kept = c.kept;
        step.removed = c.removed;
        const QStringList faults = test::powerCutFaults(step);
        // Each fault is joined on its own line into the failure message.
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

}  // namespace
}  // namespace qv
