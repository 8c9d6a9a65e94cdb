// The transfer screens without a mouse: every control has a name, no caption
// is cut, Tab walks them top to bottom, and each screen's transfer runs from
// the keyboard alone and through an assistive technology's press.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <functional>

#include "common/state.h"
#include "platform/dialogs.h"
#include "setup/screens/frminitb.h"
#include "setup/screens/frmmenub.h"
#include "support/access_checks.h"
#include "support/drive_transfer_fixture.h"
#include "support/key_strokes.h"
#include "support/values.h"
#include "transfer/drive_transfers.h"
#include "transfer/older_transfers.h"
#include "transfer/screens/drive_screens.h"
#include "transfer/screens/frmhelpb.h"
#include "transfer/screens/frmmc.h"
#include "transfer/screens/older_screens.h"
#include "ui/drive_lists.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
namespace msg = transfermsg;

const QString HelpPath = QStringLiteral("C:\\Quintavel\\Horsehelp.txt");

QString data(const QString& name) { return QStringLiteral("C:\\Quintavel\\") + name; }
QString onDrive(const QString& name) { return QStringLiteral("E:\\") + name; }
QString race(const QString& base, int k) { return base + QStringLiteral(" Race") + QString::number(k); }

class TransferScreensAccess : public test::DriveTransferFixture {
public:  // the case tables script boxes through the fixture
    void SetUp() override
    {
        DriveTransferFixture::SetUp();
        writeBetSheetFiles();
    }

    void expectYes(const QString& question)
    {
        dialogs().expectMessage(platform::programTitle(), question, MsgButtons::YesNo, MsgAnswer::Yes);
    }

    // With a drive list focused: Space opens it, Down moves to the drive,
    // Enter picks it.
    static void pickByKeys(const QString& drive)
    {
        auto* list = qobject_cast<ui::DriveList*>(QApplication::focusWidget());
        ASSERT_NE(list, nullptr) << test::focusedName().toStdString();
        test::pressSpace();
        ASSERT_TRUE(list->view()->isVisible()) << "Space opens the list";
        for (int i = 0; i < list->count() && list->view()->currentIndex().data().toString() != drive; ++i)
            test::pressKey(Qt::Key_Down);
        ASSERT_EQ(list->view()->currentIndex().data().toString(), drive);
        test::pressEnter();
    }
};

struct ScreenCase {
    const char* name;
    std::function<ui::Screen*()> open;
    QStringList tabWalk;  // from the first focus
};

std::vector<ScreenCase> screens()
{
    const QStringList driveWindow = {"Drive1"};
    return {
        {"frmmc", [] { return ui::ScreenManager::show<frmmc>(); },
         {"txtmain", "txtsat", "Text4", "Text1", "cmdsavebh", "Text3", "cmdloadbh", "cmdreturn", "Text7", "Text2",
          "cmdsavebets", "Text5", "cmdaddbets", "cmdsing", "Text6"}},
        {"frmdrive", [] { return ui::ScreenManager::openWindow<frmdrive>(); }, driveWindow},
        {"frmsatdrv", [] { return ui::ScreenManager::openWindow<frmsatdrv>(); }, driveWindow},
        {"frmsatun", [] { return ui::ScreenManager::openWindow<frmsatun>(); }, driveWindow},
        {"frmmainld", [] { return ui::ScreenManager::openWindow<frmmainld>(); }, driveWindow},
        {"frmexp", [] { return ui::ScreenManager::openWindow<frmexp>(); }, {"Text1", "Drive1", "cmdexp", "cmdbetld"}},
        {"frmimp", [] { return ui::ScreenManager::openWindow<frmimp>(); }, {"txtlbl1", "Drive1", "cmdimp"}},
        // The list of frmtdrv starts with no drive: it is named all the same.
        {"frmtdrv", [] { return ui::ScreenManager::openWindow<frmtdrv>(); }, {"Text1", "Drive1"}},
        {"frmhelpb", [] { return ui::ScreenManager::openWindow<frmhelpb>(); }, {"Text1", "cmdwrite"}},
    };
}

TEST_F(TransferScreensAccess, EveryControlIsNamedNoCaptionIsCutAndTabWalksTopToBottom)
{
    for (const ScreenCase& c : screens()) {
        SCOPED_TRACE(c.name);
        ui::Screen* screen = c.open();
        QWidget* first = test::activate(screen);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(test::unnamedControls(screen), QStringList());
        EXPECT_EQ(test::cutCaptions(screen), QStringList());
        EXPECT_EQ(test::tabWalk(screen, first), c.tabWalk);
        if (isOpen(screen)) ui::ScreenManager::closeWindow(screen);
        processDeferredDeletes();
    }
}

// The steps' column is as wide as its longest caption needs; the tips beside
// it and every step text still show each of their lines on one line.
TEST_F(TransferScreensAccess, TheWiderStepsLeaveEveryTextLineWhole)
{
    ui::Screen* steps = ui::ScreenManager::show<frmmc>();
    test::activate(steps);
    const QList<QTextEdit*> texts = steps->findChildren<QTextEdit*>();
    ASSERT_EQ(texts.size(), 9);
    for (QTextEdit* t : texts) {
        SCOPED_TRACE(t->objectName().toStdString());
        EXPECT_LE(t->geometry().right(), ui::Screen::DefaultSize.width() - 1);
        for (QTextBlock b = t->document()->begin(); b.isValid(); b = b.next()) {
            ASSERT_NE(b.layout(), nullptr);
            EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
        }
    }
}

TEST_F(TransferScreensAccess, ControlsAreAnnouncedByWhatTitlesThem)
{
    ui::Screen* steps = ui::ScreenManager::show<frmmc>();
    const std::vector<std::pair<const char*, QString>> stepNames = {
        {"txtmain", "Main computer"}, {"txtsat", "Satellite computer"}, {"Text4", "Step 1"},
        {"Text1", "Step 2"},          {"Text3", "Step 4"},              {"Text7", "Step 7"},
        {"Text2", "Step 8"},          {"Text5", "Step 10"},
        {"Text6", "Tips for running a multiple computer event"},
    };
    for (const auto& [name, announced] : stepNames)
        EXPECT_EQ(test::accessibleName(steps->findChild<QWidget*>(QString::fromLatin1(name))), announced) << name;

    // The drive windows' list is titled by the label above it.
    ui::Screen* window = ui::ScreenManager::openWindow<frmsatun>();
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("txtdrv"))->buddy(),
              window->findChild<QWidget*>(QStringLiteral("Drive1")));
    ui::ScreenManager::closeWindow(window);

    // The older screens' list is titled by the instructions over it; with no
    // drive chosen that is what is announced.
    ui::Screen* pickOnly = ui::ScreenManager::openWindow<frmtdrv>();
    EXPECT_EQ(test::accessibleName(pickOnly->findChild<QWidget*>(QStringLiteral("Drive1"))),
              "1.  Select thumb drive to receive files");
    EXPECT_EQ(test::accessibleName(pickOnly->findChild<QWidget*>(QStringLiteral("Text1"))), "Instructions");
    ui::ScreenManager::closeWindow(pickOnly);

    ui::Screen* help = ui::ScreenManager::openWindow<frmhelpb>();
    EXPECT_EQ(test::accessibleName(help->findChild<QWidget*>(QStringLiteral("Text1"))), "Help text");
}

// Each step button of the multiple-computer screen, pressed by the keyboard,
// opens its drive window with the keyboard on the drive list; a drive picked
// there by keys runs the window's transfer once and the steps are in front
// again with the role it set.
TEST_F(TransferScreensAccess, EachDriveTransferRunsFromTheStepsByKeysAlone)
{
    struct Case {
        const char* step;
        QString question;
        QStringList before;  // OK boxes between the Yes and the closing message
        QString closing;
        QString closingTitle;
        QString written;  // a file the transfer leaves on its target
        QString role;     // the flags it sets
    };
    const std::vector<Case> cases = {
        {"cmdsavebh", msg::IsMain, {msg::NoMultibets}, msg::SavedBettorsHorses, msg::ExportTitle,
         onDrive(race(QStringLiteral("Horses"), 12)), "yes/no"},
        {"cmdloadbh", msg::IsSatellite, {msg::NoMultibets}, msg::LoadedBettorsHorses, msg::ExportTitle,
         data(race(QStringLiteral("Horsesbackup"), 12)), "no/yes"},
        {"cmdsavebets", msg::IsSatellite, {}, msg::SavedBets, QString(), onDrive(race(QStringLiteral("Bets"), 12)),
         "no/yes"},
        {"cmdaddbets", msg::IsMain, {}, msg::AddedBets, msg::ImportBetsTitle, data(race(QStringLiteral("Bets"), 2)),
         "yes/no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        writeDriveBets();
        ui::Screen* steps = ui::ScreenManager::show<frmmc>();
        ASSERT_EQ(test::activate(steps)->objectName(), "txtmain");
        test::tabTo(QString::fromLatin1(c.step));
        test::pressSpace();
        ASSERT_EQ(ui::ScreenManager::windows().size(), 1);
        ui::Screen* window = ui::ScreenManager::windows().front();
        ASSERT_EQ(test::activate(window)->objectName(), "Drive1");

        expectYes(c.question);
        for (const QString& box : c.before) expectOk(box);
        expectOk(c.closing, c.closingTitle);
        pickByKeys(QStringLiteral("E:"));
        dialogs().verifyDone();
        EXPECT_FALSE(isOpen(window));
        EXPECT_TRUE(fileExists(c.written));
        EXPECT_EQ(state().MainComputerMode.toText() + "/" + state().SatelliteComputerMode.toText(), c.role);
        EXPECT_EQ(ui::ScreenManager::current(), steps);
        processDeferredDeletes();
    }

    // Step 6 by keys: the role stays as the last transfer set it and the
    // menu follows.
    test::activate(ui::ScreenManager::current());
    test::tabTo(QStringLiteral("cmdreturn"));
    test::pressSpace();
    EXPECT_NE(qobject_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
}

// Looking through the drives with the arrow keys runs nothing: they open the
// list, and Escape leaves it with no pick.
TEST_F(TransferScreensAccess, ArrowKeysOnADriveListOpenItWithoutAPick)
{
    for (const ScreenCase& c : screens()) {
        ui::Screen* screen = c.open();
        auto* list = screen->findChild<ui::DriveList*>(QStringLiteral("Drive1"));
        if (!list) {
            ui::ScreenManager::closeWindow(screen);
            continue;
        }
        SCOPED_TRACE(c.name);
        test::activate(screen);
        list->setFocus();
        const QString before = list->drive();
        for (const int k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End}) {
            test::pressKey(k);
            EXPECT_TRUE(list->view()->isVisible());
            test::pressKey(Qt::Key_Escape);
            EXPECT_FALSE(list->view()->isVisible());
        }
        EXPECT_EQ(list->drive(), before);
        EXPECT_TRUE(isOpen(screen));
        ui::ScreenManager::closeWindow(screen);
        processDeferredDeletes();
    }
    dialogs().verifyDone();
    EXPECT_EQ(state().MainComputerMode.toText() + "/" + state().SatelliteComputerMode.toText(), "no/no")
        << "as the steps' load left them";
    EXPECT_TRUE(state().TransferDrive.isEmpty());
}

// The older screens over the setup screen, by keys from their first focus.
TEST_F(TransferScreensAccess, TheOlderScreensRunTheirTransfersByKeysAlone)
{
    frminitb* setup = showSetup();

    // frmtdrv: the drive picked in the open list is stored; back to setup.
    ui::Screen* pickOnly = ui::ScreenManager::openWindow<frmtdrv>();
    ASSERT_EQ(test::activate(pickOnly)->objectName(), "Text1");
    test::tabTo(QStringLiteral("Drive1"));
    pickByKeys(QStringLiteral("E:"));
    EXPECT_EQ(state().TransferDrive, "E:");
    EXPECT_FALSE(isOpen(pickOnly));
    EXPECT_EQ(ui::ScreenManager::current(), setup);
    processDeferredDeletes();

    // frmexp: the drive, then "2. Load files to thumb drive".
    state().TransferDrive.clear();
    ui::Screen* exportScreen = ui::ScreenManager::openWindow<frmexp>();
    ASSERT_EQ(test::activate(exportScreen)->objectName(), "Text1");
    test::tabTo(QStringLiteral("Drive1"));
    pickByKeys(QStringLiteral("E:"));
    EXPECT_EQ(state().TransferDrive, "E:");
    test::tabTo(QStringLiteral("cmdexp"));
    expectOk(msg::NoMultibets);
    expectOk(oldtransfer::InsertDrive, msg::ExportTitle);
    expectOk(msg::SavedBettorsHorses, msg::ExportTitle);
    QFile::remove(hostPath(onDrive(QStringLiteral("Bettors"))));
    test::pressSpace();
    dialogs().verifyDone();
    EXPECT_EQ(readFile(onDrive(QStringLiteral("Bettors"))), readFile(data(QStringLiteral("Bettors"))));
    EXPECT_FALSE(isOpen(exportScreen));
    processDeferredDeletes();

    // frmimp: the drive, then "Import bets from thumb drive".
    state().TransferDrive.clear();
    writeFile(data(race(QStringLiteral("Bets"), 2)), "1,1,1,10\r\n");
    ui::Screen* importScreen = ui::ScreenManager::openWindow<frmimp>();
    ASSERT_EQ(test::activate(importScreen)->objectName(), "txtlbl1");
    test::tabTo(QStringLiteral("Drive1"));
    pickByKeys(QStringLiteral("E:"));
    test::tabTo(QStringLiteral("cmdimp"));
    expectOk(QStringLiteral("Import of Bets files complete"), QStringLiteral("Import Bettors,Bets"));
    test::pressSpace();
    dialogs().verifyDone();
    EXPECT_EQ(readFile(data(race(QStringLiteral("Bets"), 2))), "1,1,1,10\r\n1,1,1,2\r\n");
    EXPECT_FALSE(isOpen(importScreen));
    EXPECT_EQ(ui::ScreenManager::current(), setup);
}

// The help window by keys: the text typed into the box, Tab to the button,
// Space writes the box back to the help file; Escape closes the window.
TEST_F(TransferScreensAccess, TheHelpWindowWritesItsTextBackByKeysAlone)
{
    writeFile(HelpPath, "\"Click a race\"\r\n");
    ASSERT_TRUE(showHelpText());
    ui::Screen* help = ui::ScreenManager::windows().front();
    ASSERT_EQ(test::activate(help)->objectName(), "Text1");
    auto* box = help->findChild<QTextEdit*>(QStringLiteral("Text1"));
    box->moveCursor(QTextCursor::End);
    test::typeText(QStringLiteral(" first"));
    test::pressTab();
    ASSERT_EQ(test::focusedName(), "cmdwrite") << "Tab leaves the text for the button";
    EXPECT_EQ(box->toPlainText(), " Click a race first");
    test::pressSpace();
    EXPECT_EQ(readFile(HelpPath), QByteArray("\" Click a race first\"\r\n"));

    // Escape, from the button or from the text, closes the window as its
    // title bar does; what was typed since the write stays unwritten.
    for (const bool fromText : {false, true}) {
        SCOPED_TRACE(fromText ? "from the text" : "from the button");
        ASSERT_TRUE(showHelpText());
        QPointer<ui::Screen> window = ui::ScreenManager::windows().front();
        test::activate(window);
        if (fromText) {
            test::typeText(QStringLiteral("x"));
        } else {
            test::tabTo(QStringLiteral("cmdwrite"));
        }
        test::pressKey(Qt::Key_Escape);
        processDeferredDeletes();
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(ui::ScreenManager::windows().isEmpty());
        EXPECT_EQ(readFile(HelpPath), QByteArray("\" Click a race first\"\r\n"));
    }
}

// The press of an assistive technology does what a click does.
TEST_F(TransferScreensAccess, ThePressActionDoesWhatTheClickDoes)
{
    struct Case {
        const char* what;
        std::function<ui::Screen*()> open;
        const char* button;
        std::function<void(TransferScreensAccess&)> script;
        std::function<void(TransferScreensAccess&)> check;
    };
    const std::vector<Case> cases = {
        {"frmmc's step 9 opens its drive window", [] { return ui::ScreenManager::show<frmmc>(); }, "cmdsavebets",
         [](TransferScreensAccess&) {},
         [](TransferScreensAccess&) {
             ASSERT_EQ(ui::ScreenManager::windows().size(), 1);
             EXPECT_NE(dynamic_cast<frmsatun*>(ui::ScreenManager::windows().front()), nullptr);
         }},
        {"frmmc's single-computer button returns to the menu", [] { return ui::ScreenManager::show<frmmc>(); },
         "cmdsing", [](TransferScreensAccess&) {},
         [](TransferScreensAccess&) {
             EXPECT_NE(qobject_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
             EXPECT_EQ(state().MainComputerMode.toText(), "no");
         }},
        {"frmexp saves the bets of the races", [] { return ui::ScreenManager::openWindow<frmexp>(); }, "cmdbetld",
         [](TransferScreensAccess& t) {
             state().TransferDrive = QStringLiteral("E:");
             for (int k = 1; k <= 12; ++k) t.writeFile(data(race(QStringLiteral("Bets"), k)), "1,3,1,5\r\n");
             t.expectOk(oldtransfer::SavedRaceBets, msg::ExportTitle);
         },
         [](TransferScreensAccess& t) {
             EXPECT_EQ(t.readFile(onDrive(race(QStringLiteral("Bets"), 12))), "1,3,1,5\r\n");
         }},
        {"the help window writes its text", [] { return ui::ScreenManager::openWindow<frmhelpb>(); }, "cmdwrite",
         [](TransferScreensAccess&) {},
         [](TransferScreensAccess& t) { EXPECT_EQ(t.readFile(HelpPath), QByteArray("\"\"\r\n")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Screen* screen = c.open();
        test::activate(screen);
        c.script(*this);
        test::accessiblePress(screen->findChild<QWidget*>(QString::fromLatin1(c.button)));
        dialogs().verifyDone();
        c.check(*this);
        for (ui::Screen* w : ui::ScreenManager::windows()) ui::ScreenManager::closeWindow(w);
        processDeferredDeletes();
    }
}

// The press on a drive window's list opens it; the drive picked there runs
// the transfer as a click on it does.
TEST_F(TransferScreensAccess, ThePressOnADriveListOpensItForThePick)
{
    ui::ScreenManager::show<frmmc>();
    ui::Screen* window = ui::ScreenManager::openWindow<frmsatun>();
    test::activate(window);
    auto* list = window->findChild<ui::DriveList*>(QStringLiteral("Drive1"));
    test::accessiblePress(list);
    ASSERT_TRUE(list->view()->isVisible());
    expectYes(msg::IsSatellite);
    expectOk(msg::SavedBets);
    for (int i = 0; i < list->count() && list->view()->currentIndex().data().toString() != "E:"; ++i) test::pressKey(Qt::Key_Down);
    test::pressEnter();
    dialogs().verifyDone();
    EXPECT_FALSE(isOpen(window));
    EXPECT_TRUE(fileExists(onDrive(race(QStringLiteral("Bets"), 1))));
}

}  // namespace
}  // namespace qv
