// Power cuts in the middle of the maintenance steps that remove bets: what
// a step reported cleared stays cleared, whatever reached the disk.
#include "maintenance/bets_list.h"
#include "maintenance/clear_race.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/race_bets.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/testing/recording_printer.h"
#include "support/drive_fixture.h"
#include "support/power_cut.h"
#include "support/values.h"

namespace qv {
namespace {

using test::linesOf;

using platform::FileStep;
using platform::RecordedCall;

const QString Bets = QStringLiteral("C:\\Quintavel\\Bets Race3");
const QString BetsBackup = QStringLiteral("C:\\Quintavel\\Betsbackup Race3");
const QString Multibets = QStringLiteral("C:\\Quintavel\\Multibets Race3");
const QString MultibetsBackup = QStringLiteral("C:\\Quintavel\\Multibetsbackup Race3");
const QString Bettors = QStringLiteral("C:\\Quintavel\\Bettors");

const QStringList BetLines = {"2,1,1,5", "3,4,2,3"};
const QStringList MultibetLines = {"4,7,0,\"EX\",2,3"};
const QStringList BettorLines = {"1,\"AnyBettor\"", "2,\"SMITH\"", "3,\"JONES\""};

// Race 3 with two bets and an exotic bet, each file beside its backup.
class PowerCutTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        platform::Printer::reset();
        test::visitRace(3);
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(50);
        s.MaxBettors = FieldValue::number(20);
        s.sizeCapacityTables();
        s.PrintReceipts = FieldValue::text(QStringLiteral("no"));
        writeFile(Bettors, linesOf(BettorLines));
        writeFile(QStringLiteral("C:\\Quintavel\\Bettorsbackup"), linesOf(BettorLines));
        writeFile(Bets, linesOf(BetLines));
        writeFile(BetsBackup, linesOf(BetLines));
        writeFile(Multibets, linesOf(MultibetLines));
        writeFile(MultibetsBackup, linesOf(MultibetLines));
    }
    void TearDown() override
    {
        closeBetJournals();
        platform::Printer::reset();
        DriveFixture::TearDown();
    }

    static void clearRace()
    {
        const MaintenanceQuestions yes{[](const QString&, const QString&) { return true; },
                                       [](const QString&, const QString&) {}};
        ClearAndRefundRace(state(), state(), state(), yes);
    }
    static test::NextStart nextStart() { return test::nextStartOfRace(3); }

    platform::RecordingPrinter printer;
};

// Clear/Refund deletes the four files of the race's bets: once it has said
// so, no cut may bring a bet back.
TEST_F(PowerCutTest, ClearRefundLeavesNoBetBack)
{
    test::PowerCutStep step;
    step.run = clearRace;
    step.load = nextStart;
    step.kept = BettorLines;
    step.removed = BetLines + MultibetLines;
    const QStringList faults = test::powerCutFaults(step);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    for (const QString& f : {Bets, BetsBackup, Multibets, MultibetsBackup}) EXPECT_FALSE(fileExists(f));
}

// Removing a bet in the viewer rewrites the pair without it: once the
// viewer shows it gone, no cut brings it back.
TEST_F(PowerCutTest, ViewerRemovalLeavesTheBetGone)
{
    QByteArray horses;
    for (int post = 1; post <= PostCount; ++post) {
        const QByteArray p = QByteArray::number(post);
        horses += p + ",0,\"" + p + "\",\"HORSE " + p + "\"\r\n";
    }
    writeFile(QStringLiteral("C:\\Quintavel\\Horses Race3"), horses);
    ASSERT_TRUE(readRoster(state(), state()).isComplete());
    const ViewerList shown = DisplayBetFile(state(), state(), state(), ViewerFile::Bets);
    ASSERT_TRUE(shown.complete());
    test::PowerCutStep step;
    step.run = [&shown] {
        EXPECT_EQ(RemoveSelectedBet(state(), state(), state(), shown, 1).outcome, ViewerRemoval::Outcome::Done);
    };
    step.load = nextStart;
    step.kept = BettorLines + MultibetLines + QStringList{BetLines[1]};
    step.removed = {BetLines[0]};
    const QStringList faults = test::powerCutFaults(step);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The check itself: a rewrite of the bets pair replayed without its file
// syncs loses the new record after a cut, and one without its folder syncs
// brings the removed record back. Whole, the rewrite passes.
TEST_F(PowerCutTest, RewriteWithoutItsSyncsIsCaught)
{
    struct Case {
        const char* what;
        std::optional<FileStep> left;
        QString fault;
    };
    const Case cases[] = {
        {"whole", std::nullopt, QString()},
        {"file syncs left out", FileStep::Sync, "3,5,1,7 is lost"},
        {"folder syncs left out", FileStep::FolderSync, "3,4,2,3 is back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(Bets, linesOf(BetLines));
        writeFile(BetsBackup, linesOf(BetLines));
        test::PowerCutStep step;
        step.run = [] { rewriteBetsPair(state(), 3, {{2, 1, 1, 5}, {3, 5, 1, 7}}); };
        step.load = nextStart;
        step.kept = {"2,1,1,5"};
        step.saved = {"3,5,1,7"};
        step.removed = {"3,4,2,3"};
        if (const std::optional<FileStep> left = c.left) {
            step.editCalls = [left](std::vector<RecordedCall>& calls) {
                std::erase_if(calls, [left](const RecordedCall& call) { return call.step == *left; });
            };
        }
        const QString faults = test::powerCutFaults(step).join(u'\n');
        if (c.fault.isEmpty())
            EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
        else
            EXPECT_TRUE(faults.contains(c.fault)) << faults.toStdString();
    }
}

}  // namespace
}  // namespace qv
