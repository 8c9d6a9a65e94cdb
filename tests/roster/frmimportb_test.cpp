/*
 * Tests the import screen: each test writes files under C:\Quintavel paths that the fixture maps
 * onto a host folder, shows the screen and drives its controls by object name. The tests then
 * check the listed items, the add log, the roster file Bettors, its backup and the message boxes
 * queued on the dialog stub beforehand. The fixture clears the chosen import destination before
 * and after every test and sets the roster capacity. The tests cover captions, folder browsing,
 * reading comma- and tab-separated files in several encodings, and the rules for adding names:
 * upper-casing, duplicates, numbering, capacity and failed saves.
 */
#include "roster/screens/frmimportb.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QStringEncoder>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <vector>

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "roster/bettor_import.h"
#include "setup/screens/frminitb.h"
#include "support/fault_steps.h"
#include "support/screen_fixture.h"
#include "ui/drive_lists.h"
#include "ui/text_cell.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

const QString Bettors = QStringLiteral("C:\\Quintavel\\Bettors");
const QString BettorsBackup = QStringLiteral("C:\\Quintavel\\Bettorsbackup");
const QString ImportFile = QStringLiteral("C:\\Quintavel\\names.csv");
const QString Program = platform::programTitle();

// Builds the exact text the screen shows for a runtime error number, so expected messages come
// from the same formatter instead of being restated.
QString errorReport(int number)
{
    return fileErrorText(RuntimeError(number));
}

// A file as a spreadsheet saves "Unicode text": UTF-16 with a byte-order mark.
QByteArray utf16le(const QString& text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    // The encoder output carries no mark of its own here, so the mark is prepended by hand and the
    // file starts as a saved Unicode text file does.
    return "\xff\xfe" + QByteArray(encoder(text));
}

QByteArray utf16be(const QString& text)
{
    QStringEncoder encoder(QStringConverter::Utf16BE);
    // Big-endian counterpart with the reversed mark, so byte-order detection is tested in both
    // directions.
    return "\xfe\xff" + QByteArray(encoder(text));
}

// Shared fixture: helpers that reach the screen's controls by object name, read its two lists and
// queue expected message boxes.
class ImportScreenTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The chosen destination outlives the screen (see
        // DestinationStaysChosenWhenTheScreenIsOpenedAgain), so a choice left by one test would
        // otherwise carry into the next.
        ImportTarget(state()).clear();
        // Twenty roster rows by default; the capacity tests lower or raise it before showing the
        // screen.
        setCapacity(20);
    }

    void TearDown() override
    {
        ImportTarget(state()).clear();
        ScreenFixture::TearDown();
    }

    // Sets both limits and then resizes the capacity tables, so the tables match the new bettor
    // count.
    static void setCapacity(int bettors)
    {
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(50);
        s.MaxBettors = FieldValue::number(bettors);
        s.sizeCapacityTables();
    }

    frmimportb* showImport() { return ui::ScreenManager::show<frmimportb>(); }

    void click(const QString& name) { control<QAbstractButton>(name)->click(); }

    ui::TextCell* pathBox() { return control<ui::TextCell>(QStringLiteral("txtdrivedir")); }

    // Collects row texts in display order; also used on the file list, which is a QListWidget too.
    static QStringList texts(QListWidget* list)
    {
        QStringList out;
        for (int row = 0; row < list->count(); ++row) out.append(list->item(row)->text());
        return out;
    }
    // lstrecord holds the items read from the import file, and lstlog holds one line per name
    // after an add.
    QStringList items() { return texts(control<QListWidget>(QStringLiteral("lstrecord"))); }
    QStringList log() { return texts(control<QListWidget>(QStringLiteral("lstlog"))); }

    // Lists a file through the path box.
    void listFile(const QString& path)
    {
        // Filling the box and pressing "List selected file" matches a user typing a path, without
        // going through the drive and folder lists.
        pathBox()->setText(path);
        click(QStringLiteral("cmdget"));
    }

    // Selects the listed items with these texts (each first match).
    void select(const QStringList& wanted)
    {
        auto* list = control<QListWidget>(QStringLiteral("lstrecord"));
        // Clearing first makes the selection exactly the wanted texts, so an empty list selects
        // nothing.
        list->clearSelection();
        for (const QString& w : wanted) {
            const QList<QListWidgetItem*> found = list->findItems(w, Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty()) << w.toStdString();
            // Only the first match is selected, so a text listed twice (such as "555") counts
            // once.
            found.first()->setSelected(true);
        }
    }
    void selectAll() { control<QListWidget>(QStringLiteral("lstrecord"))->selectAll(); }

    // Row 0 is the only entry, "Bettors"; selecting it sets the import target.
    void chooseBettors() { control<QListWidget>(QStringLiteral("lstoutfile"))->item(0)->setSelected(true); }

    void expectOk(const QString& title, const QString& text)
    {
        // Queues a message box with this title and text, answered OK; verifyDone later checks that
        // every queued box was shown.
        dialogs().expectMessage(title, text, MsgButtons::OK, MsgAnswer::OK);
    }
};

// ------------------------------------------------------------------ screen

TEST_F(ImportScreenTest, ControlsCarryTheirCaptionsTooltipsAndInstructions)
{
    showImport();
    struct Case {
        const char* name;
        QString text;
        QString tooltip;
    };
    // An empty text or tooltip means the control has none; captionOf returning nothing counts as
    // empty.
    const std::vector<Case> cases = {
        {"Text1", "Select drive containing import file", ""},
        {"txtdir", "Select directory location of import file", ""},
        {"Text7", "Select file to be imported", ""},
        {"Text6", "Contents of imported record", ""},
        {"Text4", "ADD names to this selected file\n", ""},
        {"cmdget", "List selected file", "Display all the fields in one record"},
        {"cmdimport", "Add selected names",
         "Add the selected name field to the selected QUINTAVEL file checking for duplicates - display a log of "
         "added and duplicate names"},
        {"cmdreturn", "Return to Setup", ""},
        {"lstoutfile", "", "Click on the \"QUINTAVEL file to add the import records to"},
        {"txtdrivedir", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = control<QWidget>(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(captionOf(w).value_or(QString()), c.text);
        EXPECT_EQ(w->toolTip(), c.tooltip);
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(texts(control<QListWidget>(QStringLiteral("lstoutfile"))), QStringList{QStringLiteral("Bettors")});
    EXPECT_EQ(control<QListWidget>(QStringLiteral("lstrecord"))->selectionMode(),
              QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(control<QTextEdit>(QStringLiteral("txtmessage"))->toPlainText(),
              "The program will read Comma \nSeparated Variable or Tab \nSeparated Variable files \ncontaining name "
              "fields as \ninput. Programs such as \nOutlook, Excel, and Word \nhave \"export\" or \"save as\" "
              "\nfunctions that allows creation \nof these formats.\n\n"
              "Bettor Name field should be \nin Last Name, First Name \nformat as the program sorts \nthe bettor "
              "name file in alpha \nsequence.\n\n"
              "Start by selecting the Drive, \nDirectory folder, and file to be \nimported\n\n"
              "Select a file where these \nnames will be added\n\n"
              "Click \"List selected file\"\n\n"
              "Select the names in the list to \nbe added. Hold the \"Shift\" \nkey or \"Ctrl\" key to make "
              "\nmultiple selections.\n\n"
              "Click Add selected names to \nadd these names to the \nselected file\n");
}

TEST_F(ImportScreenTest, ListsStartAtTheDataDirectoryAndFillThePathBox)
{
    makeFolder(QStringLiteral("C:\\Quintavel\\Exports"));
    writeFile(QStringLiteral("C:\\Quintavel\\Exports\\club.txt"), "x");
    writeFile(ImportFile, "x");
    // A replace's new file, being written this moment, is no file to pick.
    writeFile(QStringLiteral("C:\\Quintavel\\Bettors.qvnew-a1B2c3"), "x");
    // A folder named D under the fixture root is offered as drive D: in the drive list.
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("D")));
    showImport();

    auto* drive = control<ui::DriveList>(QStringLiteral("Drive1"));
    auto* dirs = control<ui::DirList>(QStringLiteral("Dir1"));
    auto* files = control<ui::FileList>(QStringLiteral("File1"));
    EXPECT_EQ(drive->drive(), "C:");
    EXPECT_EQ(dirs->path(), "C:\\Quintavel");
    EXPECT_EQ(files->path(), "C:\\Quintavel");
    // Only the file in the data directory is listed: the Exports folder goes to the folder list
    // and the half-written replace file is left out.
    EXPECT_EQ(texts(files), QStringList{QStringLiteral("names.csv")});
    // The path box stays empty until a file or folder is picked.
    EXPECT_EQ(pathBox()->text(), "");
    EXPECT_EQ(state().TransferDrive, "C:");

    files->setCurrentRow(0);
    EXPECT_EQ(pathBox()->text(), "C:\\Quintavel\\names.csv");

    // Opening a folder shows it and its files.
    const QList<QListWidgetItem*> exports = dirs->findItems(QStringLiteral("Exports"), Qt::MatchEndsWith);
    ASSERT_EQ(exports.size(), 1);
    emit dirs->itemActivated(exports.first());
    EXPECT_EQ(pathBox()->text(), "C:\\Quintavel\\Exports");
    EXPECT_EQ(texts(files), QStringList{QStringLiteral("club.txt")});
    files->setCurrentRow(0);
    EXPECT_EQ(pathBox()->text(), "C:\\Quintavel\\Exports\\club.txt");

    // Another drive starts at its root and keeps the picked drive.
    drive->setCurrentIndex(drive->findText(QStringLiteral("D:")));
    EXPECT_EQ(dirs->path(), "D:\\");
    // Changing drive puts the bare drive in the path box and records it in TransferDrive.
    EXPECT_EQ(pathBox()->text(), "D:");
    EXPECT_EQ(state().TransferDrive, "D:");
    // Back on C: the folder last shown there.
    drive->setCurrentIndex(drive->findText(QStringLiteral("C:")));
    EXPECT_EQ(dirs->path(), "C:\\Quintavel\\Exports");
}

TEST_F(ImportScreenTest, DriveOrFolderThatCannotBeShownIsReportedAndTheListsStay)
{
    // A data directory that does not exist: the lists start at the drive's root.
    state().DataPath = QStringLiteral("C:\\Gone\\");
    // Queued before showing, because the report comes while the screen opens and its lists are
    // filled.
    expectOk(QStringLiteral("Import directory"), errorReport(err::PathNotFound));
    showImport();
    dialogs().verifyDone();
    auto* drive = control<ui::DriveList>(QStringLiteral("Drive1"));
    auto* dirs = control<ui::DirList>(QStringLiteral("Dir1"));
    EXPECT_EQ(dirs->path(), "C:\\");

    // A drive that went away after the list was filled.
    state().DataPath = QStringLiteral("C:\\Quintavel\\");
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("D")));
    showImport();
    dialogs().verifyDone();
    // The folder is removed after the drive list was filled, so D: is still offered but can no
    // longer be opened.
    ASSERT_TRUE(QDir(root() + QStringLiteral("/D")).removeRecursively());
    expectOk(QStringLiteral("Import directory"), errorReport(err::DeviceUnavailable));
    drive = control<ui::DriveList>(QStringLiteral("Drive1"));
    drive->setCurrentIndex(drive->findText(QStringLiteral("D:")));
    dialogs().verifyDone();
    // After the error the drive list returns to C: and the folder list keeps the folder it showed.
    EXPECT_EQ(drive->drive(), "C:");
    EXPECT_EQ(control<ui::DirList>(QStringLiteral("Dir1"))->path(), "C:\\Quintavel");
}

// ------------------------------------------------------------------ listing

TEST_F(ImportScreenTest, ListingShowsEveryItemButTheFirst)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList items;
    };
    // Only the file's very first item is skipped, not its first line: "SMITH,JOHN" lists just
    // JOHN, and a title line keeps its second heading. Bare numbers are listed in number form ("
    // 0555 " becomes "555", "1.50" becomes "1.5"), while quoted items keep their text. Blank lines
    // give no items.
    const std::vector<Case> cases = {
        {"empty file", "", {}},
        {"single item", "SMITH\r\n", {}},
        {"one line", "SMITH,JOHN\r\n", {"JOHN"}},
        {"title line", "Last Name,First Name\r\nSmith,John\r\n", {"First Name", "Smith", "John"}},
        {"quoted items and numbers", "\"Smith\",\"John\",555\r\n\"Jones\",\"Ann\",555\r\n",
         {"John", "555", "Jones", "Ann", "555"}},
        {"a comma inside quotes", "\"Name\"\r\n\"SMITH, JOHN\"\r\n", {"SMITH, JOHN"}},
        {"tab-separated", "Last\tFirst\r\nSmith\tJohn\r\n", {"First", "Smith", "John"}},
        {"empty cells", "a\t\tb\r\n,c\r\n", {"", "b", "", "c"}},
        {"blanks around bare items, number form", "x,  Smith John  , 0555 ,1.50\n", {"Smith John", "555", "1.5"}},
        {"blank lines and no final line end", "a\r\n\r\n   \r\nb,c", {"b", "c"}},
        {"UTF-8", "x,M\xc3\xbcller\r\n", {QString::fromUtf8("Müller")}},
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbf" "Name,\xc5\x81ukasz\r\n", {QString::fromUtf8("Łukasz")}},
        {"single-byte code page", "x,M\xfcller\r\n", {QString::fromUtf8("Müller")}},
        {"UTF-16 with a byte-order mark (a spreadsheet's Unicode text)",
         utf16le(QString::fromUtf8("Name\tClub\r\nMüller\t\"Łódź\"\r\n")),
         {"Club", QString::fromUtf8("Müller"), QString::fromUtf8("Łódź")}},
        {"UTF-16 big-endian", utf16be(QStringLiteral("Name,Smith\r\n")), {"Smith"}},
        {"an item cut off by the end of the file is dropped", "x,SMITH,\"Smi", {"SMITH"}},
        {"even when it runs over lines", "x,SMITH\r\n\"JONES\r\nBROWN\r\n", {"SMITH"}},
        {"numbers too large to hold are listed as written, the items after them too",
         "x,SMITH, 1e999 ,-1E400\r\n1e999\tJONES\r\n", {"SMITH", "1e999", "-1E400", "1e999", "JONES"}},
    };
    // One screen for all cases: each case rewrites the same file and lists it again, so each
    // listing must replace the previous items.
    showImport();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(ImportFile, c.bytes);
        listFile(ImportFile);
        EXPECT_EQ(items(), c.items);
    }
}

TEST_F(ImportScreenTest, ListingFailuresAreReportedWithAnEmptyList)
{
    makeFolder(QStringLiteral("C:\\Quintavel\\Folder"));
    writeFile(ImportFile, "a,b,c\r\n");
    struct Case {
        const char* name;
        QString path;
        QString title;
        QString message;
    };
    const std::vector<Case> cases = {
        {"empty path box", "", Program, "Missing file name"},
        {"missing file", "C:\\Quintavel\\none.csv", "Import file input", errorReport(err::FileNotFound)},
        {"a folder", "C:\\Quintavel\\Folder", "Import file input", errorReport(err::PathFileAccessError)},
        {"no drive", "names.csv", "Import file input", errorReport(err::PathNotFound)},
    };
    showImport();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good file is listed first (items b and c), so each failure has to empty a list that is
        // not empty.
        listFile(ImportFile);
        ASSERT_EQ(items().size(), 2);
        expectOk(c.title, c.message);
        listFile(c.path);
        dialogs().verifyDone();
        EXPECT_TRUE(items().isEmpty());
    }
}

// ------------------------------------------------------------------ adding

TEST_F(ImportScreenTest, NothingIsAddedBeforeADestinationIsChosen)
{
    writeFile(ImportFile, "x,SMITH\r\n");
    showImport();
    listFile(ImportFile);
    selectAll();
    expectOk(Program, QStringLiteral("Must select destination file first"));
    click(QStringLiteral("cmdimport"));
    dialogs().verifyDone();
    EXPECT_FALSE(fileExists(Bettors));
    EXPECT_TRUE(log().isEmpty());

    chooseBettors();
    // The target is the full path of the chosen file in the data directory.
    EXPECT_EQ(ImportTarget(state()), "C:\\Quintavel\\Bettors");
}

TEST_F(ImportScreenTest, SelectedNamesAreAddedAfterTheRosterWithALogLinePerName)
{
    // Worked trace: the roster's highest number is 4, so ADAMS gets 5 and BAKER 6. The import
    // names are upper-cased before comparison, so smith-john matches SMITH-JOHN, and the second
    // ADAMS matches the ADAMS just added. The empty item gives no log line. The two-line name and
    // ŁUKASZ are logged as not added.
    writeFile(Bettors, "1,\"AnyBettor\"\r\n2,\"SMITH-JOHN\"\r\n4,\"JONES\"\r\n");
    writeFile(ImportFile, "Name,smith-john,adams,,Baker,ADAMS,\"Two\r\nLines\",\xc5\x81ukasz,skipped\r\n");
    showImport();
    chooseBettors();
    listFile(ImportFile);
    selectAll();
    // The last row ("skipped") is deselected, so it shows that only selected items are added.
    control<QListWidget>(QStringLiteral("lstrecord"))->item(items().size() - 1)->setSelected(false);

    click(QStringLiteral("cmdimport"));
    EXPECT_EQ(log(), (QStringList{"Duplicate Name SMITH-JOHN", "Added         ADAMS", "Added         BAKER",
                                  "Duplicate Name ADAMS", "Not added     TWO\r\nLINES",
                                  QString::fromUtf8("Not added     ŁUKASZ")}));
    const QByteArray expected = "1,\"AnyBettor\"\r\n2,\"SMITH-JOHN\"\r\n4,\"JONES\"\r\n5,\"ADAMS\"\r\n6,\"BAKER\"\r\n";
    EXPECT_EQ(readFile(Bettors), expected);
    EXPECT_EQ(readFile(BettorsBackup), expected);

    // With nothing selected both files are rewritten as they are.
    writeFile(BettorsBackup, "old");
    control<QListWidget>(QStringLiteral("lstrecord"))->clearSelection();
    click(QStringLiteral("cmdimport"));
    EXPECT_TRUE(log().isEmpty());
    EXPECT_EQ(readFile(Bettors), expected);
    EXPECT_EQ(readFile(BettorsBackup), expected);
}

// A bare "1e999" reads as a number too large to hold: it is no name, and
// it costs neither the listing nor the names around it.
TEST_F(ImportScreenTest, ANumberTooLargeToHoldIsLoggedAsNotAddedAndTheOtherNamesAreAdded)
{
    writeFile(Bettors, "1,\"JONES\"\r\n");
    // Trace: 1e999 and -1E400 are logged with their reason; 1e300 fits, so it is added as a name
    // written out as 1 followed by 300 zeros and numbered 4 after SMITH 2 and BAKER 3. jones
    // matches the roster's JONES.
    writeFile(ImportFile, "Name\r\nsmith\r\n1e999\r\n-1E400,baker\r\njones\r\n1e300\r\n");
    showImport();
    chooseBettors();
    listFile(ImportFile);
    selectAll();

    click(QStringLiteral("cmdimport"));
    EXPECT_EQ(log(), (QStringList{"Added         SMITH", "Not added     1e999 - number too large",
                                  "Not added     -1E400 - number too large", "Added         BAKER",
                                  "Duplicate Name JONES", "Added         1" + QString(300, u'0')}));
    const QByteArray expected = "1,\"JONES\"\r\n2,\"SMITH\"\r\n3,\"BAKER\"\r\n4,\"1" + QByteArray(300, '0') + "\"\r\n";
    EXPECT_EQ(readFile(Bettors), expected);
    EXPECT_EQ(readFile(BettorsBackup), expected);
}

TEST_F(ImportScreenTest, NamesOfAUnicodeTextFileReachTheRosterInTheFilesCodePage)
{
    writeFile(Bettors, "1,\"AnyBettor\"\r\n");
    writeFile(ImportFile, utf16le(QString::fromUtf8("Name\r\nmüller\r\nŁukasz\r\nsmith\r\n")));
    showImport();
    chooseBettors();
    listFile(ImportFile);
    selectAll();
    click(QStringLiteral("cmdimport"));
    EXPECT_EQ(log(), (QStringList{QString::fromUtf8("Added         MÜLLER"), QString::fromUtf8("Not added     ŁUKASZ"),
                                  "Added         SMITH"}));
    // Ü is written to the roster as a single byte, while Ł, which the file's code page cannot
    // hold, is refused.
    const QByteArray expected = "1,\"AnyBettor\"\r\n2,\"M\xdcLLER\"\r\n3,\"SMITH\"\r\n";
    EXPECT_EQ(readFile(Bettors), expected);
    EXPECT_EQ(readFile(BettorsBackup), expected);
}

TEST_F(ImportScreenTest, DestinationStaysChosenWhenTheScreenIsOpenedAgain)
{
    writeFile(ImportFile, "x,smith\r\n");
    showImport();
    chooseBettors();
    showImport();
    // Reopening shows no selected destination, yet the add below still goes to Bettors, because
    // the stored target is kept.
    EXPECT_TRUE(control<QListWidget>(QStringLiteral("lstoutfile"))->selectedItems().isEmpty());
    listFile(ImportFile);
    selectAll();
    click(QStringLiteral("cmdimport"));
    // A missing roster is created and numbered from 1.
    EXPECT_EQ(log(), QStringList{QStringLiteral("Added         SMITH")});
    EXPECT_EQ(readFile(Bettors), "1,\"SMITH\"\r\n");
    EXPECT_EQ(readFile(BettorsBackup), "1,\"SMITH\"\r\n");
}

TEST_F(ImportScreenTest, NumbersGoAboveTheBettorsOfTheBetFiles)
{
    writeFile(Bettors, "1,\"AnyBettor\"\r\n");
    // The bet file's record names bettor 8, so the new names are numbered 9 and 10 although the
    // roster's highest number is 1.
    writeFile(QStringLiteral("C:\\Quintavel\\Bets") + raceSuffix(4), "8,2,1,2\r\n");
    writeFile(ImportFile, "x,ADAMS,BAKER\r\n");
    showImport();
    chooseBettors();
    listFile(ImportFile);
    selectAll();
    click(QStringLiteral("cmdimport"));
    EXPECT_EQ(readFile(Bettors), "1,\"AnyBettor\"\r\n9,\"ADAMS\"\r\n10,\"BAKER\"\r\n");
}

TEST_F(ImportScreenTest, NamesThatDoNotAllFitAreNotAddedAtAll)
{
    // Five rows with three in use leave two free. D, E and F are three new names (C is a
    // duplicate), so the whole add is refused.
    setCapacity(5);
    const QByteArray before = "1,\"AnyBettor\"\r\n2,\"B\"\r\n3,\"C\"\r\n";
    writeFile(Bettors, before);
    // The backup starts equal to the roster so the check can show that neither file is touched.
    writeFile(BettorsBackup, before);
    writeFile(ImportFile, "x,D,E,F,C\r\n");
    showImport();
    chooseBettors();
    listFile(ImportFile);

    selectAll();
    expectOk(QStringLiteral("Name error"), QStringLiteral("Bettor list is full"));
    click(QStringLiteral("cmdimport"));
    dialogs().verifyDone();
    EXPECT_TRUE(log().isEmpty());
    EXPECT_EQ(readFile(Bettors), before);
    EXPECT_EQ(readFile(BettorsBackup), before);

    // Two new names and a duplicate fill the last rows.
    select({"D", "E", "C"});
    click(QStringLiteral("cmdimport"));
    EXPECT_EQ(log(), (QStringList{"Added         D", "Added         E", "Duplicate Name C"}));
    // D and E take the two free rows as 4 and 5; the duplicate C needs no row.
    EXPECT_EQ(readFile(Bettors), before + "4,\"D\"\r\n5,\"E\"\r\n");
}

TEST_F(ImportScreenTest, ARosterWithNoRoomLeftStillLogsDuplicatesAndRewritesItsFiles)
{
    // A bet on bettor 6 puts the next number past the last of five rows.
    setCapacity(5);
    const QByteArray before = "1,\"AnyBettor\"\r\n2,\"B\"\r\n";
    writeFile(Bettors, before);
    writeFile(QStringLiteral("C:\\Quintavel\\Bets") + raceSuffix(4), "6,2,1,2\r\n");
    writeFile(ImportFile, "x,B,C\r\n");
    struct Case {
        const char* name;
        QStringList selected;
        QStringList log;
    };
    const std::vector<Case> cases = {
        {"nothing selected", {}, {}},
        {"only a duplicate", {"B"}, {"Duplicate Name B"}},
    };
    showImport();
    chooseBettors();
    listFile(ImportFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The backup is reset to "old" in each case, so equality afterwards shows it was
        // rewritten.
        writeFile(BettorsBackup, "old");
        select(c.selected);
        click(QStringLiteral("cmdimport"));
        dialogs().verifyDone();
        EXPECT_EQ(log(), c.log);
        EXPECT_EQ(readFile(Bettors), before);
        EXPECT_EQ(readFile(BettorsBackup), before);
    }

    // A new name is still refused.
    select({"C"});
    expectOk(QStringLiteral("Name error"), QStringLiteral("Bettor list is full"));
    click(QStringLiteral("cmdimport"));
    dialogs().verifyDone();
    EXPECT_EQ(readFile(Bettors), before);
}

TEST_F(ImportScreenTest, RosterThatCannotBeReadStopsTheAdd)
{
    // The second record has a number but no name, so reading runs past the end. The add stops
    // before any backup is written, which is why no backup file exists afterwards.
    writeFile(Bettors, "1,\"AnyBettor\"\r\n2\r\n");
    writeFile(ImportFile, "x,ADAMS\r\n");
    showImport();
    chooseBettors();
    listFile(ImportFile);
    selectAll();
    expectOk(QStringLiteral("Bettors input"), errorReport(err::InputPastEndOfFile));
    click(QStringLiteral("cmdimport"));
    dialogs().verifyDone();
    EXPECT_TRUE(log().isEmpty());
    EXPECT_EQ(readFile(Bettors), "1,\"AnyBettor\"\r\n2\r\n");
    EXPECT_FALSE(fileExists(BettorsBackup));
}

TEST_F(ImportScreenTest, DuplicatesAreNamesEqualToARosterNameLetterForLetter)
{
    // Roster names as read: a lower-case one, one with a blank at its end,
    // one written as a bare number, one of a bettor numbered 999.
    setCapacity(1010);
    writeFile(Bettors, "1,\"AnyBettor\"\r\n2,\"jones\"\r\n3,\"SMITH \"\r\n4,123\r\n999,\"NINES\"\r\n");
    // Trace: import names are upper-cased and compared exactly with roster names as stored. jones
    // becomes JONES, which differs from "jones"; SMITH differs from "SMITH "; the quoted " SMITH "
    // keeps its blanks. 123 equals the bare roster number, but the quoted "0123" stays text and is
    // new. nines becomes NINES and matches bettor 999; ANYBETTOR differs from AnyBettor. BROWN
    // repeats Brown, which was just added.
    writeFile(ImportFile, "x,jones,SMITH,\" SMITH \",123,\"0123\",nines,anybettor,Brown,BROWN\r\n");
    showImport();
    chooseBettors();
    listFile(ImportFile);
    selectAll();
    click(QStringLiteral("cmdimport"));
    EXPECT_EQ(log(), (QStringList{"Added         JONES", "Added         SMITH", "Added          SMITH ",
                                  "Duplicate Name 123", "Added         0123", "Duplicate Name NINES",
                                  "Added         ANYBETTOR", "Added         BROWN", "Duplicate Name BROWN"}));
}

TEST_F(ImportScreenTest, OnlyNewNamesNeedTheBetFilesSearched)
{
    const QByteArray before = "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n";
    writeFile(Bettors, before);
    // A folder where a bet file is expected makes reading the bet files fail.
    makeFolder(QStringLiteral("C:\\Quintavel\\Bets") + raceSuffix(5));
    writeFile(ImportFile, "x,smith,adams\r\n");
    showImport();
    chooseBettors();
    listFile(ImportFile);

    // A duplicate alone needs no new number, so the bet files are not read and the add succeeds.
    select({"smith"});
    click(QStringLiteral("cmdimport"));
    EXPECT_EQ(log(), QStringList{QStringLiteral("Duplicate Name SMITH")});
    EXPECT_EQ(readFile(BettorsBackup), before);

    writeFile(BettorsBackup, "old");
    select({"smith", "adams"});
    // Adding adams needs the bet files, so their read fails and nothing is written; the backup
    // still reads "old".
    expectOk(QStringLiteral("Bettor numbers input"), errorReport(err::PathFileAccessError));
    click(QStringLiteral("cmdimport"));
    dialogs().verifyDone();
    EXPECT_TRUE(log().isEmpty());
    EXPECT_EQ(readFile(Bettors), before);
    EXPECT_EQ(readFile(BettorsBackup), "old");
}

// A save that fails at any step leaves both roster files with the roster
// they had (a failed backup puts Bettors back), and the log says what was
// stored: no "Added" for a name that is in no file.
TEST_F(ImportScreenTest, FailedStepOfTheSaveCostsNeitherFileARecordAndTheLogSaysWhatWasSaved)
{
    const QByteArray before = "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n";
    writeFile(ImportFile, "x,adams,smith,\xc5\x81ukasz,baker\r\n");
    showImport();
    chooseBettors();
    listFile(ImportFile);
    selectAll();
    // The first callback prepares each run and queues the error box when a step is set to fail;
    // the second presses the add button; the third checks the files and the log after each failed
    // step.
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            writeFile(Bettors, before);
            writeFile(BettorsBackup, before);
            if (failing)
                expectOk(failing->path == Bettors ? QStringLiteral("Bettors output")
                                                  : QStringLiteral("Bettorsbackup output"),
                         errorReport(failing->error));
        },
        [&] { click(QStringLiteral("cmdimport")); },
        [&](const test::FailedStep& failed, int) {
            dialogs().verifyDone();
            EXPECT_EQ(readFile(Bettors), before) << qPrintable(failed.step);
            EXPECT_EQ(readFile(BettorsBackup), before);
            const QString notStorable = QString::fromUtf8("Not added     ŁUKASZ");
            // Trace: adams and baker were to be new but were not stored, so they are logged as not
            // added. SMITH is a duplicate and ŁUKASZ cannot be stored either way. A closing line
            // reports that the roster was not saved.
            EXPECT_EQ(log(), (QStringList{"Not added     ADAMS", "Duplicate Name SMITH", notStorable,
                                          "Not added     BAKER", "Bettors file not saved - no name was added"}));
            // Lists every file beginning with Bettors in the host folder behind C:\Quintavel.
            const QStringList rosterFiles =
                QDir(hostPath(QStringLiteral("C:\\Quintavel"))).entryList({QStringLiteral("Bettors*")}, QDir::Files);
            EXPECT_EQ(rosterFiles, (QStringList{"Bettors", "Bettorsbackup"})) << "no temporary file is left";
        });
}

TEST_F(ImportScreenTest, ReturnLoadsTheSetupScreen)
{
    showImport();
    // The setup screen asks about a printer as it loads, so the prompt is queued and answered Yes
    // before Return is pressed.
    dialogs().expectMessage(QStringLiteral("Printer Attached?"),
                            QStringLiteral("Is a printer attached to this computer? 'No' disables all printing."),
                            MsgButtons::YesNo, MsgAnswer::Yes);
    click(QStringLiteral("cmdreturn"));
    // The current screen after Return must be the setup screen.
    EXPECT_NE(dynamic_cast<frminitb*>(ui::ScreenManager::current()), nullptr);
}

}  // namespace
}  // namespace qv
