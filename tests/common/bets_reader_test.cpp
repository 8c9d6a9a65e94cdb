/*
 * Tests BetsFileReader against files written on the test drive: reading every record while blank
 * lines are skipped, holding the file open for the reader's life and releasing it after, failing
 * on a missing file under the open context it was given, how much of a record is kept when a read
 * or a per-record check fails, raw items that keep their texts, and handing the open file out so
 * it outlives the reader. Each test writes BetsPath first and builds the reader after.
 * Files::openFiles is the shared registry that shows whether any file was left open.
 */
#include "common/bets_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

using platform::Files;

const QString BetsPath = QStringLiteral("C:\\Quintavel\\Bets Race1");
const QString OpenContext = QStringLiteral("Bets input");

class BetsFileReaderTest : public test::DriveFixture {};

TEST_F(BetsFileReaderTest, ReadsEveryRecordSkippingBlankLinesAndClosesTheFileWhenDone)
{
    // Blank lines sit between and after the two records, so reading to atEnd yields two records,
    // not four.
    writeFile(BetsPath, "1,2,1,5\r\n\r\n12,21,3,2.5\r\n\r\n");
    std::vector<BetRecord> records;
    {
        BetsFileReader reader(BetsPath, OpenContext);
        // contents() gives back the bytes exactly as written, blank lines included.
        EXPECT_EQ(reader.contents(), QByteArray("1,2,1,5\r\n\r\n12,21,3,2.5\r\n\r\n"));
        while (!reader.atEnd()) records.push_back(reader.next());
        // Checked inside the scope: the reader keeps the file open until it is destroyed, and the
        // registry is empty only once the scope ends.
        EXPECT_TRUE(Files::isOpen(BetsPath));
    }
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].bettor, 12.0f);
    EXPECT_EQ(records[1].post, 21.0f);
    EXPECT_EQ(records[1].kind, 3.0f);
    EXPECT_EQ(records[1].amount, 2.5f);
    EXPECT_TRUE(Files::openFiles().isEmpty());
}

TEST_F(BetsFileReaderTest, AMissingFileFailsUnderTheOpenContextHoldingNothing)
{
    // The constructor itself throws, so the failure comes before any record is read, and the
    // registry check after the catch shows nothing was left open.
    try {
        BetsFileReader reader(BetsPath, OpenContext);
        FAIL() << "opened a missing file";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
        EXPECT_EQ(e.context(), OpenContext);
    }
    EXPECT_TRUE(Files::openFiles().isEmpty());
}

TEST_F(BetsFileReaderTest, ItemsReadBeforeAFailureStayInTheRecord)
{
    // The step after the first item runs before the rest are read, so a
    // check made there wins over a fault later in the record.
    struct Case { const char* name; QByteArray bytes; int error; BetRecord kept; bool checked; };
    // The record starts at zeros, so each expected record shows which items were read before the
    // failure; checked tells whether the step after the first item ran. The error numbers are
    // taken as the reader gives them.
    const std::vector<Case> cases = {
        {"a text amount", "4,7,2,\"ten\"\r\n", 13, {4, 7, 2, 0}, true},
        {"a record cut short", "4,7\r\n", 62, {4, 7, 0, 0}, true},
        {"a bettor beyond a float", "1e99,7,2,5\r\n", 6, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(BetsPath, c.bytes);
        BetsFileReader reader(BetsPath, OpenContext);
        BetRecord record;
        bool checked = false;
        // This overload of next calls the given step once the first item is read and before the
        // rest are read.
        const int error = test::errorOf([&] { reader.next(record, [&] { checked = true; }); });
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(record.bettor, c.kept.bettor);
        EXPECT_EQ(record.post, c.kept.post);
        EXPECT_EQ(record.kind, c.kept.kind);
        EXPECT_EQ(record.amount, c.kept.amount);
    }
}

TEST_F(BetsFileReaderTest, ACheckAfterTheFirstItemStopsTheRecordThere)
{
    writeFile(BetsPath, "4,7,2,\"ten\"\r\n");
    BetsFileReader reader(BetsPath, OpenContext);
    BetRecord record;
    // The step throws after the bettor is read, so the bad text amount later in the line is never
    // reached: the error is the step's, and post keeps its zero.
    const int error = test::errorOf([&] { reader.next(record, [] { throw RuntimeError(err::SubscriptOutOfRange); }); });
    EXPECT_EQ(error, err::SubscriptOutOfRange);
    EXPECT_EQ(record.bettor, 4.0f);
    EXPECT_EQ(record.post, 0.0f);
}

TEST_F(BetsFileReaderTest, ItemsAsWrittenKeepTexts)
{
    writeFile(BetsPath, "\"x\",2,,5\r\n");
    BetsFileReader reader(BetsPath, OpenContext);
    // nextItems converts nothing: a quoted item stays text, an item with nothing between the
    // commas stays empty, and the rest are numbers.
    const std::array<FieldValue, 4> items = reader.nextItems();
    EXPECT_TRUE(items[0].isText());
    EXPECT_EQ(items[0].toText(), QStringLiteral("x"));
    EXPECT_TRUE(items[1].isNumber());
    EXPECT_TRUE(items[2].isEmpty());
    EXPECT_EQ(items[3].toNumber(), 5.0);
    EXPECT_TRUE(reader.atEnd());
}

TEST_F(BetsFileReaderTest, ATakenFileOutlivesTheReader)
{
    writeFile(BetsPath, "1,2,1,5\r\n");
    std::optional<platform::InputFile> kept;
    {
        BetsFileReader reader(BetsPath, OpenContext);
        reader.next();
        // takeFile moves the open InputFile out of the reader, positioned after the record already
        // read, so destroying the reader leaves it open; resetting the optional is what closes it.
        kept = reader.takeFile();
    }
    EXPECT_TRUE(Files::isOpen(BetsPath));
    EXPECT_TRUE(kept->atEnd()) << "where the read stopped";
    kept.reset();
    EXPECT_TRUE(Files::openFiles().isEmpty());
}

}  // namespace
}  // namespace qv
