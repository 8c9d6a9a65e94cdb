// The multiple-computer screen: reached only through the menu's hidden
// button, its steps and tips, and the role it leaves the computer in.
#include "transfer/screens/frmmc.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QPalette>
#include <QTextEdit>
#include <optional>

#include "common/state.h"
#include "platform/dialogs.h"
#include "setup/screens/frmmenub.h"
#include "support/screen_fixture.h"
#include "transfer/computer_role.h"
#include "ui/drive_lists.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

// Each test starts with race 3, a banner, limits of 50 bets and 20 bettors, and the bet sheet
// files on disk, so screens reached from the menu have data to load.
class MultipleComputersTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        state().CurrentRace = FieldValue::number(3);
        state().Banner = FieldValue::text(QStringLiteral("Kentucky Derby"));
        state().MaxBets = FieldValue::number(50);
        state().MaxBettors = FieldValue::number(20);
        // This is called only after both limits are set.
        state().sizeCapacityTables();
        writeBetSheetFiles();
    }
    // The menu's hidden button, pressed from code as nothing else can.
    frmmc* openFromMenu()
    {
        // The menu is made current first, so control() can find its hidden cmdmc button.
        ui::ScreenManager::show<frmmenub>();
        control<QAbstractButton>(QStringLiteral("cmdmc"))->click();
        // This is null when the click did not leave frmmc as the current screen.
        return qobject_cast<frmmc*>(ui::ScreenManager::current());
    }
    static QString flags()
    {
        // Both role flags as "main/satellite", so a main computer reads "yes/no" and a satellite
        // "no/yes".
        return state().MainComputerMode.toText() + "/" + state().SatelliteComputerMode.toText();
    }
    // The button is found by object name through the fixture's control() and clicked.
    void press(const char* name) { control<QAbstractButton>(QString::fromLatin1(name))->click(); }
    bool onMenu() { return qobject_cast<frmmenub*>(ui::ScreenManager::current()) != nullptr; }
};

TEST_F(MultipleComputersTest, TheMenusHiddenButtonOpensTheStepsWithBothFlagsNo)
{
    // A leftover main role is set here so the check below proves that opening the steps resets
    // both flags to "no".
    state().MainComputerMode = FieldValue::text(QStringLiteral("yes"));
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_EQ(flags(), "no/no");
    struct Case {
        const char* name;
        QString text;
        QColor colour;
    };
    // Main-computer items are red, satellite items cyan (named blue), and items for both are
    // green, as Text6's last line says.
    const QColor red(0xFF, 0, 0), blue(0, 0xFF, 0xFF), green(0, 0xFF, 0);
    const std::vector<Case> cases = {
        {"txtmain", "Main Computer - Bettor Adds\npermitted - Bettor changes not\npermitted - Horse changes not\npermitted", red},
        {"txtsat", "Satellite Computer - All changes to\nHorses or Bettors is disabled - send\nall new bettors to the main computer", blue},
        {"Text4", "1. Enter Horses and Bettor names on the main computer", red},
        {"cmdsavebh", "3. Click here  to Save Bettors, Horses from main computer to thumb drive", red},
        {"Text3", "4. Insert the thumb drive from the main computer  in a satellite computer", blue},
        {"cmdreturn", "6. Click here to return to Menu in Multiple Computer mode", green},
        {"cmdaddbets", "11. Click here to Add New Bets to the main computer from a thumb drive. Repeat steps 10. and 11. "
                       "for each satellite computer.", red},
        {"cmdsing", "Click here to return to Menu in Single Computer mode", green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(QString::fromLatin1(c.name)), c.text);
        const QWidget* w = control<QWidget>(QString::fromLatin1(c.name));
        // Buttons carry their colour in the Button role and text boxes in the Base role, so the
        // role checked follows the widget kind.
        const QPalette::ColorRole role = qobject_cast<const QAbstractButton*>(w) ? QPalette::Button : QPalette::Base;
        EXPECT_EQ(w->palette().color(role), c.colour);
    }
    // All three transfer buttons share one tooltip opening.
    for (const char* b : {"cmdloadbh", "cmdsavebets", "cmdaddbets"})
        EXPECT_TRUE(control<QWidget>(QString::fromLatin1(b))->toolTip().startsWith("Copy Bets, Horses, and Bettors files"));
    EXPECT_TRUE(text("Text6").startsWith("Tips for running a multiple computer event\n\n- IMPORTANT:"));
    EXPECT_TRUE(text("Text6").endsWith("- The GREEN items apply to both the Main and Satellite computers"));
}

TEST_F(MultipleComputersTest, StepSixAsksTheRoleUnlessATransferSetIt)
{
    struct Case {
        const char* name;
        // This is split on '/' into MainComputerMode and SatelliteComputerMode before step six is
        // pressed.
        QString setByTransfer;  // flags after a transfer, "" for none
        std::optional<MsgAnswer> answer;
        QString after;
    };
    // With no transfer, Yes leaves "yes/no" and No leaves "no/yes". After a transfer no question
    // comes: "no/yes" becomes "yes/yes", and "yes/no" stays as it is.
    const std::vector<Case> cases = {
        {"main computer", "", MsgAnswer::Yes, "yes/no"},
        {"satellite", "", MsgAnswer::No, "no/yes"},
        {"after a satellite transfer", "no/yes", std::nullopt, "yes/yes"},
        {"after a main transfer", "yes/no", std::nullopt, "yes/no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reopens the steps from the menu, which resets both flags to "no" before the
        // case sets its own.
        openFromMenu();
        if (!c.setByTransfer.isEmpty()) {
            const QStringList f = c.setByTransfer.split('/');
            state().MainComputerMode = FieldValue::text(f[0]);
            state().SatelliteComputerMode = FieldValue::text(f[1]);
        }
        if (c.answer)
            dialogs().expectMessage(platform::programTitle(), "Is this the main computer?", MsgButtons::YesNo, *c.answer);
        press("cmdreturn");
        // A count of zero shows the expected question was asked, and in the transfer cases that
        // none was.
        EXPECT_EQ(dialogs().remaining(), 0);
        EXPECT_EQ(flags(), c.after);
        EXPECT_TRUE(onMenu());
    }
}

TEST_F(MultipleComputersTest, ATransferWindowClosesOntoTheStepsWithTheRoleItSet)
{
    // The drive E: holds what the main computer put there.
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("E")));
    // Drive E: is a folder under the test root, holding a roster as the main computer left it.
    writeFile(QStringLiteral("E:\\Bettors"), "1,\"AnyBettor\"\r\n");
    frmmc* steps = openFromMenu();
    press("cmdloadbh");
    ASSERT_EQ(ui::ScreenManager::windows().size(), 1);
    auto* drives = ui::ScreenManager::windows().front()->findChild<ui::DriveList*>(QStringLiteral("Drive1"));
    ASSERT_NE(drives, nullptr);
    // The three messages are queued in the order they must appear: the role question, the multibet
    // note, then the export confirmation.
    dialogs().expectMessage(platform::programTitle(), "Is this a satellite computer?", MsgButtons::YesNo, MsgAnswer::Yes);
    dialogs().expectMessage(platform::programTitle(), "Multibet files are not imported/exported", MsgButtons::OK,
                            MsgAnswer::OK);
    dialogs().expectMessage("Export", "All Horses and Bettors written to satellite computer", MsgButtons::OK,
                            MsgAnswer::OK);
    // Choosing E: in the drive list runs the whole transfer, with no further button press.
    drives->setDrive(QStringLiteral("E:"));
    EXPECT_EQ(dialogs().remaining(), 0);
    EXPECT_TRUE(ui::ScreenManager::windows().isEmpty());
    // The transfer window closes, and the same steps object is current again.
    EXPECT_EQ(ui::ScreenManager::current(), steps);
    EXPECT_EQ(flags(), "no/yes") << "the steps were not loaded again";

    // Step 6 asks nothing: a confirmed satellite.
    press("cmdreturn");
    // The satellite flags "no/yes" become "yes/yes" without a question, as in the step-six cases.
    EXPECT_EQ(flags(), "yes/yes");
}

TEST_F(MultipleComputersTest, ANormalSessionHidesTheButtonsAndPassesEveryRoleGuard)
{
    // A second bettor is written, so the roster opens with a row besides AnyBettor.
    writeFile(QStringLiteral("C:\\Quintavel\\Bettors"), "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n");
    ui::ScreenManager::show<frmmenub>();
    EXPECT_TRUE(control<QWidget>(QStringLiteral("cmdmc"))->isHidden());
    EXPECT_TRUE(control<QWidget>(QStringLiteral("cmdendnw"))->isHidden());
    // Both flags stay empty when the steps screen was never opened.
    EXPECT_TRUE(state().MainComputerMode.isEmpty() && state().SatelliteComputerMode.isEmpty());

    press("cmdenterhorses");
    EXPECT_FALSE(onMenu()) << "the horses screen opens";
    ui::ScreenManager::show<frmmenub>();
    press("cmdenterbettors");
    ASSERT_FALSE(onMenu()) << "the roster opens";
    // The roster's own rules answer, not the multiple-computer guards.
    dialogs().expectMessage(platform::programTitle(), "Select bettor from list first", MsgButtons::OK, MsgAnswer::OK);
    press("cmddelete");
    // Cancel leaves the bettor file as it is.
    dialogs().expectMessage("Initialize", "Clear and initialize Bettor file?", MsgButtons::OKCancel, MsgAnswer::Cancel);
    press("cmdclearbettors");
    // Both messages came from the roster's own checks, and no role message was shown.
    EXPECT_EQ(dialogs().remaining(), 0);
}

TEST_F(MultipleComputersTest, SingleComputerModeClearsTheRole)
{
    openFromMenu();
    // A satellite role stands as if set earlier, and single-computer mode must clear it.
    state().SatelliteComputerMode = FieldValue::text(QStringLiteral("yes"));
    press("cmdsing");
    EXPECT_EQ(flags(), "no/no");
    EXPECT_TRUE(onMenu());
    // No guard refuses now.
    control<QAbstractButton>(QStringLiteral("cmdenterhorses"))->click();
    // The horses screen opens although a satellite role was set before the switch.
    EXPECT_FALSE(onMenu());
}

}  // namespace
}  // namespace qv
