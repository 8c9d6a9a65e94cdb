// Power cuts in the middle of the bet sheet's steps on a race's bets pair:
// a bet placed is found after any cut once the sheet has reported it, a
// deleted prior bet is never back, and every file loads.
#include "betting/place_bets.h"
#include "betting/prior_bets.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/records.h"
#include "common/state.h"
#include "platform/testing/recording_printer.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/bet_pair_fixture.h"
#include "support/power_cut.h"

namespace qv {
namespace {

QStringList lines(const std::vector<BetRecord>& records)
{
    QStringList out;
    for (const BetRecord& r : records) out << QString::fromLatin1(betRecordLine(r).chopped(2));
    return out;
}

const std::vector<BetRecord> Before = {{5, 1, 1, 2}, {12, 3, 1, 5}, {12, 2, 2, 4}};

// Race 3 with three bets, two of them SMITH's (bettor 12), picked on the sheet.
class BetSheetPowerCutTest : public test::BetPairFixture {
protected:
    void SetUp() override
    {
        BetPairFixture::SetUp();
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(20);
        s.sizeCapacityTables();
        s.SelectedBettorName = QStringLiteral("SMITH");
    }
    platform::RecordingPrinter printer;
    platform::ScriptedDialogs dialogs;
};

TEST_F(BetSheetPowerCutTest, SavedBetsStayAndDeletedOnesStayGone)
{
    struct Case {
        const char* what;
        std::function<void()> run;
        std::vector<BetRecord> saved;
        std::vector<BetRecord> removed;
    };
    const Case cases[] = {
        {"placing a sheet",
         [] {
             SheetAmounts cells;
             cells.win[4] = 3;
             cells.show[1] = 2;
             PlaceBetsResult result = PlaceSheetBets(state(), state(), state(), 5, cells, {});
             ASSERT_EQ(result.outcome, PlaceBetsResult::Outcome::Done);
             printPlacingReceipt(result);
         },
         {{12, 4, 1, 3}, {12, 1, 3, 2}},
         {}},
        {"deleting a prior bet",
         [] {
             const PriorBetList list = ListPriorBetsOfSelectedBettor(state(), state(), state());
             ASSERT_FALSE(list.lines.empty());
             const PriorBetDeletionResult result =
                 DeleteSelectedPriorBets(state(), state(), state(), {list.lines.front()});
             ASSERT_EQ(result.outcome, PriorBetDeletionResult::Outcome::Done);
         },
         {},
         {{12, 3, 1, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBoth(betsBytes(Before));
        state().SelectedBettorNumber = FieldValue::number(12);
        test::PowerCutStep step;
        step.run = c.run;
        step.load = [] { return test::nextStartOfRace(3); };
        for (const QString& r : lines(Before))
            if (!lines(c.removed).contains(r)) step.kept << r;
        step.saved = lines(c.saved);
        step.removed = lines(c.removed);
        const QStringList faults = test::powerCutFaults(step);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

}  // namespace
}  // namespace qv
