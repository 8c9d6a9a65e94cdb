// The older transfer procedures: the role from the main-computer option,
// the drive last picked, the flags left alone.
#include "transfer/older_transfers.h"

#include <gtest/gtest.h>

#include "common/state.h"
#include "transfer_fixture.h"
#include "transfer/screens/transfer_handlers.h"

namespace qv {
namespace {

using platform::MsgAnswer;
namespace msg = transfermsg;

const QString Bets = QStringLiteral("Bets");

class OlderTransferTest : public test::TransferFixture {
protected:
    // The option is stored as the text "yes" or "no"; the procedures read the role from it, while
    // the two mode flags stay untouched.
    static void setOption(bool main)
    {
        state().MainComputerOption = FieldValue::text(main ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    // Joins the two mode flags with "/", so two empty flags read as "/", the value the bets test
    // expects.
    static QString flags()
    {
        return state().MainComputerMode.toText() + "/" + state().SatelliteComputerMode.toText();
    }
};

TEST_F(OlderTransferTest, EachProcedureIsRefusedOnTheOtherComputer)
{
    struct Case {
        const char* name;
        TransferEnd (*run)();
        bool main;  // the option under which it is refused
        QString message;
    };
    const std::vector<Case> cases = {
        {"import of satellite bets", &ImportSatelliteBets, false, "Must be on main computer"},
        {"load of satellite files", &LoadSatelliteFiles, true, "Must be on satellite computer"},
        {"export of satellite bets", &ExportSatelliteBets, true, "Must be on satellite computer"},
        {"export of main files", &ExportMainFiles, false, "Only permitted on Main Computer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setOption(c.main);
        // On the satellite side this procedure shows the no-multibets box before its refusal, so
        // that box is queued first.
        if (c.run == &ExportMainFiles) expectOk(msg::NoMultibets);
        expectOk(c.message);
        EXPECT_EQ(c.run(), TransferEnd::Refused);
        dialogs().verifyDone();
        // A refused procedure must leave both role flags empty.
        EXPECT_TRUE(state().MainComputerMode.isEmpty() && state().SatelliteComputerMode.isEmpty());
    }
}

TEST_F(OlderTransferTest, TheSatellitesBetsReachTheMainComputerOnTheLastPickedDrive)
{
    state().TransferDrive = QStringLiteral("E:");
    onSat();
    setOption(false);
    // Each bet line is bettor, post, kind and amount: bettor 2 bets 5 of kind 1 on post 3.
    const QByteArray race1 = bet("2", "3", "1", "5") + bet("3", "4", "2", "2.5");
    writeFile(satFile(race(Bets, 1)), race1);
    expectOk(msg::SavedBets);
    EXPECT_EQ(ExportSatelliteBets(), TransferEnd::Finished);
    dialogs().verifyDone();
    EXPECT_EQ(readFile(driveFile(race(Bets, 1))), race1);

    onMain();
    setOption(true);
    // The import's box carries its own title, ImportBetsTitle, not the program's title.
    expectOk(msg::AddedBets, msg::ImportBetsTitle);
    EXPECT_EQ(ImportSatelliteBets(), TransferEnd::Finished);
    dialogs().verifyDone();
    EXPECT_EQ(readFile(mainFile(race(Bets, 1))), race1);
    // The import also leaves a copy of the race's bets under the name "Betsbackup Race1".
    EXPECT_EQ(readFile(mainFile(race(QStringLiteral("Betsbackup"), 1))), race1);
    EXPECT_EQ(flags(), "/") << "the role flags are left alone";
}

TEST_F(OlderTransferTest, WithoutAPickedDriveNothingIsRead)
{
    // An option of false allows the load, so the only thing that stops it is the empty drive; the
    // result is StaysUp, not Refused.
    setOption(false);
    expectOk(msg::NoDrive);
    EXPECT_EQ(LoadSatelliteFiles(), TransferEnd::StaysUp);
    dialogs().verifyDone();
}

}  // namespace
}  // namespace qv
