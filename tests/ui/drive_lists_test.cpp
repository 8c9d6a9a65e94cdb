/*
 * Tests the folder-path normalizer and the three list widgets a folder picker is built from, each
 * run against a fixture that maps drive-letter paths onto folders under a test root. The drive
 * list offers the drives, emits driveChanged only on a real change, refuses an unavailable drive
 * with DeviceUnavailable and can undo back to the drive chosen before. The folder list shows the
 * ancestors of its folder, indented a level at a time, then that folder's subfolders, and it
 * remembers a folder for each drive. The file list shows only the files of a folder and reports a
 * name when a row is chosen.
 */
#include "ui/drive_lists.h"

#include <QDir>
#include <gtest/gtest.h>

#include <vector>

#include "platform/errors.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

using test::errorOf;

TEST(NormalFolderPath, DriveLetterPathsTakeOneShownForm)
{
    struct Case {
        QString in;
        QString out;
    };
    // The cases trace each rule: the drive letter is upper-cased, forward slashes become
    // backslashes, doubled separators and "." segments drop out, and the case of folder names is
    // kept. A trailing separator goes except on a drive root, and a bare "d:" gains its root
    // backslash.
    const std::vector<Case> cases = {
        {"C:\\Quintavel\\", "C:\\Quintavel"},
        {"c:/quintavel//Data/./", "C:\\quintavel\\Data"},
        {"d:", "D:\\"},
        {"C:\\", "C:\\"},
        {"names.csv", "names.csv"},  // no drive: left for the file layer to refuse
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(ui::normalFolderPath(c.in), c.out);
    }
}

class DriveListsTest : public test::DriveFixture {};

TEST_F(DriveListsTest, DriveListOffersTheDrivesAndSignalsOnlyAChange)
{
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("E")));
    ui::DriveList drives;
    QStringList changed;
    QObject::connect(&drives, &ui::DriveList::driveChanged, [&](const QString& d) { changed.append(d); });
    // Making folder "E" under the fixture root adds drive E: beside C:, so two drives are listed
    // in letter order, and none is chosen before setDrive.
    ASSERT_EQ(drives.count(), 2);
    EXPECT_EQ(drives.itemText(0), "C:");
    EXPECT_EQ(drives.itemText(1), "E:");
    EXPECT_EQ(drives.drive(), "");

    drives.setDrive(QStringLiteral("c:\\Quintavel"));
    drives.setDrive(QStringLiteral("C:"));
    drives.setDrive(QStringLiteral("E:\\"));
    // Only the drive part of a path counts: "c:\Quintavel" picks C:, the later "C:" is the same
    // drive and emits nothing, and "E:\" is a change, so there are two signals in all.
    EXPECT_EQ(changed, (QStringList{"C:", "E:"}));

    // A refused drive leaves the choice at E:. undoChange then returns to C:, the drive chosen
    // before it, without emitting driveChanged, so the count stays at two.
    EXPECT_EQ(errorOf([&] { drives.setDrive(QStringLiteral("D:\\")); }), err::DeviceUnavailable);
    EXPECT_EQ(drives.drive(), "E:");
    drives.undoChange();
    EXPECT_EQ(drives.drive(), "C:");
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(DriveListsTest, DirListShowsThePathDownToTheFolderThenItsSubfolders)
{
    makeFolder(QStringLiteral("C:\\Quintavel\\Data\\b"));
    makeFolder(QStringLiteral("C:\\Quintavel\\Data\\A"));
    writeFile(QStringLiteral("C:\\Quintavel\\Data\\file.txt"), "x");
    ui::DirList dirs;
    QStringList changed;
    QObject::connect(&dirs, &ui::DirList::pathChanged, [&](const QString& p) { changed.append(p); });

    dirs.setPath(QStringLiteral("c:/Quintavel/Data/"));
    EXPECT_EQ(dirs.path(), "C:\\Quintavel\\Data");
    struct Entry {
        QString shown;
        QString folder;
    };
    // Rows indent two spaces per level below the drive root. Ancestors come first, then the
    // subfolders sorted without regard to case ("A" before "b"), and file.txt is left out.
    const std::vector<Entry> expected = {
        {"C:\\", "C:\\"},
        {"  Quintavel", "C:\\Quintavel"},
        {"    Data", "C:\\Quintavel\\Data"},
        {"      A", "C:\\Quintavel\\Data\\A"},
        {"      b", "C:\\Quintavel\\Data\\b"},
    };
    ASSERT_EQ(dirs.count(), static_cast<int>(expected.size()));
    for (int row = 0; row < dirs.count(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(dirs.item(row)->text(), expected[row].shown);
        EXPECT_EQ(ui::DirList::folderOf(dirs.item(row)), expected[row].folder);
    }
    // The current row is the chosen folder itself, row 2, not its first subfolder.
    EXPECT_EQ(dirs.currentRow(), 2);
    EXPECT_EQ(changed.count(), 1);

    // The same folder again refreshes without a signal; a missing one changes nothing.
    dirs.setPath(QStringLiteral("C:\\Quintavel\\Data"));
    EXPECT_EQ(errorOf([&] { dirs.setPath(QStringLiteral("C:\\Quintavel\\Gone")); }), err::PathNotFound);
    EXPECT_EQ(dirs.path(), "C:\\Quintavel\\Data");
    EXPECT_EQ(dirs.count(), 5);
    EXPECT_EQ(changed.count(), 1);

    // Activating an entry opens it.
    emit dirs.itemActivated(dirs.item(0));
    EXPECT_EQ(dirs.path(), "C:\\");
    EXPECT_EQ(changed.count(), 2);

    // A drive's folder is remembered; when it is gone the drive's root is used.
    dirs.setPath(QStringLiteral("C:\\Quintavel\\Data\\A"));
    // Setting the drive already in use brings back the folder last opened on it.
    dirs.setDrive(QStringLiteral("C:"));
    EXPECT_EQ(dirs.path(), "C:\\Quintavel\\Data\\A");
    // hostPath gives the real folder behind the drive path, so removing it leaves the remembered
    // folder missing and the next setDrive falls back to "C:\".
    ASSERT_TRUE(QDir(hostPath(QStringLiteral("C:\\Quintavel\\Data\\A"))).removeRecursively());
    dirs.setDrive(QStringLiteral("C:"));
    EXPECT_EQ(dirs.path(), "C:\\");
    EXPECT_EQ(errorOf([&] { dirs.setDrive(QStringLiteral("Q:")); }), err::DeviceUnavailable);
}

TEST_F(DriveListsTest, FileListShowsTheFilesOfAFolder)
{
    writeFile(QStringLiteral("C:\\Quintavel\\b.csv"), "x");
    writeFile(QStringLiteral("C:\\Quintavel\\A.txt"), "x");
    makeFolder(QStringLiteral("C:\\Quintavel\\Sub"));
    ui::FileList files;
    QStringList clicked;
    QObject::connect(&files, &ui::FileList::fileClicked, [&](const QString& name) { clicked.append(name); });

    files.setPath(QStringLiteral("C:\\Quintavel\\"));
    EXPECT_EQ(files.path(), "C:\\Quintavel");
    ASSERT_EQ(files.count(), 2);
    EXPECT_EQ(files.item(0)->text(), "A.txt");
    EXPECT_EQ(files.item(1)->text(), "b.csv");
    EXPECT_EQ(files.fileName(), "");
    EXPECT_EQ(clicked.count(), 0);

    files.setCurrentRow(1);
    EXPECT_EQ(files.fileName(), "b.csv");
    EXPECT_EQ(clicked, QStringList{QStringLiteral("b.csv")});

    EXPECT_EQ(errorOf([&] { files.setPath(QStringLiteral("C:\\Gone")); }), err::PathNotFound);
    EXPECT_EQ(files.path(), "C:\\Quintavel");
    EXPECT_EQ(files.count(), 2);
}

}  // namespace
}  // namespace qv
