/*
 * Checks how DisplayHorsesFile turns the race-3 live or backup horses file into a viewer list: its
 * column widths, its titles, one row per record with the record field 0, and the race, banner and
 * caption. Each test writes the file text that field builds and then reads back the list and what
 * HorseTable holds. The live list ends only at a post whose name is "zzz". The backup list ends at
 * the first empty name. At most 21 records are read. A short or missing file gives the titles with
 * no rows and a status that carries an error and its context.
 */
#include "maintenance/horses_list.h"

#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "common/state.h"
#include "platform/errors.h"
#include "support/drive_fixture.h"
#include "support/values.h"

namespace qv {
namespace {

const QString Horses = QStringLiteral("C:\\Quintavel\\Horses Race3");
const QString HorsesBackup = QStringLiteral("C:\\Quintavel\\Horsesbackup Race3");

// Posts 1 to `named` carry a horse (number 10 + post, name HORSEn, pool
// post % 3), the rest of the 21 are empty; `emptyName` is what an empty
// post is named.
QByteArray field(int named, const QByteArray& emptyName = "\"\"", int records = 21)
{
    // For field(2) the first lines are 1,1,"11","HORSE1" and 2,2,"12","HORSE2", then 3,0,"","" up
    // to post 21; records below 21 make the file short.
    QByteArray bytes;
    for (int post = 1; post <= records; ++post) {
        if (post <= named)
            bytes += QByteArray::number(post) + "," + QByteArray::number(post % 3) + ",\"" +
                     QByteArray::number(10 + post) + "\",\"HORSE" + QByteArray::number(post) + "\"\r\n";
        else
            bytes += QByteArray::number(post) + ",0,\"\"," + emptyName + "\r\n";
    }
    return bytes;
}

class HorsesListTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        // The current race is set to 3 before each test, which the list's race of 3 and the Race3
        // paths both rely on.
        test::visitRace(3);
    }
};

TEST_F(HorsesListTest, TheLiveListShowsPostNameAndNumberOfEveryPostUpToAnEmptySlot)
{
    writeFile(Horses, field(8));
    const ViewerList l = DisplayHorsesFile(state(), state(), ViewerFile::Horses);
    EXPECT_EQ(l.widths, (std::vector<int>{1200, 1200, 2000, 1200, 0}));
    EXPECT_EQ(l.titles, (QStringList{"Rec Number", "Post Number", "Horse Name", "Horse Number"}));
    // Eight named posts still give 21 rows, because the unnamed posts are listed too.
    ASSERT_EQ(l.rows.size(), 21u) << "an empty name does not end the live list";
    EXPECT_EQ(l.rowTexts(0), (QStringList{"1", "1", "HORSE1", "11"}));
    // An empty post shows its record and post numbers with an empty name and number.
    EXPECT_EQ(l.rowTexts(20), (QStringList{"21", "21", "", ""}));
    for (const ViewerRow& r : l.rows) EXPECT_EQ(r.record, 0);
    EXPECT_TRUE(l.complete());
    EXPECT_EQ(l.race, 3);
    EXPECT_EQ(l.banner, "Kentucky Derby");
    EXPECT_EQ(l.caption, QString(""));
    // Loading also stores the names in HorseTable; column 4 of row 8 is HORSE8.
    EXPECT_TRUE(test::sameValue(state().HorseTable(8, 4), FieldValue::text("HORSE8")));

    // The same file with "zzz" as the empty name stops the live list after post 8.
    writeFile(Horses, field(8, "\"zzz\""));
    EXPECT_EQ(DisplayHorsesFile(state(), state(), ViewerFile::Horses).rows.size(), 8u);
}

TEST_F(HorsesListTest, TheBackupListShowsTheFirstItemAndNameUpToAnEmptyName)
{
    writeFile(HorsesBackup, field(8));
    ViewerList l = DisplayHorsesFile(state(), state(), ViewerFile::HorsesBackup);
    // Only three columns are shown, so the last two widths are zero.
    EXPECT_EQ(l.widths, (std::vector<int>{1200, 1200, 2000, 0, 0}));
    EXPECT_EQ(l.titles, (QStringList{"Rec Number", "Horse Number", "Horse Name"}));
    ASSERT_EQ(l.rows.size(), 8u);
    // The second cell is the record's first item, the post, shown under the title Horse Number.
    EXPECT_EQ(l.rowTexts(7), (QStringList{"8", "8", "HORSE8"}));
    EXPECT_EQ(l.file, ViewerFile::HorsesBackup);

    // With no named post the first name is already empty, so the list has no rows but still counts
    // as complete.
    writeFile(HorsesBackup, field(0));
    l = DisplayHorsesFile(state(), state(), ViewerFile::HorsesBackup);
    EXPECT_TRUE(l.rows.empty());
    EXPECT_TRUE(l.complete());
}

TEST_F(HorsesListTest, OnlyTheFirst21RecordsAreRead)
{
    // The 22nd record and the unclosed quote after it are never read, so the bad tail does not
    // spoil the list.
    writeFile(Horses, field(21) + "22,0,\"\",\"EXTRA\"\r\n\"open");
    const ViewerList l = DisplayHorsesFile(state(), state(), ViewerFile::Horses);
    EXPECT_TRUE(l.complete());
    EXPECT_EQ(l.rows.size(), 21u);
}

TEST_F(HorsesListTest, AMissingOrShortFileShowsTheTitlesAlone)
{
    struct Case {
        const char* name;
        ViewerFile which;
        QByteArray file;  // empty: missing
        int error;
        QString context;
    };
    const std::vector<Case> cases = {
        {"live with 20 records", ViewerFile::Horses, field(20, "\"\"", 20), 62, "Horses Input"},
        {"live missing", ViewerFile::Horses, QByteArray(), 53, "Horses Input"},
        {"backup with 20 records", ViewerFile::HorsesBackup, field(20, "\"\"", 20), 62, "Horses Backup Input"},
        {"backup missing", ViewerFile::HorsesBackup, QByteArray(), 53, "Horses Backup Input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.which == ViewerFile::Horses ? Horses : HorsesBackup;
        // The file is removed before each case, so the missing cases do not see a file left by an
        // earlier case.
        QFile::remove(hostPath(path));
        if (!c.file.isEmpty()) writeFile(path, c.file);
        // Clearing HorseTable means the check below can only see what this read stored.
        state().HorseTable.fill(FieldValue());
        const ViewerList l = DisplayHorsesFile(state(), state(), c.which);
        EXPECT_TRUE(l.rows.empty());
        EXPECT_FALSE(l.titles.isEmpty());
        EXPECT_EQ(l.status.error(), c.error);
        EXPECT_EQ(l.status.failure().context(), c.context);
        // The short file fails after its 20th record, and the names already read stay in
        // HorseTable.
        if (c.error == 62) {
            EXPECT_TRUE(test::sameValue(state().HorseTable(20, 4), FieldValue::text("HORSE20")))
                << "the records read before stay";
        }
    }
}

}  // namespace
}  // namespace qv
