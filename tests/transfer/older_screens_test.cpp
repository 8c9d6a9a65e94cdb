// The older thumb-drive screens over the setup screen: the drive they store,
// the roster and fields or the twelve races' bets they put on the drive, the
// bets they add from it, and the way back to the setup screen.
#include "transfer/screens/older_screens.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <functional>

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/errors.h"
#include "roster/bettor_import.h"
#include "setup/screens/frminitb.h"
#include "support/fault_steps.h"
#include "support/screen_fixture.h"
#include "support/values.h"
#include "transfer/older_transfers.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
namespace msg = transfermsg;

// Three bettor records, which the export must copy unchanged.
const QByteArray Roster = "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n3,\"JONES\"\r\n";

// Race k's field: 21 posts, each written as its number, a 0, its number in quotes and the name
// "HORSE k-post".
QByteArray field(int race)
{
    QByteArray bytes;
    for (int post = 1; post <= 21; ++post)
        bytes += QByteArray::number(post) + ",0,\"" + QByteArray::number(post) + "\",\"HORSE " +
                 QByteArray::number(race) + "-" + QByteArray::number(post) + "\"\r\n";
    return bytes;
}

// Race k's bets in the data directory: two bets of bettor 2 around a row of
// bettor 0 (a bet deleted on the bet sheet).
QByteArray raceBets(int race)
{
    return "2," + QByteArray::number(race) + ",1,5\r\n0,4,2,2\r\n3,1,3,7.5\r\n";
}
// raceBets without the bettor-0 row: what a save puts on the drive for race k.
QByteArray travellingBets(int race) { return "2," + QByteArray::number(race) + ",1,5\r\n3,1,3,7.5\r\n"; }

QString data(const QString& name) { return QStringLiteral("C:\\Quintavel\\") + name; }
QString drive(const QString& name) { return QStringLiteral("E:\\") + name; }
QString race(const QString& base, int k) { return base + QStringLiteral(" Race") + QString::number(k); }

class OlderScreensTest : public test::ScreenFixture {
public:  // the case tables script boxes through the fixture
    // Race 1 is visited and the capacity tables are sized to 200 bets and 50 bettors. A folder E
    // under the root stands for drive E:. Settings, roster and all twelve fields are in the data
    // folder.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        test::visitRace(1);
        state().MaxBets = FieldValue::number(200);
        state().MaxBettors = FieldValue::number(50);
        state().sizeCapacityTables();
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("E")));
        writeFile(data(QStringLiteral("Init")),
                  "\"Derby Day\",\"C:\\Quintavel\\\",8,\"yes\",3,2,0.25,1,5,10,5,200,50,0\r\n");
        writeFile(data(QStringLiteral("Bettors")), Roster);
        for (int k = 1; k <= 12; ++k) writeFile(data(race(QStringLiteral("Horses"), k)), field(k));
    }

    // An empty title means the box is expected under the program title.
    void expectOk(const QString& text, const QString& title = {})
    {
        dialogs().expectMessage(title.isEmpty() ? platform::programTitle() : title, text, MsgButtons::OK,
                                MsgAnswer::OK);
    }
    // File error boxes carry the file context as their title.
    void expectFileError(const QString& context, int error) { expectOk(fileErrorText(RuntimeError(error)), context); }

    static bool isOpen(ui::Screen* w) { return ui::ScreenManager::windows().contains(w); }
    static ui::DriveList* driveList(ui::Screen* w) { return w->findChild<ui::DriveList*>(QStringLiteral("Drive1")); }
    // Picking an entry is what stores TransferDrive; starting on a drive does not.
    static void pick(ui::Screen* w, const QString& letter)
    {
        ui::DriveList* list = driveList(w);
        list->setCurrentIndex(list->findText(letter));
    }
    static void press(ui::Screen* w, const char* button)
    {
        w->findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
    }
    static QString caption(ui::Screen* w, const char* control)
    {
        return captionOf(w->findChild<QWidget*>(QString::fromLatin1(control))).value_or(QStringLiteral("<none>"));
    }
    // Files only, so after a run the drive shows exactly what was written.
    QStringList driveFiles() const { return QDir(root() + QStringLiteral("/E")).entryList(QDir::Files); }
    // The setup screen is in front again, the same one: its load did not run.
    void expectBackOnSetup(frminitb* setup, ui::Screen* closed)
    {
        EXPECT_FALSE(isOpen(closed));
        EXPECT_EQ(ui::ScreenManager::current(), setup);
        processDeferredDeletes();
    }
};

TEST_F(OlderScreensTest, ControlsAndTheListStartingOnTheDataDriveWithoutAPick)
{
    makeFolder(QStringLiteral("E:\\Event"));
    // DataPath on E: makes both screens open with the list on E: but no drive picked.
    setDataPath(state(), QStringLiteral("E:\\Event"));
    struct Case {
        const char* name;
        std::function<ui::Screen*()> open;
        std::vector<std::pair<const char*, QString>> captions;
    };
    const std::vector<Case> cases = {
        {"frmexp", [] { return ui::ScreenManager::openWindow<frmexp>(); },
         {{"Text1", "1.  Select thumb drive to receive files"},
          {"cmdexp", "2. Load files to thumb drive"},
          {"cmdbetld", "3. Save bet files to thumb drive"}}},
        {"frmimp", [] { return ui::ScreenManager::openWindow<frmimp>(); },
         {{"txtlbl1", "Select thumb drive to retrieve bet files from"}, {"cmdimp", "Import bets from thumb drive"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each screen, so the empty check below shows the opening itself stored
        // nothing.
        state().TransferDrive.clear();
        ui::Screen* w = c.open();
        for (const auto& [control, text] : c.captions) EXPECT_EQ(caption(w, control), text) << control;
        EXPECT_EQ(driveList(w)->drive(), "E:");
        EXPECT_EQ(state().TransferDrive, "") << "starting on the data drive is not a pick";
        pick(w, QStringLiteral("C:"));
        EXPECT_EQ(state().TransferDrive, "C:");
        EXPECT_TRUE(isOpen(w)) << "a pick only stores the drive";
        ui::ScreenManager::closeWindow(w);
        processDeferredDeletes();
    }
    dialogs().verifyDone();
}

TEST_F(OlderScreensTest, PickingAThumbDriveStoresItAndReturnsToSetup)
{
    // frmtdrv starts on no drive at all, unlike the two screens above.
    frminitb* setup = showSetup();
    auto* w = ui::ScreenManager::openWindow<frmtdrv>();
    EXPECT_EQ(caption(w, "Text1"), "1.  Select thumb drive to receive files");
    EXPECT_EQ(driveList(w)->drive(), "") << "nothing is picked at first";
    pick(w, QStringLiteral("E:"));
    EXPECT_EQ(state().TransferDrive, "E:");
    expectBackOnSetup(setup, w);
}

TEST_F(OlderScreensTest, LoadFilesPutsRosterAndFieldsOnTheDriveAndReturnsToSetup)
{
    frminitb* setup = showSetup();
    auto* w = ui::ScreenManager::openWindow<frmexp>();
    pick(w, QStringLiteral("E:"));
    // Box order: NoMultibets, the insert prompt, then the completion box.
    expectOk(msg::NoMultibets);
    expectOk(QStringLiteral("Insert a thumb drive in a USB port. Click OK when ready."), QStringLiteral("Export"));
    expectOk(QStringLiteral("All Horses and Bettors written to thumb drive"), QStringLiteral("Export"));
    press(w, "cmdexp");
    dialogs().verifyDone();
    EXPECT_EQ(readFile(drive(QStringLiteral("Bettors"))), Roster);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(readFile(drive(race(QStringLiteral("Horses"), k))), field(k)) << k;
    EXPECT_FALSE(fileExists(drive(race(QStringLiteral("Bets"), 1)))) << "no bets go with the roster";
    expectBackOnSetup(setup, w);
}

TEST_F(OlderScreensTest, LoadFilesKeepsTheScreenWithoutADriveOrAfterAFileError)
{
    struct Case {
        const char* name;
        const char* pickLetter;  // nullptr: no pick
        bool roster;
        std::function<void(OlderScreensTest&)> expectEnd;
    };
    // In both cases NoMultibets and the insert prompt come first; the case's box ends the load.
    const std::vector<Case> cases = {
        {"no drive picked", nullptr, true, [](OlderScreensTest& t) { t.expectOk(msg::NoDrive); }},
        {"no roster to read", "E:", false,
         [](OlderScreensTest& t) { t.expectFileError(QStringLiteral("Bettors input"), err::FileNotFound); }},
    };
    frminitb* setup = showSetup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state().TransferDrive.clear();
        // Without the roster, the read fails with FileNotFound under "Bettors input" before
        // anything is written.
        if (!c.roster) QFile::remove(hostPath(data(QStringLiteral("Bettors"))));
        auto* w = ui::ScreenManager::openWindow<frmexp>();
        if (c.pickLetter) pick(w, QString::fromLatin1(c.pickLetter));
        expectOk(msg::NoMultibets);
        expectOk(oldtransfer::InsertDrive, msg::ExportTitle);
        c.expectEnd(*this);
        press(w, "cmdexp");
        dialogs().verifyDone();
        // The screen stays open, the drive stays empty and the setup screen is still the current
        // one.
        EXPECT_TRUE(isOpen(w));
        EXPECT_EQ(driveFiles(), QStringList());
        EXPECT_EQ(ui::ScreenManager::current(), setup);
        ui::ScreenManager::closeWindow(w);
        processDeferredDeletes();
    }
}

TEST_F(OlderScreensTest, SaveBetFilesWritesTheTwelveRacesAndStays)
{
    for (int k = 1; k <= 12; ++k) {
        // Race 3 gets no bets file in the data folder.
        if (k != 3) writeFile(data(race(QStringLiteral("Bets"), k)), raceBets(k));
    }
    // Left by an earlier save: race 3 now has no bets file, and these must
    // not be added again.
    writeFile(drive(race(QStringLiteral("Bets"), 3)), "2,1,1,50\r\n");
    auto* w = ui::ScreenManager::openWindow<frmexp>();
    pick(w, QStringLiteral("E:"));
    // The missing race 3 is reported; the save then goes on to the other races.
    expectOk(QStringLiteral("No  Race3 bets"));
    expectOk(QStringLiteral("All Bets, Horses, and Bettors written to thumb drive"), QStringLiteral("Export"));
    press(w, "cmdbetld");
    dialogs().verifyDone();
    for (int k = 1; k <= 12; ++k) {
        if (k != 3) {
            EXPECT_EQ(readFile(drive(race(QStringLiteral("Bets"), k))), travellingBets(k)) << k;
        }
    }
    // The stale drive file for race 3 is removed, so eleven files remain: races 1, 2 and 4 to 12.
    EXPECT_FALSE(fileExists(drive(race(QStringLiteral("Bets"), 3))));
    EXPECT_EQ(driveFiles().size(), 11) << "no roster or fields";
    EXPECT_TRUE(isOpen(w));
}

TEST_F(OlderScreensTest, SaveBetFilesWithoutADriveWritesNothing)
{
    for (int k = 1; k <= 12; ++k) writeFile(data(race(QStringLiteral("Bets"), k)), raceBets(k));
    auto* w = ui::ScreenManager::openWindow<frmexp>();
    // No drive picked, so the box appears and nothing is written, neither on the drive nor in the
    // working directory.
    expectOk(QStringLiteral("No thumb drive selected"));
    press(w, "cmdbetld");
    dialogs().verifyDone();
    EXPECT_TRUE(isOpen(w));
    EXPECT_EQ(driveFiles(), QStringList());
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("Bets Race1"))))
        << "nothing lands in the working directory";
}

// Every file step of the save fails in turn: the failure is reported under
// "Bets Output", the save ends there and the races saved before it stay.
TEST_F(OlderScreensTest, AFailedDriveWriteEndsTheSaveKeepingTheRacesBefore)
{
    for (int k = 1; k <= 12; ++k) writeFile(data(race(QStringLiteral("Bets"), k)), raceBets(k));
    auto* w = ui::ScreenManager::openWindow<frmexp>();
    pick(w, QStringLiteral("E:"));
    // The last lambda only lets steps on E: fail, so reads from the data folder are never made to
    // fail.
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            // Each run starts with an empty drive, so files from an earlier run cannot hide a
            // missing write.
            for (const QString& f : driveFiles()) QFile::remove(root() + QStringLiteral("/E/") + f);
            if (failing)
                expectFileError(QStringLiteral("Bets Output"), failing->error);
            else
                expectOk(oldtransfer::SavedRaceBets, msg::ExportTitle);
        },
        [&] { press(w, "cmdbetld"); },
        [&](const test::FailedStep& failed, int thrown) {
            SCOPED_TRACE(failed.step.toStdString());
            EXPECT_EQ(thrown, 0);
            dialogs().verifyDone();
            EXPECT_TRUE(isOpen(w));
            // The race is the number after "Race" in the failed path: "E:\\Bets Race7" gives 7, so
            // races 1 to 6 must be whole and 8 to 12 absent. The failed race itself is left
            // unchecked.
            const int failedRace = failed.path.section(QStringLiteral("Race"), 1).toInt();
            ASSERT_GE(failedRace, 1);
            for (int k = 1; k < failedRace; ++k)
                EXPECT_EQ(readFile(drive(race(QStringLiteral("Bets"), k))), travellingBets(k)) << k;
            for (int k = failedRace + 1; k <= 12; ++k)
                EXPECT_FALSE(fileExists(drive(race(QStringLiteral("Bets"), k)))) << k;
        },
        [](const test::FailedStep& step) { return step.path.startsWith(QStringLiteral("E:")); });
}

TEST_F(OlderScreensTest, ImportAddsTheDrivesBetsAndReturnsToSetup)
{
    frminitb* setup = showSetup();
    // Every race gets an empty drive file, so only race 2 has bets to add.
    for (int k = 1; k <= 12; ++k) writeFile(drive(race(QStringLiteral("Bets"), k)), "");
    writeFile(drive(race(QStringLiteral("Bets"), 2)), "2,3,1,5\r\n3,22,1,5\r\n4,1,2,2.5\r\n");
    writeFile(data(race(QStringLiteral("Bets"), 2)), "1,1,1,10\r\n");
    auto* w = ui::ScreenManager::openWindow<frmimp>();
    pick(w, QStringLiteral("E:"));
    // The second record of race 2 is rejected and reported by record number with its fields; the
    // other two are still added.
    expectOk(msg::BadBets + QStringLiteral("\nBets Race2 record 2: 3, 22, 1, 5"), QStringLiteral("Import Bettors,Bets"));
    expectOk(QStringLiteral("Import of Bets files complete"), QStringLiteral("Import Bettors,Bets"));
    press(w, "cmdimp");
    dialogs().verifyDone();
    // The data file keeps its own record and gets the two accepted bets appended after it.
    EXPECT_EQ(readFile(data(race(QStringLiteral("Bets"), 2))), "1,1,1,10\r\n2,3,1,5\r\n4,1,2,2.5\r\n");
    // Betsbackup Race2 holds only the accepted bets from the drive.
    EXPECT_EQ(readFile(data(race(QStringLiteral("Betsbackup"), 2))), "2,3,1,5\r\n4,1,2,2.5\r\n");
    EXPECT_FALSE(fileExists(data(race(QStringLiteral("Bets"), 1)))) << "an empty drive file adds nothing";
    expectBackOnSetup(setup, w);
}

TEST_F(OlderScreensTest, ImportKeepsTheScreenWithoutADriveOrAfterAFileError)
{
    struct Case {
        const char* name;
        const char* pickLetter;  // nullptr: no pick
        std::function<void(OlderScreensTest&)> expectBoxes;
    };
    const std::vector<Case> cases = {
        {"no drive picked: nothing is read", nullptr,
         [](OlderScreensTest& t) { t.expectOk(QStringLiteral("No thumb drive selected")); }},
        {"no bets file on the drive", "E:",
         [](OlderScreensTest& t) { t.expectFileError(QStringLiteral("Bets Input"), err::FileNotFound); }},
    };
    frminitb* setup = showSetup();
    // Bets on the drive for every race but the first: with no drive picked
    // none of them may be read.
    for (int k = 2; k <= 12; ++k) writeFile(drive(race(QStringLiteral("Bets"), k)), "2,1,1,5\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state().TransferDrive.clear();
        auto* w = ui::ScreenManager::openWindow<frmimp>();
        if (c.pickLetter) pick(w, QString::fromLatin1(c.pickLetter));
        c.expectBoxes(*this);
        press(w, "cmdimp");
        dialogs().verifyDone();
        EXPECT_TRUE(isOpen(w));
        EXPECT_EQ(ui::ScreenManager::current(), setup);
        // No data bets file appears for any race in either case.
        for (int k = 1; k <= 12; ++k) EXPECT_FALSE(fileExists(data(race(QStringLiteral("Bets"), k)))) << k;
        ui::ScreenManager::closeWindow(w);
        processDeferredDeletes();
    }
}

TEST_F(OlderScreensTest, TheSetupScreensExportOfMainFilesClosesTheExportScreen)
{
    frminitb* setup = showSetup();
    // With MainComputerOption "no", ExportMainFiles shows OnlyMain after NoMultibets and closes
    // the open export screen.
    state().MainComputerOption = FieldValue::text(QStringLiteral("no"));
    auto* w = ui::ScreenManager::openWindow<frmexp>();
    expectOk(msg::NoMultibets);
    expectOk(oldtransfer::OnlyMain);
    setup->ExportMainFiles();
    dialogs().verifyDone();
    expectBackOnSetup(setup, w);
}

TEST_F(OlderScreensTest, LoadListFileListsTheItemsAfterTheFirstWithRecordNumbers)
{
    auto* w = ui::ScreenManager::openWindow<frmexp>();
    QListWidget list;
    struct Case {
        const char* name;
        QString file;
        std::function<void(OlderScreensTest&)> expectBoxes;
        QStringList lines;
    };
    // The first item "Name" is skipped, the empty line adds nothing and the quoted "BROWN, A"
    // keeps its comma.
    writeFile(QStringLiteral("E:\\names.txt"), "Name,\"SMITH\"\r\nJONES\r\n\r\n\"BROWN, A\"\r\n");
    const std::vector<Case> cases = {
        {"a file", QStringLiteral("E:\\names.txt"), [](OlderScreensTest&) {},
         {"SMITH", "JONES", "BROWN, A"}},
        {"no file name", QString(), [](OlderScreensTest& t) { t.expectOk(importmsg::MissingFileName); }, {}},
        {"a missing file", QStringLiteral("E:\\none.txt"),
         [](OlderScreensTest& t) { t.expectFileError(importmsg::FileInput, err::FileNotFound); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Added before each call, and absent from every expected list, so each load starts by
        // clearing the list.
        list.addItem(QStringLiteral("from before"));
        c.expectBoxes(*this);
        w->LoadListFile(&list, c.file);
        dialogs().verifyDone();
        QStringList lines;
        for (int row = 0; row < list.count(); ++row) {
            lines << list.item(row)->text();
            // Each row's UserRole data is its record number, counting from 1.
            EXPECT_EQ(list.item(row)->data(Qt::UserRole).toInt(), row + 1);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(OlderScreensTest, PickListPathAndJoinPathAndFile)
{
    QListWidget list;
    list.addItems({QStringLiteral("Bettors"), QStringLiteral("Guests")});
    state().ImportTarget = QStringLiteral("unchanged");
    // With no line selected, ImportTarget keeps its value.
    frmexp::PickListPath(&list);
    EXPECT_EQ(state().ImportTarget, "unchanged") << "no line selected";
    list.item(1)->setSelected(true);
    frmexp::PickListPath(&list);
    // The selected line is joined to the data folder.
    EXPECT_EQ(state().ImportTarget, "C:\\Quintavel\\Guests");

    // The root keeps its one separator.
    writeFile(QStringLiteral("E:\\names.txt"), "x\r\n");
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("E:\\"), QStringLiteral("E:\\names.txt")},
        {QStringLiteral("C:\\Quintavel"), QStringLiteral("C:\\Quintavel\\Init")},
    };
    for (const auto& [folder, path] : cases) {
        ui::FileList files;
        files.setPath(folder);
        const QString name = path.section(u'\\', -1);
        ASSERT_EQ(files.findItems(name, Qt::MatchExactly).size(), 1) << name.toStdString();
        files.setCurrentItem(files.findItems(name, Qt::MatchExactly).first());
        EXPECT_EQ(frmexp::JoinPathAndFile(&files), path);
    }
}

}  // namespace
}  // namespace qv
