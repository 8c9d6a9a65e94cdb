// The roster screens without a mouse and through a screen reader: every
// control has a name, no caption is cut, Tab walks the screen as laid out,
// and adding a bettor, entering a race's horses and importing names are
// done with keys alone and with the accessible press.
#include <QAbstractButton>
#include <QFont>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/pool_colours.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "roster/bettor_import.h"
#include "roster/screens/frmbettorsb.h"
#include "roster/screens/frmhorsesb.h"
#include "roster/screens/frmimportb.h"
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

const QString Bettors = QStringLiteral("C:\\Quintavel\\Bettors");
const QString BettorsBackup = QStringLiteral("C:\\Quintavel\\Bettorsbackup");
const QString Horses3 = QStringLiteral("C:\\Quintavel\\Horses Race3");
const QString Horsesbackup3 = QStringLiteral("C:\\Quintavel\\Horsesbackup Race3");
const QString NamesFile = QStringLiteral("C:\\Quintavel\\names.csv");

class RosterAccessTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ProgramState& s = state();
        test::visitRace(3);
        s.BetsCleared = QStringLiteral("no");
        s.MaxBets = FieldValue::number(50);
        s.MaxBettors = FieldValue::number(20);
        s.sizeCapacityTables();
        writeBetSheetFiles();
        FillPoolColours(state());
        ImportTarget(state()).clear();
    }

    void TearDown() override
    {
        ImportTarget(state()).clear();
        ScreenFixture::TearDown();
    }

    QWidget* widget(const QString& name) { return control<QWidget>(name); }
    QWidget* cell(const char* base, int post) { return widget(ui::controlName(base, post - 1)); }

    static QStringList texts(QListWidget* list)
    {
        QStringList out;
        for (int row = 0; row < list->count(); ++row) out.append(list->item(row)->text());
        return out;
    }

    // The horses file line of a row as UPDATE HORSES writes it.
    static QByteArray savedLine(const char* post, const char* pool, const char* number, const char* name)
    {
        return QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\"\r\n").arg(post, pool, number, name).toLatin1();
    }
};

// ------------------------------------------------------------ every screen

TEST_F(RosterAccessTest, EveryControlIsNamedAndNoCaptionIsCut)
{
    writeFile(Bettors, "1,\"AnyBettor\"\r\n2,\"MONTGOMERY-WALLACE\"\r\n");
    const std::vector<std::pair<const char*, std::function<ui::Screen*()>>> screens = {
        {"bettors", [] { return ui::ScreenManager::show<frmbettorsb>(); }},
        {"horses", [] { return ui::ScreenManager::show<frmhorsesb>(); }},
        {"import", [] { return ui::ScreenManager::show<frmimportb>(); }},
    };
    for (const auto& [what, show] : screens) {
        SCOPED_TRACE(what);
        ui::Screen* screen = show();
        EXPECT_EQ(test::joined(test::unnamedControls(screen)), "");
        EXPECT_EQ(test::joined(test::cutCaptions(screen)), "");
    }
}

TEST_F(RosterAccessTest, ControlsAreAnnouncedByTheTitlesTheScreenShows)
{
    struct Case {
        const char* name;
        QString announced;
    };
    const auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            QWidget* w = widget(QString::fromLatin1(c.name));
            EXPECT_EQ(test::accessibleName(w).trimmed().toStdString(), c.announced.toStdString());
        }
    };

    ui::ScreenManager::show<frmbettorsb>();
    check({
        {"txtbettorname", "NEW BETTOR NAME"},
        {"cbobettornames", "BETTOR LIST"},
        {"txtbanner", "Banner"},
    });

    ui::ScreenManager::show<frmhorsesb>();
    check({
        {"txtpost_0", "POST, post 1"},
        {"txtpool_3", "POOL, post 4"},
        {"txtnumber_20", "NUMBER, post 21"},
        {"txthorse_6", "HORSE, post 7"},
        {"txtmsg", "Message to be printed on the bet sheet - make changes as needed - click UPDATE MESSAGE"},
    });

    ui::ScreenManager::show<frmimportb>();
    check({
        {"Dir1", "Select directory location of import file"},
        {"File1", "Select file to be imported"},
        {"lstrecord", "Contents of imported record"},
        {"lstoutfile", "ADD names to this selected file"},
        {"txtmessage", "Instructions"},
    });
    // A drive list is announced by the drive it shows, and titled by its
    // caption.
    EXPECT_EQ(test::accessibleLabel(widget("Drive1")).toStdString(), "Select drive containing import file");
}

// ------------------------------------------------------------ tab order

TEST_F(RosterAccessTest, TabWalksEachScreenColumnByColumn)
{
    ui::Screen* screen = ui::ScreenManager::show<frmbettorsb>();
    EXPECT_EQ(test::activate(screen), widget("txtbettorname"));
    EXPECT_EQ(test::tabWalk(screen, widget("txtbettorname")),
              (QStringList{"txtbettorname", "cmdreturn", "cbobettornames", "cmdbetsheet", "txtbanner", "cmddelete",
                           "cmdclearbettors"}));

    screen = ui::ScreenManager::show<frmimportb>();
    EXPECT_EQ(test::activate(screen), widget("txtmessage"));
    EXPECT_EQ(test::tabWalk(screen, widget("txtmessage")),
              (QStringList{"txtmessage", "Drive1", "Dir1", "File1", "txtdrivedir", "lstoutfile", "cmdreturn",
                           "lstrecord", "cmdget", "cmdimport", "lstlog"}));
}

// The horses screen's first 42 stops are number and name of each post, then
// come the pools and the posts; the rest follows top to bottom.
TEST_F(RosterAccessTest, HorsesTabGoesThroughTheFieldThenTheCommands)
{
    ui::Screen* screen = ui::ScreenManager::show<frmhorsesb>();
    EXPECT_EQ(test::activate(screen), cell("txtnumber", 1));

    QStringList expected;
    for (int post = 1; post <= PostCount; ++post)
        expected << ui::controlName("txtnumber", post - 1) << ui::controlName("txthorse", post - 1);
    for (int post = 1; post <= PostCount; ++post) expected << ui::controlName("txtpool", post - 1);
    for (int post = 1; post <= PostCount; ++post) expected << ui::controlName("txtpost", post - 1);
    // The race buttons are one stop, at the first: the screen opens with no
    // race checked.
    expected << "txtbanner" << "optrace_1";
    expected << "cmdupdatehorses" << "cmdclearhorses" << "cmdscratch" << "cmdprint" << "cmdGo" << "cmdmainmenu"
             << "txtmsg" << "cmdmsg";
    EXPECT_EQ(test::tabWalk(screen, cell("txtnumber", 1)), expected);

    // Tab leaves the message box instead of typing into it.
    auto* message = control<QPlainTextEdit>(QStringLiteral("txtmsg"));
    const QString before = message->toPlainText();
    message->setFocus();
    test::pressTab();
    EXPECT_EQ(test::focused(), widget("cmdmsg"));
    EXPECT_EQ(message->toPlainText(), before);
}

TEST_F(RosterAccessTest, HorsesUpAndDownStayInTheColumnAndLeftRightMoveTheCaret)
{
    ui::Screen* screen = ui::ScreenManager::show<frmhorsesb>();
    test::activate(screen);
    struct Case {
        const char* base;
        int post;
        int key;
        int toPost;
    };
    const Case cases[] = {
        {"txthorse", 4, Qt::Key_Down, 5},   {"txthorse", 4, Qt::Key_Up, 3},   {"txtpool", 1, Qt::Key_Up, 1},
        {"txtnumber", 21, Qt::Key_Down, 21}, {"txtpost", 10, Qt::Key_Down, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " " << c.post << " key " << c.key);
        cell(c.base, c.post)->setFocus();
        test::pressKey(c.key);
        EXPECT_EQ(test::focused(), cell(c.base, c.toPost));
    }

    auto* name = static_cast<ui::TextCell*>(cell("txthorse", 2));
    name->setFocus();
    name->setText(QStringLiteral("Sham"));
    name->setCursorPosition(0);
    test::pressKey(Qt::Key_Right);
    EXPECT_EQ(test::focused(), name);
    EXPECT_EQ(name->cursorPosition(), 1);
}

// DOWNLOAD HORSES keeps the size of the other commands and shows whole.
TEST_F(RosterAccessTest, DownloadCaptionIsWholeInTheCommandsFont)
{
    ui::Screen* screen = ui::ScreenManager::show<frmhorsesb>();
    auto* download = control<QAbstractButton>(QStringLiteral("cmdGo"));
    auto* update = control<QAbstractButton>(QStringLiteral("cmdupdatehorses"));
    EXPECT_EQ(download->font().pointSizeF(), update->font().pointSizeF());
    EXPECT_EQ(download->font().family(), update->font().family());
    EXPECT_EQ(download->width(), update->width());
    EXPECT_EQ(test::joined(test::cutCaptions(screen)), "");
    // The commands stand between the field and the instructions.
    EXPECT_GT(download->x(), cell("txthorse", 1)->geometry().right());
    EXPECT_LT(download->geometry().right(), widget("lblpoolinfo")->x());
    EXPECT_LT(download->geometry().right(), widget("txtmsg")->x());
}

// ------------------------------------------------------------ main actions

TEST_F(RosterAccessTest, BettorIsAddedAndSavedWithKeysAlone)
{
    writeFile(Bettors, "1,\"AnyBettor\"\r\n");
    writeFile(BettorsBackup, "1,\"AnyBettor\"\r\n");
    test::activate(ui::ScreenManager::show<frmbettorsb>());
    ASSERT_EQ(test::focused(), widget("txtbettorname"));

    test::typeText(QStringLiteral("smith-john"));
    dialogs().expectMessage(QStringLiteral("Bettors"), QStringLiteral("SMITH-JOHN added"), MsgButtons::OK,
                            MsgAnswer::OK);
    test::pressEnter();
    dialogs().verifyDone();
    EXPECT_EQ(texts(control<QListWidget>(QStringLiteral("cbobettornames"))),
              (QStringList{"AnyBettor", "SMITH-JOHN"}));

    // Tab leads from the name to MAIN MENU, which saves the roster.
    test::pressTab();
    ASSERT_EQ(test::focused(), widget("cmdreturn"));
    test::pressSpace();
    EXPECT_EQ(readFile(Bettors), "1,\"AnyBettor\"\r\n2,\"SMITH-JOHN\"\r\n");
    EXPECT_EQ(readFile(BettorsBackup), "1,\"AnyBettor\"\r\n2,\"SMITH-JOHN\"\r\n");
    EXPECT_NE(dynamic_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
}

TEST_F(RosterAccessTest, BettorIsSavedByTheAccessiblePressOfALeaveButton)
{
    writeFile(Bettors, "1,\"AnyBettor\"\r\n");
    writeFile(BettorsBackup, "1,\"AnyBettor\"\r\n");
    test::activate(ui::ScreenManager::show<frmbettorsb>());
    test::typeText(QStringLiteral("JONES-ANN"));
    dialogs().expectMessage(QStringLiteral("Bettors"), QStringLiteral("JONES-ANN added"), MsgButtons::OK,
                            MsgAnswer::OK);
    test::pressEnter();

    test::accessiblePress(widget("cmdreturn"));
    EXPECT_EQ(readFile(Bettors), "1,\"AnyBettor\"\r\n2,\"JONES-ANN\"\r\n");
    EXPECT_NE(dynamic_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
}

TEST_F(RosterAccessTest, HorsesAreEnteredAndSavedWithKeysAlone)
{
    test::activate(ui::ScreenManager::show<frmhorsesb>());
    ASSERT_EQ(test::focused(), cell("txtnumber", 1));

    // Number and name of post 1 and post 2, one after the other.
    test::typeText(QStringLiteral("7"));
    test::pressTab();
    test::typeText(QStringLiteral("Seattle Slew"));
    test::pressTab();
    test::typeText(QStringLiteral("1A"));
    test::pressTab();
    test::typeText(QStringLiteral("Affirmed"));
    // Post 2 runs in pool 1: Tab on to its pool box.
    ASSERT_GT(test::tabTo(cell("txtpool", 2)), 0);
    test::pressKey(Qt::Key_Backspace);
    test::typeText(QStringLiteral("1"));

    ASSERT_GT(test::tabTo(widget("cmdupdatehorses")), 0);
    dialogs().expectMessage(QStringLiteral("Horses"), QStringLiteral("Update Horses?"), MsgButtons::YesNo,
                            MsgAnswer::Yes);
    test::pressSpace();
    dialogs().verifyDone();

    const QList<QByteArray> lines = readFile(Horses3).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0] + '\n', savedLine("1", "0", "7 ", "Seattle Slew"));
    EXPECT_EQ(lines[1] + '\n', savedLine("2", "1", "1A", "Affirmed"));
    EXPECT_EQ(readFile(Horsesbackup3), readFile(Horses3));
}

// The race chosen by keys: Tab reaches the race buttons at the first while
// none is checked, and each Right selects the race it moves to, as a click
// does, up to race 3; Space there keeps it. Tab and Shift+Tab then reach the
// buttons at race 3, where Space keeps the horses typed and not yet saved.
TEST_F(RosterAccessTest, HorsesRaceIsChosenByKeysAndSpaceOnItKeepsTheHorsesTyped)
{
    test::activate(ui::ScreenManager::show<frmhorsesb>());
    ASSERT_EQ(test::tabToAny(QStringLiteral("optrace_")), "optrace_1");
    test::pressKey(Qt::Key_Right);
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optrace_2"))->isChecked());
    EXPECT_EQ(state().CurrentRace.toNumber(), 2);
    test::pressKey(Qt::Key_Right);
    ASSERT_EQ(test::focusedName(), "optrace_3");
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optrace_3"))->isChecked());
    EXPECT_EQ(state().CurrentRace.toNumber(), 3);
    test::pressSpace();
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optrace_3"))->isChecked());

    ASSERT_GE(test::tabTo(cell("txtnumber", 1)), 0);
    test::typeText(QStringLiteral("7"));
    test::pressTab();
    test::typeText(QStringLiteral("Seattle Slew"));
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        EXPECT_EQ(test::tabToAny(QStringLiteral("optrace_"), back), "optrace_3");
        test::pressSpace();
        EXPECT_EQ(state().currentRace(), 3);
        EXPECT_EQ(text("txtnumber_0"), "7");
        EXPECT_EQ(text("txthorse_0"), "Seattle Slew");
        back ? test::pressBacktab() : test::pressTab();
        EXPECT_EQ(test::focusedName(), back ? "txtbanner" : "cmdupdatehorses");
    }
}

TEST_F(RosterAccessTest, HorsesAreSavedByTheAccessiblePressOfMainMenu)
{
    test::activate(ui::ScreenManager::show<frmhorsesb>());
    test::typeText(QStringLiteral("3"));
    test::pressTab();
    test::typeText(QStringLiteral("Whirlaway"));

    dialogs().expectMessage(QStringLiteral("Horses"), QStringLiteral("Update Horses?"), MsgButtons::YesNo,
                            MsgAnswer::Yes);
    test::accessiblePress(widget("cmdmainmenu"));
    dialogs().verifyDone();
    EXPECT_TRUE(readFile(Horses3).startsWith(savedLine("1", "0", "3 ", "Whirlaway")));
    EXPECT_NE(dynamic_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
}

// Picking the file, the destination and the names, then adding them: keys
// from the first focus on.
TEST_F(RosterAccessTest, NamesAreImportedWithKeysAlone)
{
    writeFile(Bettors, "1,\"AnyBettor\"\r\n");
    writeFile(NamesFile, "Name,adams,baker\r\n");
    test::activate(ui::ScreenManager::show<frmimportb>());
    ASSERT_EQ(test::focused(), widget("txtmessage"));

    // The drive list and the folder list open at the data directory; in the
    // file list, typing a name's start picks that file.
    ASSERT_EQ(test::tabTo(widget("File1")), 3);
    test::typeText(QStringLiteral("names"));
    EXPECT_EQ(control<ui::TextCell>(QStringLiteral("txtdrivedir"))->text(), NamesFile);

    // Space picks the destination.
    ASSERT_EQ(test::tabTo(widget("lstoutfile")), 2);
    test::pressSpace();
    EXPECT_EQ(ImportTarget(state()).right(4), "tors");

    ASSERT_EQ(test::tabTo(widget("cmdget")), 3);
    test::pressSpace();
    auto* items = control<QListWidget>(QStringLiteral("lstrecord"));
    EXPECT_EQ(texts(items), (QStringList{"adams", "baker"}));

    // Back to the items, all of them selected, on to "Add selected names".
    test::pressBacktab();
    ASSERT_EQ(test::focused(), items);
    test::pressKey(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(items->selectedItems().size(), 2);
    ASSERT_EQ(test::tabTo(widget("cmdimport")), 2);
    test::pressSpace();

    EXPECT_EQ(texts(control<QListWidget>(QStringLiteral("lstlog"))),
              (QStringList{"Added         ADAMS", "Added         BAKER"}));
    EXPECT_EQ(readFile(Bettors), "1,\"AnyBettor\"\r\n2,\"ADAMS\"\r\n3,\"BAKER\"\r\n");
    EXPECT_EQ(readFile(BettorsBackup), readFile(Bettors));
}

TEST_F(RosterAccessTest, NamesAreImportedByTheAccessiblePress)
{
    writeFile(Bettors, "1,\"AnyBettor\"\r\n");
    writeFile(NamesFile, "Name,adams\r\n");
    test::activate(ui::ScreenManager::show<frmimportb>());
    control<ui::TextCell>(QStringLiteral("txtdrivedir"))->setText(NamesFile);
    control<QListWidget>(QStringLiteral("lstoutfile"))->item(0)->setSelected(true);

    test::accessiblePress(widget("cmdget"));
    control<QListWidget>(QStringLiteral("lstrecord"))->selectAll();
    test::accessiblePress(widget("cmdimport"));
    EXPECT_EQ(texts(control<QListWidget>(QStringLiteral("lstlog"))), QStringList{"Added         ADAMS"});
    EXPECT_EQ(readFile(Bettors), "1,\"AnyBettor\"\r\n2,\"ADAMS\"\r\n");
}

}  // namespace
}  // namespace qv
