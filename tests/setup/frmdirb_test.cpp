/*
 * Drives the data directory screen (frmdirb), reached through the setup screen, and checks what
 * each action leaves in the settings file, in state().DataPath, in the path box and in the drive
 * and directory lists. Every test starts from a settings file pointing at C:\Quintavel\Event with
 * items 7 to 11 written as "0.25,1,5,10,5". A match with stored(), which expects "1,2,3,4,5"
 * there, therefore proves the screen rewrote the file. Dialog answers are queued before the click
 * that asks for them, and verifyDone confirms none was left unasked.
 */
#include "setup/screens/frmdirb.h"

#include <QAbstractButton>
#include <QDir>
#include <gtest/gtest.h>

#include <vector>

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/record_line.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/testing/file_faults.h"
#include "setup/screens/frminitb.h"
#include "setup/screens/frmmenub.h"
#include "support/screen_fixture.h"
#include "ui/drive_lists.h"
#include "ui/text_cell.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

// Paths are written in drive form, and the fixture's hostPath maps them to the real folders behind
// the simulated drives.
const QString Init = QStringLiteral("C:\\Quintavel\\Init");
const QString Event = QStringLiteral("C:\\Quintavel\\Event");
// The exact prompt of the "Create New Directory" input box, which the dialog script must match.
const QString NamePrompt = QStringLiteral("Enter new directory name");

QByteArray line(const QByteArray& items) { return items + "\r\n"; }

// The settings file with this data directory, the other items as the test
// writes them.
QByteArray settings(const QString& directory, const QByteArray& reserved)
{
    // Builds one CRLF-terminated record of 14 items. They are the banner, the quoted directory,
    // four fixed items (font index 8, "yes", rounding 3, race 2), the caller's five reserved items
    // as items 7 to 11, then 20000, 2000 and 0.
    return line("\"Derby Day\",\"" + directory.toLatin1() + "\",8,\"yes\",3,2," + reserved + ",20000,2000,0");
}
// As the data directory screen stores it: items 7 to 11 numbered.
QByteArray stored(const QString& directory) { return settings(directory, "1,2,3,4,5"); }

class DirScreenTest : public test::ScreenFixture {
protected:
    // SetUp runs the fixture first so the simulated drive exists before the Event folder and the
    // settings file are written into it.
    void SetUp() override
    {
        test::ScreenFixture::SetUp();
        makeFolder(Event);
        // The hand-written reserved items differ from those stored() expects, so any later
        // equality with stored(...) shows the screen wrote the file rather than left it.
        writeFile(Init, settings(Event, "0.25,1,5,10,5"));
    }

    void expectOk(const QString& title, const QString& message)
    {
        // An OK-only box answered OK; queued before the action that should raise it.
        dialogs().expectMessage(title, message, MsgButtons::OK, MsgAnswer::OK);
    }
    void click(const QString& name) { control<QAbstractButton>(name)->click(); }

    frminitb* showSetup()
    {
        // The setup screen asks the printer question every time it loads, so the answer must be
        // queued before it is shown.
        dialogs().expectMessage(QStringLiteral("Printer Attached?"),
                                QStringLiteral("Is a printer attached to this computer? 'No' disables all printing."),
                                MsgButtons::YesNo, MsgAnswer::Yes);
        return ui::ScreenManager::show<frminitb>();
    }
    // The setup screen, then "Change Drive/Path".
    void openDirScreen()
    {
        showSetup();
        // "Command1" is the setup screen's "Change Drive/Path" button.
        click(QStringLiteral("Command1"));
        ASSERT_NE(dynamic_cast<frmdirb*>(ui::ScreenManager::current()), nullptr);
    }
    void returnToSetup()
    {
        // Going back reloads the setup screen, which asks the printer question again, so the
        // answer is queued before the click.
        dialogs().expectMessage(QStringLiteral("Printer Attached?"),
                                QStringLiteral("Is a printer attached to this computer? 'No' disables all printing."),
                                MsgButtons::YesNo, MsgAnswer::Yes);
        click(QStringLiteral("cmdreturn"));
        ASSERT_NE(dynamic_cast<frminitb*>(ui::ScreenManager::current()), nullptr);
    }

    ui::DirList* dirList() { return control<ui::DirList>(QStringLiteral("Dir1")); }
    ui::DriveList* driveList() { return control<ui::DriveList>(QStringLiteral("Drive1")); }
    QString pathBox() { return text(QStringLiteral("txtdrivedir")); }

    // Double-clicks the entry of the directory list that stands for a folder.
    void activate(const QString& folder)
    {
        // Emitting itemActivated stands in for the operator's double-click, the signal the screen
        // reacts to. Rows are matched through folderOf, so the entry's displayed text does not
        // matter.
        ui::DirList* list = dirList();
        for (int row = 0; row < list->count(); ++row) {
            if (ui::DirList::folderOf(list->item(row)) == folder) {
                emit list->itemActivated(list->item(row));
                return;
            }
        }
        // A folder with no entry in the current list fails the test, rather than letting a later
        // expectation fail for an unclear reason.
        ADD_FAILURE() << "no entry for " << folder.toStdString();
    }
    void chooseDrive(const QString& drive)
    {
        ui::DriveList* list = driveList();
        // findText gives -1 for a drive not listed. The assertion ends the helper before
        // setCurrentIndex(-1) would clear the combo box's selection.
        const int index = list->findText(drive);
        ASSERT_GE(index, 0) << drive.toStdString();
        list->setCurrentIndex(index);
    }
    // Answers "Create New Directory"; a refused answer expects the report
    // of a failed creation.
    void createDirectory(const QString& answer, bool refused = false)
    {
        // The input box is answered first. For a refused name, the report of a failed creation
        // follows under the "Directory-New" title as the 75 Path/File access error, so it is
        // queued before the click.
        dialogs().expectInput(QStringLiteral("Directory"), NamePrompt, answer, QString());
        if (refused) expectOk(QStringLiteral("Directory-New"), QStringLiteral(" 75 Path/File access error"));
        click(QStringLiteral("cmdnew"));
    }
    // The folders directly inside a folder.
    QStringList foldersIn(const QString& folder)
    {
        // Reads the real host folder, so the test sees what was created on disk rather than what
        // the screen lists.
        return QDir(hostPath(folder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

};

TEST_F(DirScreenTest, OpeningAndReturningStoresTheDirectoryItOpensAt)
{
    showSetup();
    // A rounding step chosen but not written, and a path box typed over.
    click(QStringLiteral("cmdround"));
    control<ui::TextCell>(QStringLiteral("txtfiles"))->setText(QStringLiteral("C:\\Elsewhere"));
    // Opening reads the directory from the settings file, not from the edited path box, and writes
    // the file once. The rounding chosen on screen by the cmdround click is not stored, because
    // the file's own rounding item 3 comes back.
    click(QStringLiteral("Command1"));
    ASSERT_NE(dynamic_cast<frmdirb*>(ui::ScreenManager::current()), nullptr);

    EXPECT_EQ(readFile(Init), stored(Event)) << "the file's rounding step, the directory without its backslash";
    EXPECT_EQ(pathBox(), Event);
    // DataPath carries a trailing backslash that the stored item and the path box do not.
    EXPECT_EQ(state().DataPath, Event + u'\\');
    EXPECT_EQ(dirList()->path(), Event);
    EXPECT_EQ(driveList()->drive(), "C:");

    returnToSetup();
    dialogs().verifyDone();
    // The reloaded setup screen shows in its path box what the directory screen stored.
    EXPECT_EQ(text(QStringLiteral("txtfiles")), Event);
}

TEST_F(DirScreenTest, ShowsItsControls)
{
    openDirScreen();
    struct Case {
        const char* name;
        const char* caption;
        const char* tooltip;
    };
    const std::vector<Case> cases = {
        {"Text1", "Click on desired drive below ", ""},
        {"txtdir", "Double Click on desired directory below ", ""},
        {"Text2", "Current drive/path", ""},
        {"cmdnew", "Create New Directory",
         "Double click on the parent directory for the new directory and click Create New Directory"},
        {"cmdreturn", "Return to Setup", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(text(name), QString::fromLatin1(c.caption));
        EXPECT_EQ(control<QWidget>(name)->toolTip(), QString::fromLatin1(c.tooltip));
    }
    // Only the start of this long instruction text is checked.
    EXPECT_TRUE(text(QStringLiteral("Text3")).startsWith(QStringLiteral("To create a new directory")));
}

TEST_F(DirScreenTest, ARootKeepsTheSelectedDirectoryAndGoToMenuUsesIt)
{
    const QString chosen = Event + QStringLiteral("\\Final");
    makeFolder(chosen);
    openDirScreen();

    // Selecting an existing folder stores it at once and shows it in the path box.
    activate(chosen);
    EXPECT_EQ(readFile(Init), stored(chosen));
    EXPECT_EQ(pathBox(), chosen);

    // The root stores the selected directory again.
    writeFile(Init, settings(QStringLiteral("C:\\Other"), "0.25,1,5,10,5"));
    // The file was just rewritten to name C:\Other. Selecting the drive root moves the list there
    // but stores the previously selected directory again, which the comparison with stored(chosen)
    // shows.
    activate(QStringLiteral("C:\\"));
    EXPECT_EQ(dirList()->path(), "C:\\");
    EXPECT_EQ(readFile(Init), stored(chosen));
    EXPECT_EQ(pathBox(), chosen);
    EXPECT_EQ(state().DataPath, chosen + u'\\');

    returnToSetup();
    EXPECT_EQ(text(QStringLiteral("txtfiles")), chosen);
    // GO TO MENU creates the data files in the chosen folder and none in the Event folder the
    // screen opened at.
    click(QStringLiteral("cmdok"));
    dialogs().verifyDone();
    EXPECT_NE(dynamic_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
    EXPECT_EQ(state().DataPath, chosen + u'\\');
    for (const char* name : {"Bets Race1", "Horses Race12", "Bettors"})
        EXPECT_TRUE(fileExists(chosen + u'\\' + QString::fromLatin1(name))) << name;
    EXPECT_FALSE(fileExists(Event + QStringLiteral("\\Bets Race1")));
}

TEST_F(DirScreenTest, CreatingADirectoryStoresItAndRefusesAnExistingName)
{
    openDirScreen();
    const QString made = Event + QStringLiteral("\\Race Day");

    // The new folder is made inside the folder the list shows (Event). The list moves into it and
    // it becomes the stored and current data directory, leaving "Directory-New" as the file
    // context.
    createDirectory(QStringLiteral("Race Day"));
    dialogs().verifyDone();
    EXPECT_EQ(foldersIn(Event), QStringList{QStringLiteral("Race Day")});
    EXPECT_EQ(dirList()->path(), made);
    EXPECT_EQ(driveList()->drive(), "C:");
    EXPECT_EQ(pathBox(), made);
    EXPECT_EQ(state().DataPath, made + u'\\');
    EXPECT_EQ(fileContext(), QStringLiteral("Directory-New"));
    EXPECT_EQ(readFile(Init), stored(made));

    // The same name again inside the same directory.
    activate(Event);
    // Back in Event, asking for the same name again fails like any creation error. The list,
    // DataPath and the file stay as they were before the attempt.
    const QByteArray before = readFile(Init);
    createDirectory(QStringLiteral("Race Day"), true);
    dialogs().verifyDone();
    EXPECT_EQ(dirList()->path(), Event);
    EXPECT_EQ(state().DataPath, Event + u'\\');
    EXPECT_EQ(readFile(Init), before);

    // An empty answer (or Cancel) does nothing.
    setFileContext(QStringLiteral("Earlier"));
    // "Earlier" surviving shows that an empty answer returns before the file context is set and
    // before anything is made or written.
    createDirectory(QString());
    dialogs().verifyDone();
    EXPECT_EQ(fileContext(), QStringLiteral("Earlier"));
    EXPECT_EQ(foldersIn(Event), QStringList{QStringLiteral("Race Day")});
    EXPECT_EQ(readFile(Init), before);
}

TEST_F(DirScreenTest, ANewDirectoryAtADrivesRootIsJoinedWithOneBackslash)
{
    openDirScreen();
    activate(QStringLiteral("C:\\"));
    // The root already ends in a backslash, so the new directory is "C:\Top", stored without a
    // trailing backslash, and DataPath is "C:\Top\".
    createDirectory(QStringLiteral("Top"));
    dialogs().verifyDone();
    EXPECT_EQ(state().DataPath, QStringLiteral("C:\\Top\\"));
    EXPECT_EQ(readFile(Init), stored(QStringLiteral("C:\\Top")));
}

TEST_F(DirScreenTest, ANameThatIsNotOneDirectoryIsRefusedAsAFailedCreation)
{
    // With a real folder "a" present, a name like "a\b" or "a/b" would otherwise reach inside it.
    // The checks below show nothing was made there or beside it.
    makeFolder(Event + QStringLiteral("\\a"));
    openDirScreen();
    const QByteArray before = readFile(Init);
    // Every name that is not a single directory is reported exactly like a failed creation, with
    // no separate message.
    for (const char* name : {"a\\b", "a/b", "D:x", "Say \"Hi\"", "Tab\there", ".", ".."}) {
        SCOPED_TRACE(name);
        createDirectory(QString::fromLatin1(name), true);
        dialogs().verifyDone();
        EXPECT_EQ(foldersIn(Event), QStringList{QStringLiteral("a")});
        EXPECT_EQ(foldersIn(Event + QStringLiteral("\\a")), QStringList());
        EXPECT_EQ(dirList()->path(), Event);
        EXPECT_EQ(state().DataPath, Event + u'\\');
        EXPECT_EQ(readFile(Init), before);
    }
}

TEST_F(DirScreenTest, ADirectoryTheSettingsFileCannotHoldIsNotStored)
{
    struct Case {
        QString folder;
        QString message;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Say \"Hi\""), recordTextProblemMessage()},
        {QStringLiteral("Tab\there"), recordTextProblemMessage()},
        {QStringLiteral("Łódź"), QStringLiteral("The character Ł cannot be stored in the Init file - please remove it")},
    };
    // Folders with these names can exist on disk. Only storing them in the settings file is
    // refused.
    for (const Case& c : cases) makeFolder(Event + u'\\' + c.folder);
    openDirScreen();
    const QByteArray before = readFile(Init);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        // Each selection shows the refusal under the "Quintavel" title. DataPath, the path box and
        // the file keep Event.
        expectOk(QStringLiteral("Quintavel"), c.message);
        activate(Event + u'\\' + c.folder);
        dialogs().verifyDone();
        EXPECT_EQ(state().DataPath, Event + u'\\');
        EXPECT_EQ(pathBox(), Event);
        EXPECT_EQ(readFile(Init), before);
        // Returns the list to Event so the next case's folder is listed again.
        activate(Event);
    }
}

TEST_F(DirScreenTest, AMissingDirectoryOpensAtItsNearestParentAndStoresNothing)
{
    const QString gone = Event + QStringLiteral("\\Gone\\Deeper");
    // The stored directory lies two levels below anything that exists.
    writeFile(Init, settings(gone, "0.25,1,5,10,5"));
    showSetup();
    const QByteArray before = readFile(Init);
    click(QStringLiteral("Command1"));
    dialogs().verifyDone();

    // The list opens at the nearest existing parent. The path box and DataPath still hold the
    // stored missing path, and nothing is written until the operator selects something.
    EXPECT_EQ(dirList()->path(), Event);
    EXPECT_EQ(driveList()->drive(), "C:");
    EXPECT_EQ(pathBox(), gone);
    EXPECT_EQ(state().DataPath, gone + u'\\');
    EXPECT_EQ(readFile(Init), before);

    // The operator's first choice is stored.
    activate(QStringLiteral("C:\\Quintavel"));
    // Any selection, here the parent C:\Quintavel, replaces the missing directory in the file.
    EXPECT_EQ(readFile(Init), stored(QStringLiteral("C:\\Quintavel")));
    EXPECT_EQ(pathBox(), QStringLiteral("C:\\Quintavel"));
}

TEST_F(DirScreenTest, ADirectoryOnADriveThatIsGoneOpensWithEmptyListsThatStillWork)
{
    const QString gone = QStringLiteral("Q:\\Event");
    writeFile(Init, settings(gone, "0.25,1,5,10,5"));
    showSetup();
    const QByteArray before = readFile(Init);
    click(QStringLiteral("Command1"));
    dialogs().verifyDone();
    // Drive Q: does not exist, so both lists open empty and no drive is shown, while the path box
    // still holds the stored path.
    EXPECT_EQ(dirList()->count(), 0);
    EXPECT_EQ(driveList()->drive(), "");
    EXPECT_EQ(pathBox(), gone);
    EXPECT_EQ(readFile(Init), before);

    // Choosing a drive that exists fills the lists at its root. Two activations then walk down to
    // Event, which is stored.
    chooseDrive(QStringLiteral("C:"));
    EXPECT_EQ(dirList()->path(), "C:\\");
    activate(QStringLiteral("C:\\Quintavel"));
    activate(Event);
    EXPECT_EQ(readFile(Init), stored(Event));
    EXPECT_EQ(pathBox(), Event);
}

TEST_F(DirScreenTest, ADirectoryOnAnotherDriveOpensThere)
{
    const QString data = QStringLiteral("D:\\Data");
    // A folder named D under the fixture's root gives the simulated D: drive that the path
    // "D:\Data" needs.
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("D")));
    makeFolder(data);
    writeFile(Init, settings(data, "0.25,1,5,10,5"));
    openDirScreen();
    // The stored directory's drive is selected in the drive list and the directory list opens
    // there.
    EXPECT_EQ(dirList()->path(), data);
    EXPECT_EQ(driveList()->drive(), "D:");
    EXPECT_EQ(pathBox(), data);
    EXPECT_EQ(readFile(Init), stored(data));
}

TEST_F(DirScreenTest, AChosenDriveIsStoredByTheNextRootSelection)
{
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("D")));
    makeFolder(QStringLiteral("D:\\Data"));
    openDirScreen();

    // The list lands on the drive's root, which keeps the directory in use.
    chooseDrive(QStringLiteral("D:"));
    EXPECT_EQ(dirList()->path(), "D:\\");
    EXPECT_EQ(readFile(Init), stored(Event));
    // DataPath follows the new drive at once, while the file keeps Event until a selection is
    // made.
    EXPECT_EQ(state().DataPath, QStringLiteral("D:\\"));
    EXPECT_EQ(pathBox(), QStringLiteral("D:")) << "the root as the settings file would store it";

    // Back on C: the list lands on the directory it showed there.
    activate(QStringLiteral("D:\\Data"));
    EXPECT_EQ(readFile(Init), stored(QStringLiteral("D:\\Data")));
    // Returning to C:, the list lands on Event, the directory it last showed there. That directory
    // is stored again while the path box shows only the drive "C:".
    chooseDrive(QStringLiteral("C:"));
    EXPECT_EQ(dirList()->path(), Event);
    EXPECT_EQ(readFile(Init), stored(Event));
    EXPECT_EQ(pathBox(), QStringLiteral("C:"));

    // Now the root stores the drive.
    activate(QStringLiteral("C:\\"));
    EXPECT_EQ(readFile(Init), stored(QStringLiteral("C:")));
    returnToSetup();
    EXPECT_EQ(text(QStringLiteral("txtfiles")), QStringLiteral("C:"));
    click(QStringLiteral("cmdok"));
    dialogs().verifyDone();
    EXPECT_NE(dynamic_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
    // With "C:" as the directory the data files go at the drive root and DataPath becomes "C:\".
    EXPECT_TRUE(fileExists(QStringLiteral("C:\\Bets Race1")));
    EXPECT_EQ(state().DataPath, QStringLiteral("C:\\"));
}

TEST_F(DirScreenTest, ADriveThatCannotBeReadLeavesTheListsWhereTheyWere)
{
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("D")));
    openDirScreen();
    const QByteArray before = readFile(Init);
    // The D: folder is removed after the screen opened, so D: is still listed but can no longer be
    // read.
    ASSERT_TRUE(QDir(root()).rmdir(QStringLiteral("D")));

    // The failure is reported under whatever file context is current, as the 76 Path not found
    // text. Both lists then return to C: and Event, with nothing else changed.
    expectOk(fileContext(), QStringLiteral(" 76 Path not found"));
    chooseDrive(QStringLiteral("D:"));
    dialogs().verifyDone();
    EXPECT_EQ(driveList()->drive(), "C:");
    EXPECT_EQ(dirList()->path(), Event);
    EXPECT_EQ(state().DataPath, Event + u'\\');
    EXPECT_EQ(pathBox(), Event);
    EXPECT_EQ(readFile(Init), before);
}

TEST_F(DirScreenTest, ASettingsFileThatCannotBeReadEndsTheStoringStep)
{
    const QString chosen = Event + QStringLiteral("\\Final");
    makeFolder(chosen);
    openDirScreen();
    // The settings file vanishes after the screen opened, so the next store has nothing to read.
    ASSERT_TRUE(QFile::remove(hostPath(Init)));

    setFileContext(QStringLiteral("Earlier"));
    // The read failure, 53 File not found, is reported under the context set just before. The
    // selection still reaches DataPath and the path box, and no settings file is created.
    expectOk(QStringLiteral("Earlier"), QStringLiteral(" 53 File not found"));
    activate(chosen);
    dialogs().verifyDone();
    EXPECT_EQ(state().DataPath, chosen + u'\\');
    EXPECT_EQ(pathBox(), chosen);
    EXPECT_FALSE(fileExists(Init));
}

TEST_F(DirScreenTest, AFailedRewriteDuringCreationIsReportedAsDirectoryNew)
{
    openDirScreen();
    const QString made = Event + QStringLiteral("\\Race Day");

    platform::FileFaultPlan faults;
    // Makes the first rename step fail. Its report is the text of runtime error 70 under
    // "Directory-New", the context the create command set.
    faults.failStep(platform::FileStep::Rename, 1);
    dialogs().expectInput(QStringLiteral("Directory"), NamePrompt, QStringLiteral("Race Day"), QString());
    expectOk(QStringLiteral("Directory-New"), fileErrorText(RuntimeError(70)));
    click(QStringLiteral("cmdnew"));
    dialogs().verifyDone();
    // Confirms the planned failure was actually reached, so the expectations below test the
    // failing path.
    EXPECT_TRUE(faults.failed());
    // The selection stands; the second store of the command writes it.
    EXPECT_EQ(state().DataPath, made + u'\\');
    EXPECT_EQ(pathBox(), made);
    EXPECT_EQ(readFile(Init), stored(made));
}

}  // namespace
}  // namespace qv
