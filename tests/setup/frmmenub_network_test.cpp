/*
 * Tests how the menu screen starts and ends networked betting as the master computer. SetUp builds
 * a share named MASTER, names this computer MASTER, and writes bet-sheet files both on the share
 * and in the local data folder. Each test scripts its message and input boxes in the order they
 * must appear, then calls StartNetworkMode or clicks the end button. It then checks the hidden
 * networked bet sheet, which buttons are enabled, and which data path the shared state holds.
 * verifyDone fails the test if a scripted box was never shown.
 */
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

#include "common/file_error.h"
#include "platform/file_context.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/screen.h"
#include "setup/screens/frmmenub.h"
#include "support/screen_fixture.h"
#include "support/values.h"
#include "transfer/network_mode.h"
#include "transfer/screens/frmsheetbnw.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

// The trailing backslash lets a file name be appended straight onto the share path, as with Share
// + names::Bettors.
const QString Share = QStringLiteral("\\\\MASTER\\Qshare\\");

class MenuNetworkTest : public test::ScreenFixture {
protected:
    // The order matters: the share files are written while DataPath points at the share, and the
    // last setDataPath leaves the local folder current, which the tests expect to get back after
    // ending network mode.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        test::visitRace(1);
        makeShare(QStringLiteral("MASTER"));
        platform::setComputerNameForTests(QStringLiteral("MASTER"));
        // The event on the share as the networked bet sheet reads it, and
        // this computer's own settings.
        setDataPath(state(), Share);
        writeBetSheetFiles();
        writeFile(Share + names::Bettors, "1,\"AnyBettor\"\r\n");
        setDataPath(state(), QStringLiteral("C:\\Quintavel\\"));
        writeBetSheetFiles();
    }

    // Reads the enabled flag of the push button with the given object name on the current screen.
    bool enabled(const char* name) { return control<QPushButton>(QString::fromLatin1(name))->isEnabled(); }

    // Finds a networked bet sheet among all loaded windows, whether or not it is visible, or
    // returns null when none is loaded.
    frmsheetbnw* loadedSheet()
    {
        for (ui::Screen* w : ui::ScreenManager::windows()) {
            if (auto* sheet = dynamic_cast<frmsheetbnw*>(w)) return sheet;
        }
        return nullptr;
    }
};

// Answering Yes to the master question leads straight to the box that confirms the master name,
// with no input box in between.
TEST_F(MenuNetworkTest, StartLoadsTheSheetUnseenAndTakesTheWorkingButtonsWhichEndGivesBack)
{
    const char* const working[] = {"cmdenterhorses", "cmdenterbettors", "cmdbet", "cmdmulti", "cmdpay",
                                   "cmdclearbets",   "cmdbackup",       "cmdfix", "cmdexit"};
    frmmenub* menu = ui::ScreenManager::show<frmmenub>();
    dialogs().expectMessage(QString(), netmsg::IsMaster, MsgButtons::YesNoCancel, MsgAnswer::Yes);
    dialogs().expectMessage(platform::programTitle(), netmsg::masterNameMessage(QStringLiteral("MASTER")),
                            MsgButtons::OK, MsgAnswer::OK);
    menu->StartNetworkMode();
    dialogs().verifyDone();

    frmsheetbnw* sheet = loadedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Using networked files as master computer"));
    EXPECT_EQ(ui::ScreenManager::current(), menu);
    EXPECT_EQ(state().DataPath, Share);
    // While the networked sheet runs, every working button is disabled but Setup stays enabled.
    for (const char* name : working) EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("cmdsetup"));
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("cmdendnw"))->isVisible());
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("cmdmc"))->isVisible());

    // Setup is disabled first, so the check after ending shows that ending enables it again rather
    // than leaving it as it was.
    control<QPushButton>(QStringLiteral("cmdsetup"))->setEnabled(false);
    // QAbstractButton::click fires on a hidden button as long as the button is enabled.
    control<QPushButton>(QStringLiteral("cmdendnw"))->click();
    dialogs().verifyDone();
    for (const char* name : working) EXPECT_TRUE(enabled(name)) << name;
    EXPECT_TRUE(enabled("cmdsetup"));
    EXPECT_EQ(state().DataPath, QStringLiteral("C:\\Quintavel\\"));
    EXPECT_EQ(loadedSheet(), sheet) << "the sheet stays loaded";
    // Ending writes the share counter file with the share path, the master name and a zero.
    EXPECT_EQ(readFile(Share + names::ShareCounter), "\"\\\\MASTER\\Qshare\\\",\"MASTER\",0\r\n");
    // A second start finds the sheet loaded and does not load it again: what
    // its controls hold stays.
    sheet->findChild<QWidget*>(QStringLiteral("txtbetamt"))->setProperty("text", QStringLiteral("KEPT"));
    dialogs().expectMessage(QString(), netmsg::IsMaster, MsgButtons::YesNoCancel, MsgAnswer::Yes);
    dialogs().expectMessage(platform::programTitle(), netmsg::masterNameMessage(QStringLiteral("MASTER")),
                            MsgButtons::OK, MsgAnswer::OK);
    menu->StartNetworkMode();
    dialogs().verifyDone();
    EXPECT_EQ(loadedSheet(), sheet);
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("txtbetamt"))->property("text").toString(), "KEPT");
    EXPECT_FALSE(sheet->isVisible());
}

// Ending fails when the local settings cannot be written: the error box appears, the working
// buttons stay disabled, and DataPath is back on the local folder.
TEST_F(MenuNetworkTest, EndWhoseSettingsCannotBeWrittenLeavesTheButtonsAsTheyWere)
{
    frmmenub* menu = ui::ScreenManager::show<frmmenub>();
    dialogs().expectMessage(QString(), netmsg::IsMaster, MsgButtons::YesNoCancel, MsgAnswer::Yes);
    dialogs().expectMessage(platform::programTitle(), netmsg::masterNameMessage(QStringLiteral("MASTER")),
                            MsgButtons::OK, MsgAnswer::OK);
    menu->StartNetworkMode();
    dialogs().verifyDone();

    // Replacing the Init file with a folder of the same name makes writing it fail.
    QFile::remove(hostPath(QStringLiteral("C:\\Quintavel\\Init")));
    makeFolder(QStringLiteral("C:\\Quintavel\\Init"));
    // The error box takes its title from the last file context that was set.
    setFileContext(QStringLiteral("last context"));
    dialogs().expectMessage(QStringLiteral("last context"), fileErrorText(RuntimeError(err::PathFileAccessError)),
                            MsgButtons::OK, MsgAnswer::OK);
    control<QPushButton>(QStringLiteral("cmdendnw"))->click();
    dialogs().verifyDone();
    EXPECT_FALSE(enabled("cmdexit"));
    EXPECT_EQ(state().DataPath, QStringLiteral("C:\\Quintavel\\"));
}

// Answering No asks for the master's name, and the empty reply brings up the invalid-master box.
// Start then gives up: no sheet is loaded, the buttons stay enabled, DataPath is unchanged and
// NetworkPath stays empty.
TEST_F(MenuNetworkTest, FailedStartLeavesTheButtonsAndLoadsNoSheet)
{
    frmmenub* menu = ui::ScreenManager::show<frmmenub>();
    dialogs().expectMessage(QString(), netmsg::IsMaster, MsgButtons::YesNoCancel, MsgAnswer::No);
    dialogs().expectInput(netmsg::InputTitle, netmsg::EnterMaster, QStringLiteral("MASTER"), QString());
    dialogs().expectMessage(platform::programTitle(), netmsg::InvalidMaster, MsgButtons::OK, MsgAnswer::OK);
    menu->StartNetworkMode();
    dialogs().verifyDone();
    EXPECT_EQ(loadedSheet(), nullptr);
    EXPECT_TRUE(enabled("cmdexit"));
    EXPECT_EQ(state().DataPath, QStringLiteral("C:\\Quintavel\\"));
    EXPECT_TRUE(state().NetworkPath.isEmpty());
}

}  // namespace
}  // namespace qv
