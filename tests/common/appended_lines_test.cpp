#include "common/appended_lines.h"

#include <QFile>
#include <gtest/gtest.h>

#include <vector>

#include "common/records.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/testing/file_faults.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

constexpr int MultibetItems = 6;  // a MultibetRecord's items

class AppendedLinesTest : public test::DriveFixture {
protected:
    static inline const QString Path = QStringLiteral("C:\\Quintavel\\Bets Race1");
};

// Which last line without its line end is a part record, by the items of
// a whole record: the readers stop before it and the counts leave it out.
TEST_F(AppendedLinesTest, APartRecordIsALastLineWithoutItsLineEndThatIsNoWholeRecord)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        int items;
        qsizetype wholeEnd;  // -1: the whole of the bytes
        int records;
    };
    const std::vector<Case> cases = {
        {"empty", "", BetRecordItems, -1, 0},
        {"every line ended", "5,3,1,2\r\n7,4,1,1\r\n", BetRecordItems, -1, 2},
        {"the items a failed write left", "5,3,1,2\r\n2,1,", BetRecordItems, 9, 1},
        {"one item", "5,3,1,2\r\n2", BetRecordItems, 9, 1},
        {"a whole record without its line end", "5,3,1,2\r\n7,4,1,1", BetRecordItems, -1, 2},
        {"a carriage return alone ends a line", "5,3,1,2\r", BetRecordItems, -1, 1},
        {"lines ended by carriage returns alone, a part after them", "5,3,1,2\r7,4", BetRecordItems, 8, 1},
        {"more items than a record: two records joined", "5,3,1,2\r\n2,1,2,5,1,2", BetRecordItems, 9, 1},
        {"blanks and an end-of-file mark are no record", "5,3,1,2\r\n \x1a", BetRecordItems, -1, 2},
        {"an exotic record whole", "1,2,0,\"EX\",2,3", MultibetItems, -1, 1},
        {"an exotic record cut in its type", "1,2,0,\"EX\",2,3\r\n1,2,0,\"E", MultibetItems, 16, 1},
        {"an exotic record cut after its type", "1,2,0,\"EX\",2,3\r\n4,5,0,\"Q\"", MultibetItems, 16, 1},
        {"a file rewritten whole: every line counts", "5,3,1,2\r\n2,1,", 0, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wholeRecordsEnd(c.bytes, c.items), c.wholeEnd < 0 ? c.bytes.size() : c.wholeEnd);
        EXPECT_EQ(wholeRecordCount(c.bytes, c.items), c.records);
    }
}

// An append starts its lines on a line of their own: a part record at the
// end is cut away, a whole last record without its line end is given one,
// and a file that ends in a line end (a carriage return alone is one to the
// readers) or in blanks is taken as it is.
TEST_F(AppendedLinesTest, AnAppendStartsOnALineOfItsOwn)
{
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after;  // once "9,9,1,1\r\n" is added
    };
    const std::vector<Case> cases = {
        {"no file", "<missing>", "9,9,1,1\r\n"},
        {"an empty file", "", "9,9,1,1\r\n"},
        {"ended by its line end", "5,3,1,2\r\n", "5,3,1,2\r\n9,9,1,1\r\n"},
        {"a part record", "5,3,1,2\r\n2,1,", "5,3,1,2\r\n9,9,1,1\r\n"},
        {"two records joined", "5,3,1,2\r\n2,1,2,5,1,2", "5,3,1,2\r\n9,9,1,1\r\n"},
        {"a whole last record without its line end", "5,3,1,2", "5,3,1,2\r\n9,9,1,1\r\n"},
        {"a carriage return without its line feed", "5,3,1,2\r", "5,3,1,2\r9,9,1,1\r\n"},
        {"blanks after the last line end", "5,3,1,2\r\n  ", "5,3,1,2\r\n  9,9,1,1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before == "<missing>") {
            QFile::remove(hostPath(Path));
        } else {
            writeFile(Path, c.before);
        }
        platform::AppendFile file(Path);
        const qint64 start = appendStart(file, BetRecordItems);
        file.write("9,9,1,1\r\n");
        file.close();
        EXPECT_EQ(readFile(Path), c.after);
        EXPECT_EQ(start, c.after.size() - 9) << "where the lines added start";
    }
}

// The cut of a part record that fails is reported as a failed cut-back:
// nothing is added, and the part record stays for the next append.
TEST_F(AppendedLinesTest, AFailedCutOfAPartRecordAddsNothing)
{
    writeFile(Path, "5,3,1,2\r\n2,1,");
    {
        platform::AppendFile file(Path);
        platform::FileFaultPlan plan;
        plan.failStep(platform::FileStep::CutBack, 1);
        try {
            appendStart(file, BetRecordItems);
            ADD_FAILURE() << "the cut did not fail";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::DeviceIOError);
            EXPECT_EQ(e.note(), "Bets Race1 may now end in a part record");
        }
    }
    EXPECT_EQ(readFile(Path), "5,3,1,2\r\n2,1,");
}

}  // namespace
}  // namespace qv
