// The export to drive A: when the disk in it is a real small file system that
// fills up part-way: the failure is reported, the closing message that
// vouches for the disk never comes, and each file on the disk is whole, as
// a roomy export writes it (or as an earlier export left it), never cut or
// empty in its place.
#include "transfer/floppy_export.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include <map>
#include <memory>

#include "common/file_error.h"
#include "common/state.h"
#include "platform/errors.h"
#include "support/drive_fixture.h"
#include "support/recorded_boxes.h"
#include "support/small_disk.h"
#include "support/values.h"
#include "transfer/screens/transfer_handlers.h"

namespace qv {
namespace {

using test::SmallDisk;

constexpr int ReadOnly = -1;
const QString Done = floppy::Title + QStringLiteral(": ") + floppy::AllWritten;

// This computer's event: a roster, a field in every race, bets in races 1
// and 5 (an empty file). On the disk each file but the empty one takes a
// page: the roster, then twelve fields, then race 1's bets.
class FullDiskExportTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        test::visitRace(1);
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(50);
        s.MaxBettors = FieldValue::number(20);
        s.sizeCapacityTables();
        writeFile(QStringLiteral("C:\\Quintavel\\Bettors"), "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n3,\"JONES\"\r\n");
        QByteArray field;
        for (int post = 1; post <= 21; ++post)
            field += "\"" + QByteArray::number(post) + "\",\"0\",\"" + QByteArray::number(post) + "\",\"HORSE " +
                     QByteArray::number(post) + "\"\r\n";
        for (int race = 1; race <= 12; ++race)
            writeFile(QStringLiteral("C:\\Quintavel\\Horses Race") + QString::number(race), field);
        writeFile(QStringLiteral("C:\\Quintavel\\Bets Race1"), "2,3,1,5\r\n3,1,3,9999\r\n");
        writeFile(QStringLiteral("C:\\Quintavel\\Bets Race5"), "");

        disk_ = std::make_unique<SmallDisk>(root() + QStringLiteral("/A"), 32);
        if (!disk_->mounted()) GTEST_SKIP() << "no small file system here: " << disk_->refusal().toStdString();
    }
    void TearDown() override
    {
        disk_.reset();
        DriveFixture::TearDown();
    }

    SmallDisk& disk() { return *disk_; }

    void emptyDisk()
    {
        disk().makeRoom();
        for (const auto& [path, bytes] : disk().files()) ASSERT_TRUE(QFile::remove(disk().folder() + u'/' + path));
    }

    struct Export {
        QStringList shown;
        QSet<int> reported;
    };
    static Export exportToDisk()
    {
        test::RecordedBoxes boxes;
        ExportToFloppy();
        return {boxes.shown(), boxes.reportedErrors()};
    }

    std::unique_ptr<SmallDisk> disk_;
};

TEST_F(FullDiskExportTest, AFullDiskIsReportedAndHoldsOnlyWholeFiles)
{
    // What a roomy disk gets.
    const Export roomy = exportToDisk();
    ASSERT_TRUE(roomy.reported.isEmpty()) << roomy.shown.join(u'\n').toStdString();
    ASSERT_TRUE(roomy.shown.contains(Done));
    const std::map<QString, QByteArray> whole = disk().files();
    ASSERT_EQ(whole.size(), 15u);
    EXPECT_EQ(whole.at(QStringLiteral("Bets Race5")), QByteArray());

    // A disk from an earlier event: other records in every file.
    std::map<QString, QByteArray> earlier;
    for (const auto& [name, bytes] : whole) earlier[name] = "0,\"EARLIER\"\r\n";

    struct Case {
        const char* name;
        bool reused;
        int level;
        int wholeFiles;  // files of this export on the disk afterwards
    };
    const std::vector<Case> cases = {
        {"blank disk, full", false, 0, 0},
        {"blank disk, a page free: the roster", false, 1, 1},
        {"blank disk, three pages free: the roster and two fields", false, 3, 3},
        {"blank disk, room for all but the bets", false, 13, 13},
        {"blank disk, read-only", false, ReadOnly, 0},
        {"earlier export on the disk, full", true, 0, 0},
        {"earlier export on the disk, a page free", true, 1, 15},
        {"earlier export on the disk, read-only", true, ReadOnly, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyDisk();
        if (c.reused) {
            for (const auto& [name, bytes] : earlier) writeFile(QStringLiteral("A:\\") + name, bytes);
        }
        if (c.level == ReadOnly)
            disk().setReadOnly(true);
        else
            disk().leaveFree(c.level);

        const Export e = exportToDisk();

        if (c.level == ReadOnly) disk().setReadOnly(false);
        const bool done = e.shown.contains(Done);
        const int error = c.level == ReadOnly ? err::PermissionDenied : err::DiskFull;
        const bool failed = c.wholeFiles < int(whole.size());
        EXPECT_EQ(done, !failed) << e.shown.join(u'\n').toStdString();
        EXPECT_EQ(e.reported, failed ? QSet<int>{error} : QSet<int>{}) << e.shown.join(u'\n').toStdString();
        if (failed) {
            // The export ends on the report of the file that did not fit.
            ASSERT_FALSE(e.shown.isEmpty());
            EXPECT_TRUE(e.shown.last().endsWith(fileErrorText(RuntimeError(error)))) << e.shown.last().toStdString();
        }
        int fromThisExport = 0;
        for (const auto& [name, bytes] : disk().files()) {
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(whole.count(name));
            if (bytes == whole.at(name)) {
                ++fromThisExport;
            } else {
                EXPECT_TRUE(c.reused && bytes == earlier.at(name)) << "a file neither whole nor as it was";
            }
        }
        EXPECT_EQ(fromThisExport, c.wholeFiles);
        EXPECT_EQ(disk().temporaryFiles(), QStringList());
    }
}

}  // namespace
}  // namespace qv
