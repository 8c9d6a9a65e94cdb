/*
 * Tests the four drive transfer windows through one table. Each window opens on C: and asks
 * nothing. Picking a drive in its Drive1 list puts the role question, and then the answer, the
 * transfer's boxes and whether the drive has a disk decide whether the window closes. The
 * fixture's scripted dialogs check every box in order, and verifyDone confirms that no expected
 * box was left.
 */
#include "transfer/screens/drive_screens.h"

#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "common/file_error.h"
#include "common/state.h"
#include "platform/errors.h"
#include "support/drive_transfer_fixture.h"
#include "support/values.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
namespace msg = transfermsg;

// One window's expected behaviour: how to open it, its question and refusal, the OK boxes before
// the closing box, the closing box itself, the file context used when the drive has no disk, and
// the file a finished transfer leaves.
struct Window {
    const char* name;
    std::function<ui::Screen*()> open;
    QString question;
    QString refusal;
    QStringList before;  // OK boxes between the Yes and the closing message
    QString closing;
    QString closingTitle;  // "" = the program's title
    QString driveContext;  // title of the report when the drive has no disk
    QString written;       // a file the transfer leaves on its target
};

// The written file is on E: for frmdrive and frmsatun and under C:\Quintavel for frmsatdrv and
// frmmainld. frmsatun's closing title is empty, so it uses the program's title.
std::vector<Window> windows()
{
    return {
        {"frmdrive", [] { return ui::ScreenManager::openWindow<frmdrive>(); }, msg::IsMain, msg::OnlyMain,
         {msg::NoMultibets}, msg::SavedBettorsHorses, msg::ExportTitle, QStringLiteral("Bettors output"),
         QStringLiteral("E:\\Horses Race12")},
        {"frmsatdrv", [] { return ui::ScreenManager::openWindow<frmsatdrv>(); }, msg::IsSatellite,
         msg::OnlySatellite, {msg::NoMultibets}, msg::LoadedBettorsHorses, msg::ExportTitle,
         QStringLiteral("Bettors input"), QStringLiteral("C:\\Quintavel\\Horsesbackup Race12")},
        {"frmsatun", [] { return ui::ScreenManager::openWindow<frmsatun>(); }, msg::IsSatellite, msg::OnlySatellite,
         {}, msg::SavedBets, QString(), QStringLiteral("Bets Output"), QStringLiteral("E:\\Bets Race12")},
        {"frmmainld", [] { return ui::ScreenManager::openWindow<frmmainld>(); }, msg::IsMain, msg::OnlyMain, {},
         msg::AddedBets, msg::ImportBetsTitle, QStringLiteral("Bets Input"),
         QStringLiteral("C:\\Quintavel\\Bets Race2")},
    };
}

class DriveScreensTest : public test::DriveTransferFixture {
protected:
    // Finds the drive list by its object name Drive1. The first test asserts that it is not null.
    static ui::DriveList* driveList(ui::Screen* w) { return w->findChild<ui::DriveList*>(QStringLiteral("Drive1")); }
    static void pick(ui::Screen* w, const QString& drive)
    {
        ui::DriveList* list = driveList(w);
        // Picking is done by setting the current index to the entry whose text matches. In these
        // tests that change is what starts the question and the transfer.
        list->setCurrentIndex(list->findText(drive));
    }
};

TEST_F(DriveScreensTest, WindowsStartOnTheDataDriveAndAskNothing)
{
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        ui::Screen* window = w.open();
        ASSERT_TRUE(isOpen(window));
        ASSERT_NE(driveList(window), nullptr);
        EXPECT_EQ(driveList(window)->drive(), "C:");
        EXPECT_EQ(driveList(window)->toolTip(), "Always do this first");
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("txtdrv"))->text(), "Select thumb drive location");
        EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("txtmain"))->text().startsWith("Main Computer - Bettor Adds"));
        EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("txtsat"))->text().startsWith("Satellite Computer"));
        ui::ScreenManager::closeWindow(window);
    }
    // No box was expected, so verifyDone fails if opening or closing any window showed one. The
    // main flag is still empty after all four windows.
    dialogs().verifyDone();
    EXPECT_TRUE(state().MainComputerMode.isEmpty());
}

TEST_F(DriveScreensTest, RefusedTransferClosesTheWindow)
{
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        ui::Screen* window = w.open();
        // A No to the role question brings the refusal box and closes the window. TransferDrive is
        // already E: by then.
        dialogs().expectMessage(platform::programTitle(), w.question, MsgButtons::YesNo, MsgAnswer::No);
        expectOk(w.refusal);
        pick(window, QStringLiteral("E:"));
        dialogs().verifyDone();
        EXPECT_FALSE(isOpen(window));
        EXPECT_EQ(state().TransferDrive, "E:");
        // The pending deferred deletions of the closed window run before the next case opens
        // another window.
        processDeferredDeletes();
    }
    EXPECT_TRUE(state().MainComputerMode.isEmpty());
}

TEST_F(DriveScreensTest, FinishedTransferClosesTheWindow)
{
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        // The drive bets are written again before every window, so each case starts from the same
        // files.
        writeDriveBets();
        ui::Screen* window = w.open();
        dialogs().expectMessage(platform::programTitle(), w.question, MsgButtons::YesNo, MsgAnswer::Yes);
        for (const QString& box : w.before) expectOk(box);
        expectOk(w.closing, w.closingTitle);
        pick(window, QStringLiteral("E:"));
        dialogs().verifyDone();
        EXPECT_FALSE(isOpen(window));
        EXPECT_TRUE(fileExists(w.written));
        processDeferredDeletes();
    }
}

// A drive that lost its disk after the list was filled: the error is
// reported and the window stays for another pick.
TEST_F(DriveScreensTest, DriveWithoutDiskKeepsTheWindow)
{
    // F is created so that F: is present when a window fills its drive list.
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("F")));
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        ui::Screen* window = w.open();
        // F's folder is removed after the list was filled, so F: is still listed but has no folder
        // behind it.
        ASSERT_TRUE(QDir(root() + QStringLiteral("/F")).removeRecursively());
        dialogs().expectMessage(platform::programTitle(), w.question, MsgButtons::YesNo, MsgAnswer::Yes);
        for (const QString& box : w.before) expectOk(box);
        // The DeviceUnavailable error text is shown under the window's drive context, after the
        // same Yes and any earlier boxes.
        expectOk(fileErrorText(RuntimeError(err::DeviceUnavailable)), w.driveContext);
        pick(window, QStringLiteral("F:"));
        dialogs().verifyDone();
        EXPECT_TRUE(isOpen(window));
        ui::ScreenManager::closeWindow(window);
        processDeferredDeletes();
        // F is made again for the next window, whose list must list F: once more.
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("F")));
    }
}

}  // namespace
}  // namespace qv
