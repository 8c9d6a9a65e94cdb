// Power cuts in the middle of the roster's steps: a roster save and the
// refund of a scratched horse's bets.
#include "roster/refunds.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/file_names.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "platform/printer.h"
#include "platform/testing/recording_printer.h"
#include "support/drive_fixture.h"
#include "support/power_cut.h"
#include "support/values.h"

namespace qv {
namespace {

using test::linesOf;

// AnyBettor plus two bettors. Going by the fixture's comment, each bet line starts with SMITH's or
// JONES's bettor number, followed by the post.
const QStringList BettorLines = {"1,\"AnyBettor\"", "2,\"SMITH\"", "3,\"JONES\""};
const QStringList BetLines = {"2,4,1,5", "3,5,1,3"};

BettorRecord bettor(int number, const QString& name)
{
    return {FieldValue::number(number), FieldValue::text(name)};
}

// Race 3 with a bet of SMITH's on post 4 and one of JONES's on post 5.
class RosterPowerCutTest : public test::DriveFixture {
protected:
    // The printer is reset in both SetUp and TearDown, so what one test records never carries into
    // the next.
    void SetUp() override
    {
        DriveFixture::SetUp();
        platform::Printer::reset();
        test::visitRace(3);
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(20);
        s.MaxBettors = FieldValue::number(20);
        s.sizeCapacityTables();
        s.PrintReceipts = FieldValue::text(QStringLiteral("yes"));
        for (int post = 1; post <= PostCount; ++post) {
            // Posts are stored as text, with pool "0" and names of the form HORSE n, so a scratch
            // of post 4 can be named "HORSE 4".
            s.HorseTable(post, 1) = FieldValue::text(QString::number(post));
            s.HorseTable(post, 2) = FieldValue::text(QStringLiteral("0"));
            s.HorseTable(post, 3) = FieldValue::text(QString::number(post));
            s.HorseTable(post, 4) = FieldValue::text("HORSE " + QString::number(post));
        }
    }
    void TearDown() override
    {
        platform::Printer::reset();
        DriveFixture::TearDown();
    }
    platform::RecordingPrinter printer;
};

TEST_F(RosterPowerCutTest, SavedRecordsStayAndRefundedOnesStayGone)
{
    struct Case {
        const char* what;
        std::function<void()> run;
        QStringList saved;
        QStringList removed;
    };
    // The roster save must leave the new BROWN line behind, and the refund must remove SMITH's bet
    // on post 4.
    const Case cases[] = {
        {"a roster save",
         [] {
             writeRosterPair(state(), {bettor(1, "AnyBettor"), bettor(2, "SMITH"), bettor(3, "JONES"),
                                       bettor(4, "BROWN")});
         },
         {"4,\"BROWN\""},
         {}},
        {"a scratch refund",
         [] {
             const RefundResult result = ScratchPostBets(state(), state(), state(), 4, QStringLiteral("HORSE 4"));
             EXPECT_EQ(result.outcome, RefundResult::Outcome::Done);
         },
         {},
         {"2,4,1,5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both pairs are rewritten before each case, so each case cuts power over the same
        // starting files.
        writeFile(dataFilePath(state(), names::Bettors), linesOf(BettorLines));
        writeFile(dataFilePath(state(), names::BettorsBackup), linesOf(BettorLines));
        writeFile(raceFilePath(state(), names::Bets, 3), linesOf(BetLines));
        writeFile(raceFilePath(state(), names::BetsBackup, 3), linesOf(BetLines));
        test::PowerCutStep step;
        step.run = c.run;
        // After each cut, the files are read back as the next start of race 3 would read them.
        step.load = [] { return test::nextStartOfRace(3); };
        // Every starting line that the case does not remove must survive every cut.
        for (const QString& r : BettorLines + BetLines)
            if (!c.removed.contains(r)) step.kept << r;
        step.saved = c.saved;
        step.removed = c.removed;
        // Each returned entry describes one way the files broke these expectations, and an empty
        // list passes.
        const QStringList faults = test::powerCutFaults(step);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

}  // namespace
}  // namespace qv
