// The setup screens without a mouse and through a screen reader: every
// control has a name, no caption is cut, Tab walks the screen as laid out,
// and the menu's ways to the other screens, the setup screen's banner and
// GO TO MENU, and the choice of a data directory are done with keys alone
// and with the accessible press.
#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "setup/screens/frmdirb.h"
#include "setup/screens/frminitb.h"
#include "setup/screens/frmmenub.h"
#include "support/access_checks.h"
#include "support/key_strokes.h"
#include "support/screen_fixture.h"
#include "support/values.h"
#include "ui/race_buttons.h"
#include "ui/text_cell.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

const QString Init = QStringLiteral("C:\\Quintavel\\Init");
const QString Event = QStringLiteral("C:\\Quintavel\\Event");

QByteArray line(const QByteArray& items) { return items + "\r\n"; }

// The settings file with this banner and data directory.
QByteArray settings(const QByteArray& banner, const QString& directory, const QByteArray& reserved)
{
    return line("\"" + banner + "\",\"" + directory.toLatin1() + "\",8,\"yes\",3,2," + reserved + ",20000,2000,0");
}

class SetupAccessTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        makeFolder(Event);
        writeFile(Init, settings("Derby Day", Event, "0.25,1,5,10,5"));
    }

    // The setup screen, then "Change Drive/Path" with keys.
    frmdirb* showDirectories()
    {
        test::activate(showSetup());
        EXPECT_GT(test::tabTo(widget("Command1")), 0);
        test::pressSpace();
        auto* dirs = dynamic_cast<frmdirb*>(ui::ScreenManager::current());
        EXPECT_NE(dirs, nullptr);
        return dirs;
    }

    QWidget* widget(const QString& name) { return control<QWidget>(name); }

    static ui::Screen* current() { return ui::ScreenManager::current(); }
};

// ------------------------------------------------------------ every screen

TEST_F(SetupAccessTest, EveryControlIsNamedAndNoCaptionIsCut)
{
    const std::vector<std::pair<const char*, std::function<ui::Screen*()>>> screens = {
        {"setup", [this] { return showSetup(); }},
        {"data directory", [this] { return showDirectories(); }},
        {"menu", [] { return ui::ScreenManager::show<frmmenub>(); }},
        // The clear button's caption is widest for race 12.
        {"menu of race 12",
         [] {
             test::visitRace(12);
             return ui::ScreenManager::show<frmmenub>();
         }},
    };
    for (const auto& [what, show] : screens) {
        SCOPED_TRACE(what);
        ui::Screen* screen = show();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(test::joined(test::unnamedControls(screen)), "");
        EXPECT_EQ(test::joined(test::cutCaptions(screen)), "");
    }
}

// The switches' captions change with each press and stay whole in each.
TEST_F(SetupAccessTest, SwitchCaptionsAreWholeInEveryState)
{
    ui::Screen* screen = showSetup();
    for (int press = 0; press < 5; ++press) {
        SCOPED_TRACE(text("cmdround").toStdString());
        EXPECT_EQ(test::joined(test::cutCaptions(screen)), "");
        control<QAbstractButton>(QStringLiteral("cmdround"))->click();
    }
    control<QAbstractButton>(QStringLiteral("cmdprint"))->click();
    EXPECT_EQ(text("cmdprint").toStdString(), "Bet receipts will not print");
    EXPECT_EQ(test::joined(test::cutCaptions(screen)), "");
}

TEST_F(SetupAccessTest, ControlsAreAnnouncedByTheCaptionsOverThem)
{
    struct Case {
        const char* name;
        const char* announced;
    };
    const auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(test::accessibleName(widget(QString::fromLatin1(c.name))).toStdString(), c.announced);
        }
    };
    showSetup();
    check({
        {"txtfiles", "BETS\\HORSES\\BETTOR FILES DRIVE\\PATH"},
        {"txtbanner1", "BANNER"},
        {"txtbanner", "Banner"},
        {"optrace_4", "4"},
    });

    showDirectories();
    check({
        {"Dir1", "Double Click on desired directory below"},
        {"txtdrivedir", "Current drive/path"},
    });
    // The drive list is announced by the drive it shows and titled by the
    // caption over it.
    EXPECT_EQ(test::accessibleLabel(widget("Drive1")).toStdString(), "Click on desired drive below ");
}

// What each menu button does is told by the label beside it.
TEST_F(SetupAccessTest, MenuButtonsAreDescribedByTheirExplanations)
{
    test::visitRace(3);
    ui::ScreenManager::show<frmmenub>();
    const std::pair<const char*, const char*> pairs[] = {
        {"cmdsetup", "Label2"},  {"cmdenterhorses", "lblhorses"}, {"cmdbet", "lblbet"},
        {"cmdmulti", "Label4"},  {"cmdclearbets", "lblclear"},    {"cmdexit", "lblexit"},
    };
    for (const auto& [button, label] : pairs) {
        SCOPED_TRACE(button);
        const QString explanation = control<QLabel>(QString::fromLatin1(label))->text();
        EXPECT_FALSE(explanation.isEmpty());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget(QString::fromLatin1(button)));
        EXPECT_EQ(iface->text(QAccessible::Description).toStdString(), explanation.toStdString());
    }
}

// ------------------------------------------------------------ tab order

TEST_F(SetupAccessTest, TabWalksEachScreenColumnByColumn)
{
    // Tab enters the race buttons at the race chosen (race 2 in the
    // settings) and moves on; the arrow keys move among them.
    ui::Screen* screen = showSetup();
    EXPECT_EQ(test::activate(screen), widget("optrace_2"));
    EXPECT_EQ(test::joined(test::tabWalk(screen, widget("optrace_2"))),
              test::joined({"optrace_2", "txtfiles", "txtbanner1", "cmdhorses", "cmdbettors", "cmdbets", "cmdprint",
                            "cmdround", "cmdimpext", "Command1", "cmdrecptfont", "txtsetup", "txtbanner", "cmdok",
                            "cmdexit"}));

    screen = showDirectories();
    EXPECT_EQ(test::activate(screen), widget("Drive1"));
    EXPECT_EQ(test::tabWalk(screen, widget("Drive1")),
              (QStringList{"Drive1", "Dir1", "txtdrivedir", "cmdreturn", "cmdnew"}));

    test::visitRace(3);
    screen = ui::ScreenManager::show<frmmenub>();
    EXPECT_EQ(test::activate(screen), widget("cmdsetup"));
    EXPECT_EQ(test::tabWalk(screen, widget("cmdsetup")),
              (QStringList{"cmdsetup", "cmdenterhorses", "cmdenterbettors", "cmdbet", "cmdmulti", "cmdpay",
                           "cmdclearbets", "cmdbackup", "cmdfix", "cmdexit", "txtbanner"}));
}

// Tab and Shift+Tab enter the race buttons at the race chosen, where Space
// changes nothing (the banner typed but not yet stored stays, the settings
// file is not written); the next Tab leaves; Down chooses the next race.
TEST_F(SetupAccessTest, TabEntersTheRacesAtTheRaceChosenWhereSpaceKeepsIt)
{
    test::activate(showSetup());
    ASSERT_GT(test::tabTo(widget("txtbanner1")), 0);
    test::typeText(QStringLiteral("Derby Night"));
    const QByteArray stored = readFile(Init);

    test::tabTo(QStringLiteral("txtfiles"), true);
    test::pressBacktab();
    EXPECT_EQ(test::focusedName(), "optrace_2");
    test::pressSpace();
    EXPECT_EQ(state().currentRace(), 2);
    EXPECT_EQ(text("txtbanner1"), "Derby Night");
    EXPECT_EQ(readFile(Init), stored);
    test::pressBacktab();
    EXPECT_EQ(test::focusedName(), "cmdexit");
    test::pressTab();
    EXPECT_EQ(test::focusedName(), "optrace_2");
    test::pressTab();
    EXPECT_EQ(test::focusedName(), "txtfiles");

    test::pressBacktab();
    test::pressKey(Qt::Key_Down);
    EXPECT_EQ(test::focusedName(), "optrace_3");
    EXPECT_EQ(state().currentRace(), 3);
    EXPECT_EQ(text("txtbanner1"), "Derby Day");
}

// ------------------------------------------------------------ main actions

TEST_F(SetupAccessTest, MenuLeadsToEachScreenWithKeysAlone)
{
    struct Case {
        const char* button;
        int tabs;
        ui::ScreenId target;
        bool asksPrinter;
    };
    const Case cases[] = {
        {"cmdsetup", 0, ui::ScreenId::Setup, true},
        {"cmdenterhorses", 1, ui::ScreenId::Horses, false},
        {"cmdenterbettors", 2, ui::ScreenId::Bettors, false},
        {"cmdfix", 8, ui::ScreenId::FixFiles, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        test::visitRace(3);
        test::activate(ui::ScreenManager::show<frmmenub>());
        ASSERT_EQ(test::focused(), widget("cmdsetup"));
        test::pressTab(c.tabs);
        ASSERT_EQ(test::focused(), widget(QString::fromLatin1(c.button)));
        if (c.asksPrinter) expectPrinterQuestion();
        test::pressSpace();
        dialogs().verifyDone();
        ASSERT_NE(current(), nullptr);
        EXPECT_EQ(current()->id(), c.target);
    }
}

TEST_F(SetupAccessTest, MenuLeadsToAScreenByTheAccessiblePress)
{
    test::visitRace(3);
    test::activate(ui::ScreenManager::show<frmmenub>());
    test::accessiblePress(widget("cmdenterbettors"));
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->id(), ui::ScreenId::Bettors);
}

// The banner typed over the old one is stored with Enter; GO TO MENU then
// makes the event's files and opens the menu.
TEST_F(SetupAccessTest, SetupIsSavedWithKeysAlone)
{
    test::activate(showSetup());
    ASSERT_NE(test::focused(), nullptr);

    ASSERT_GT(test::tabTo(widget("txtbanner1")), 0);
    // Tab selects the box's text: typing replaces it.
    test::typeText(QStringLiteral("Derby Night"));
    dialogs().expectMessage(QStringLiteral("Setup"), QStringLiteral("Banner information changed"), MsgButtons::OK,
                            MsgAnswer::OK);
    test::pressEnter();
    dialogs().verifyDone();
    EXPECT_EQ(readFile(Init), settings("Derby Night", Event + u'\\', "0.25,1,5,10,5"));
    EXPECT_EQ(control<ui::TextCell>(QStringLiteral("txtbanner"))->text().toStdString(), "Derby Night Race2");

    ASSERT_GT(test::tabTo(widget("cmdok")), 0);
    test::pressSpace();
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->id(), ui::ScreenId::Menu);
    EXPECT_TRUE(fileExists(Event + QStringLiteral("\\Horses Race12")));
    EXPECT_TRUE(fileExists(Event + QStringLiteral("\\Bettorsbackup")));
}

TEST_F(SetupAccessTest, GoToMenuByTheAccessiblePress)
{
    test::activate(showSetup());
    test::accessiblePress(widget("cmdok"));
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->id(), ui::ScreenId::Menu);
    EXPECT_TRUE(fileExists(Event + QStringLiteral("\\Bets Race1")));
}

// A folder of the list is opened with Enter, which stores it at once.
TEST_F(SetupAccessTest, DataDirectoryIsChosenWithKeysAlone)
{
    makeFolder(Event + QStringLiteral("\\Derby"));
    test::activate(showDirectories());
    ASSERT_EQ(test::focused(), widget("Drive1"));

    test::pressTab();
    auto* folders = control<QListWidget>(QStringLiteral("Dir1"));
    ASSERT_EQ(test::focused(), folders);
    ASSERT_EQ(folders->currentItem()->text().trimmed().toStdString(), "Event");
    test::pressKey(Qt::Key_Down);
    ASSERT_EQ(folders->currentItem()->text().trimmed().toStdString(), "Derby");
    test::pressEnter();

    const QString chosen = Event + QStringLiteral("\\Derby");
    EXPECT_EQ(control<ui::TextCell>(QStringLiteral("txtdrivedir"))->text(), chosen);
    EXPECT_EQ(state().DataPath, chosen + u'\\');
    EXPECT_EQ(readFile(Init), settings("Derby Day", chosen, "1,2,3,4,5"));

    // Back to the setup screen from the button at the bottom of the column.
    ASSERT_EQ(test::tabTo(widget("cmdreturn")), 2);
    expectPrinterQuestion();
    test::pressSpace();
    dialogs().verifyDone();
    EXPECT_EQ(current()->id(), ui::ScreenId::Setup);
}

TEST_F(SetupAccessTest, NewDirectoryIsMadeByTheAccessiblePress)
{
    test::activate(showDirectories());
    dialogs().expectInput(QStringLiteral("Directory"), QStringLiteral("Enter new directory name"),
                          QStringLiteral("Race Day"), QString());
    test::accessiblePress(widget("cmdnew"));
    dialogs().verifyDone();
    const QString made = Event + QStringLiteral("\\Race Day");
    EXPECT_TRUE(platform::Files::dirExists(made));
    EXPECT_EQ(readFile(Init), settings("Derby Day", made, "1,2,3,4,5"));
}

}  // namespace
}  // namespace qv
