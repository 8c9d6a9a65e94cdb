// Power cuts in the middle of saving an exotic bet: once saved, its
// combinations are found after any cut, and the earlier ones stay.
#include "exotics/make_exotic_bet.h"

#include <gtest/gtest.h>

#include "common/file_names.h"
#include "common/state.h"
#include "exotics/multibets_file.h"
#include "platform/printer.h"
#include "platform/testing/recording_printer.h"
#include "support/drive_fixture.h"
#include "support/power_cut.h"
#include "support/values.h"

namespace qv {
namespace {

// Records already in race 3 before the bet; both the live and the backup file get them, and every
// cut must leave them in place.
const QStringList Before = {"1,2,0,\"EX\",4,12", "5,6,7,\"T\",1,8"};

class ExoticPowerCutTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        // Resetting the printer here and again in TearDown keeps printer state from one test out
        // of the next.
        platform::Printer::reset();
        test::visitRace(3);
    }
    void TearDown() override
    {
        platform::Printer::reset();
        DriveFixture::TearDown();
    }
    platform::RecordingPrinter printer;
};

// Bettor 12 makes a $2 quinela 4-9 (two combinations) with its receipt.
TEST_F(ExoticPowerCutTest, SavedCombinationsStay)
{
    QByteArray before;
    for (const QString& l : Before) before += l.toLatin1() + "\r\n";
    writeFile(raceFilePath(state(), names::Multibets, 3), before);
    writeFile(raceFilePath(state(), names::MultibetsBackup, 3), before);
    // Bettor 12's one earlier record is the $4 EX above, hence priorTotal 4; two records already
    // stand, hence nextBet 3; two $2 combinations make previewTotal 4.
    ExoticBetToMake bet;
    bet.race = 3;
    bet.combinations = {{4, 9, 0, QStringLiteral("Q"), 2, 12}, {9, 4, 0, QStringLiteral("Q"), 2, 12}};
    bet.previewTotal = 4;
    bet.nextBet = 3;
    bet.priorTotal = 4;
    bet.printReceipt = true;
    bet.receiptTitle = QStringLiteral("Kentucky Derby   Race3");
    bet.bettorName = QStringLiteral("JONES");

    test::PowerCutStep step;
    step.run = [&bet] { EXPECT_EQ(makeExoticBet(state(), bet).outcome, MadeExoticBet::Outcome::Done); };
    step.load = [] { return test::nextStartOfRace(3); };
    step.kept = Before;
    step.saved = {"4,9,0,\"Q\",2,12", "9,4,0,\"Q\",2,12"};
    // All faults are joined one per line into the failure message, so every failing cut shows at
    // once.
    const QStringList faults = test::powerCutFaults(step);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace qv
