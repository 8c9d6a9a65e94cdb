// The file layer on a real, small file system filled up: whole-file
// replaces, copies, appends and cut-backs meet the system's own full disk
// (a write that stops part-way, then ENOSPC) and a read-only file system,
// without any fault injected.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "support/drive_fixture.h"
#include "support/small_disk.h"

namespace qv {
namespace {

using platform::Files;
using platform::AppendFile;
using test::errorOf;
using test::SmallDisk;

const QString Target = QStringLiteral("C:\\Quintavel\\Bets Race3");
const QString Source = QStringLiteral("C:\\Quintavel\\Betsbackup Race3");

QByteArray bytesOf(qint64 size, char fill)
{
    QByteArray bytes(size, fill);
    for (qint64 i = 80; i < size; i += 81) bytes[i] = '\n';
    return bytes;
}

// Free pages: none, "a few bytes" (the one page that is tmpfs's least
// room), a few KiB.
const std::vector<int> FillLevels = {0, 1, 3};

class FullDiskTest : public test::OnSmallDisk<test::DriveFixture> {
protected:
    // Writes a file while the disk has room; "<missing>" removes it.
    void put(const QString& path, const QByteArray& bytes)
    {
        disk().makeRoom();
        if (bytes == "<missing>") {
            if (fileExists(path)) Files::remove(path);
        } else {
            writeFile(path, bytes);
        }
    }
};

// A replace (or a copy, which is one) that the free pages take succeeds; one
// that they do not take fails with 61, whether the disk refused the first
// byte or stopped the write part-way, and leaves the old file byte for
// byte, no temporary file and every page it took free again.
TEST_F(FullDiskTest, ReplaceFitsWholeOrFailsWithDiskFullLeavingTheOldFile)
{
    const qint64 page = SmallDisk::pageSize();
    const std::vector<QByteArray> olds = {"<missing>", "2,3,1,5\r\n", bytesOf(2 * page + 7, 'o')};
    const std::vector<qint64> sizes = {0, 9, page, page + 1, 3 * page + 1};
    struct Way {
        const char* name;
        std::function<void(const QByteArray& bytes)> prepare;  // with room
        std::function<void(const QByteArray& bytes)> write;
    };
    const std::vector<Way> ways = {
        {"replaceWhole", [](const QByteArray&) {}, [](const QByteArray& bytes) { Files::replaceWhole(Target, bytes); }},
        {"copy", [](const QByteArray& bytes) { writeFile(Source, bytes); },
         [](const QByteArray&) { Files::copy(Source, Target); }},
    };
    for (const Way& way : ways) {
        for (const QByteArray& old : olds) {
            for (const qint64 size : sizes) {
                for (const int level : FillLevels) {
                    const QByteArray bytes = bytesOf(size, 'n');
                    SCOPED_TRACE(testing::Message() << way.name << ", old file of " << old.size() << " bytes, new of "
                                                    << size << ", " << level << " pages free");
                    put(Target, old);
                    way.prepare(bytes);
                    disk().leaveFree(level);
                    const qint64 oldPages = old == "<missing>" ? 0 : SmallDisk::pagesOf(old.size());
                    const bool fits = SmallDisk::pagesOf(size) <= level;

                    const int error = errorOf([&] { way.write(bytes); });

                    EXPECT_EQ(error, fits ? 0 : err::DiskFull);
                    EXPECT_EQ(readFile(Target), fits ? bytes : old);
                    EXPECT_EQ(disk().freePages(), fits ? level - SmallDisk::pagesOf(size) + oldPages : level);
                    EXPECT_EQ(disk().temporaryFiles(), QStringList());
                }
            }
        }
    }
}

// An append takes the room left in the file's last page even on a full
// disk; one that needs more pages than are free fails with 61, and the
// file is cut back to its former length with its pages free again.
TEST_F(FullDiskTest, AppendFitsOrIsCutBackToTheFormerLength)
{
    const qint64 page = SmallDisk::pageSize();
    struct Case {
        qint64 existing;
        qint64 appended;
    };
    const std::vector<Case> cases = {
        {0, 1}, {100, 50}, {100, page - 100}, {100, page - 99}, {page, 1}, {100, 3 * page}, {page - 1, 2 * page + 2},
    };
    for (const Case& c : cases) {
        for (const int level : FillLevels) {
            SCOPED_TRACE(testing::Message() << c.existing << " bytes, " << c.appended << " appended, " << level
                                            << " pages free");
            const QByteArray old = bytesOf(c.existing, 'o');
            const QByteArray more = bytesOf(c.appended, 'a');
            put(Target, old);
            disk().leaveFree(level);
            const qint64 needed = SmallDisk::pagesOf(c.existing + c.appended) - SmallDisk::pagesOf(c.existing);
            const bool fits = needed <= level;

            AppendFile file(Target);
            const int written = errorOf([&] { file.write(more); });
            EXPECT_EQ(file.end(), fits ? c.existing + c.appended : c.existing);
            const int closed = errorOf([&] { file.close(); });

            EXPECT_EQ(written, fits ? 0 : err::DiskFull);
            EXPECT_EQ(closed, 0);
            EXPECT_EQ(readFile(Target), fits ? old + more : old);
            EXPECT_EQ(disk().freePages(), fits ? level - needed : level);
        }
    }
}

// Cutting an append back needs no room: it works on a full disk and frees
// the pages the cut part took.
TEST_F(FullDiskTest, CutBackWorksOnAFullDisk)
{
    const qint64 page = SmallDisk::pageSize();
    put(Target, bytesOf(3 * page + 10, 'o'));
    disk().leaveFree(0);
    Files::cutBack(Target, page - 5);
    EXPECT_EQ(readFile(Target), bytesOf(page - 5, 'o'));
    EXPECT_EQ(disk().freePages(), 3);
}

// A read-only file system changes nothing and says so with 70, whatever
// the room.
TEST_F(FullDiskTest, ReadOnlyFileSystemRefusesEveryChangeWithPermissionDenied)
{
    const QByteArray old = "2,3,1,5\r\n";
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"replace", [] { Files::replaceWhole(Target, "1,1,1,1\r\n"); }},
        {"replace of an empty file", [] { Files::replaceWhole(Target, QByteArray()); }},
        {"replace of a new file", [] { Files::replaceWhole(Target + QStringLiteral("x"), "1\r\n"); }},
        {"copy", [] { Files::copy(Source, Target); }},
        {"append", [] { AppendFile{Target}; }},
        {"append to a new file", [] { AppendFile{Target + QStringLiteral("x")}; }},
        {"cut back", [] { Files::cutBack(Target, 2); }},
        {"delete", [] { Files::remove(Target); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(Target, old);
        put(Source, "9,9,9,9\r\n");
        disk().setReadOnly(true);
        EXPECT_EQ(errorOf(c.change), err::PermissionDenied);
        disk().setReadOnly(false);
        EXPECT_EQ(readFile(Target), old);
        EXPECT_FALSE(fileExists(Target + QStringLiteral("x")));
        EXPECT_EQ(disk().temporaryFiles(), QStringList());
    }
}

}  // namespace
}  // namespace qv
