/*
 * Tests reading and writing a race's horse file, in which each post has a record of four items,
 * stored in the state's HorseTable. It also tests the pool-colour lookup and the empty-slot name
 * check. Each fixture test writes bytes at race4's path on the fixture's drive and then calls
 * ReadHorsesFile or WriteHorsesFile. It then checks the table rows, the per-post callbacks and
 * that Files::openFiles() is empty afterwards. Reads start from a table of stale "old" rows, so
 * any row the reader never reached stays visible.
 */
#include "common/horses_file.h"

#include <gtest/gtest.h>

#include "support/values.h"

#include <optional>
#include <vector>

#include "common/file_names.h"
#include "common/pool_colours.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

using platform::Files;
using test::errorOf;

// These helpers build number-kind and text-kind values, so each expected row also states the kind
// that the reader should give each item.
FieldValue num(double d) { return FieldValue::number(d); }
FieldValue txt(const QString& t) { return FieldValue::text(t); }


// n records "k","0","Nk","Horse k", one per line.
QByteArray fieldLines(int n)
{
    QByteArray bytes;
    for (int k = 1; k <= n; ++k)
        bytes += QStringLiteral("\"%1\",\"0\",\"N%1\",\"Horse %1\"\r\n").arg(k).toLatin1();
    return bytes;
}

class HorsesFileTest : public test::DriveFixture {
protected:
    // ReadHorsesFile is later given race number 4 and finds this file. So this path is the one the
    // reader uses for race 4.
    const QString race4 = QStringLiteral("C:\\Quintavel\\Horses Race4");

    // HorseTable as a stale earlier read left it.
    void fillTableWithStaleRows()
    {
        // All four columns of every post from 1 to PostCount get the text "old". Any row the
        // reader does not reach still reads "old" afterwards.
        for (int post = 1; post <= PostCount; ++post)
            for (int col = 1; col <= 4; ++col) state().HorseTable(post, col) = txt(QStringLiteral("old"));
    }
};

TEST_F(HorsesFileTest, ReadsTwentyOneRecordsKeepingEachItemsKind)
{
    // The kinds every writer leaves: screen texts, the clear's bare post,
    // the race card's bare pool and its empty post.
    QByteArray bytes = "\"1\",\"0\",\"5 \",\"ALPHA\"\r\n"
                       "2,\"0\",\"\",\"\"\r\n"
                       "\"3\",1,\"1A\",\"SMITH, JOHN\"\r\n"
                       "\"\",0,\"\",\"zzz\"\r\n";
    // This appends records 5 to 21. It takes a 21-record block and drops a prefix the length of
    // the first four records, which are the same bytes in both blocks.
    bytes += fieldLines(21).mid(fieldLines(4).size());
    // A 22nd record follows post 21. The reader stops after 21 records, so this name lands in no
    // row and the callback count stays at 21.
    bytes += "\"extra\",\"0\",\"\",\"never read\"\r\n";
    writeFile(race4, bytes);
    fillTableWithStaleRows();

    std::vector<int> posts;
    // The callback runs once per post and receives the record just read. The race number 4 selects
    // the race4 file.
    const LoadStatus read = ReadHorsesFile(state(), state(), 4, [&](int post, const HorseRecord& r) {
        posts.push_back(post);
        // The row is stored before the caller sees the record.
        EXPECT_TRUE(test::sameValue(state().HorseTable(post, 4), r.name));
    });
    EXPECT_TRUE(read.isComplete());

    // For selected posts, each row gives all four expected items together with their kinds. For
    // example, the bare 2 of record 2 comes back as number 2, and the quoted "1" of record 1 comes
    // back as text.
    struct Row { int post; FieldValue c1, c2, c3, c4; };
    const std::vector<Row> rows = {
        {1, txt("1"), txt("0"), txt("5 "), txt("ALPHA")},
        {2, num(2), txt("0"), txt(""), txt("")},
        {3, txt("3"), num(1), txt("1A"), txt("SMITH, JOHN")},
        {4, txt(""), num(0), txt(""), txt("zzz")},
        {21, txt("21"), txt("0"), txt("N21"), txt("Horse 21")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.post);
        EXPECT_TRUE(test::sameValue(state().HorseTable(r.post, 1), r.c1));
        EXPECT_TRUE(test::sameValue(state().HorseTable(r.post, 2), r.c2));
        EXPECT_TRUE(test::sameValue(state().HorseTable(r.post, 3), r.c3));
        EXPECT_TRUE(test::sameValue(state().HorseTable(r.post, 4), r.c4));
    }
    // There are exactly 21 callbacks, running from post 1 to post 21. The extra record does not
    // add a 22nd.
    ASSERT_EQ(posts.size(), 21u);
    EXPECT_EQ(posts.front(), 1);
    EXPECT_EQ(posts.back(), 21);
    EXPECT_TRUE(Files::openFiles().isEmpty());
}

TEST_F(HorsesFileTest, MissingOrShortFileFailsKeepingTheRowsReadBefore)
{
    // Each case gives the file bytes, or no file at all. It also gives the error the read must
    // report and how many records reach the table and the callback first. In the overflow case,
    // post 5's pool is the bare 1e999, so the read fails at post 5 with posts 1 to 4 already
    // stored.
    struct Case {
        const char* name;
        std::optional<QByteArray> bytes;  // none: no file
        int expectedError;
        int rowsRead;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, err::FileNotFound, 0},
        {"empty", QByteArray(), err::InputPastEndOfFile, 0},
        {"20 records", fieldLines(20), err::InputPastEndOfFile, 20},
        {"record 21 cut after two items", fieldLines(20) + "\"21\",\"0\"\r\n", err::InputPastEndOfFile, 20},
        {"name of post 21 cut off", fieldLines(20) + "\"21\",\"0\",\"N21\",\"Hor", err::InputPastEndOfFile, 20},
        {"pool too large to hold", fieldLines(4) + "\"5\",1e999,\"N5\",\"Horse 5\"\r\n" + fieldLines(21).mid(fieldLines(5).size()),
         err::Overflow, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This removes the host file left by the previous case, so the "missing" case really finds
        // no file.
        QFile::remove(hostPath(race4));
        if (c.bytes) writeFile(race4, *c.bytes);
        fillTableWithStaleRows();
        int calls = 0;

        // The status starts as complete, so a call that never assigned it would fail the isFailed
        // check below.
        LoadStatus read = LoadStatus::complete();
        // A result of 0 from errorOf means nothing was raised. A failed read reports its error
        // through the returned LoadStatus, not by throwing.
        EXPECT_EQ(
            errorOf([&] { read = ReadHorsesFile(state(), state(), 4, [&](int, const HorseRecord&) { ++calls; }); }), 0);
        EXPECT_TRUE(read.isFailed());
        EXPECT_EQ(read.error(), c.expectedError);

        EXPECT_EQ(calls, c.rowsRead);
        for (int post = 1; post <= PostCount; ++post) {
            SCOPED_TRACE(post);
            // Posts up to rowsRead hold the name that fieldLines gave them. Later posts keep
            // "old", because a failed read does not clear rows it never reached.
            const FieldValue expected = post <= c.rowsRead ? txt(QStringLiteral("Horse %1").arg(post)) : txt("old");
            EXPECT_TRUE(test::sameValue(state().HorseTable(post, 4), expected));
        }
        // Closed, so the caller can rewrite the file.
        EXPECT_TRUE(Files::openFiles().isEmpty());
    }
}

TEST_F(HorsesFileTest, WritesEachWritersItemKinds)
{
    // The record has a numeric first item and text items after it. This lets each writer show
    // whether it writes the first two items bare or quoted.
    const HorseRecord record{num(7), txt("2"), txt("7A"), txt("SEVEN")};
    struct Case { const char* name; HorseWriter writer; QByteArray line; };
    // Screen quotes both items, and ScreenClear writes the post bare. Setup writes both bare, and
    // CardImport writes only the pool bare. All four writers quote the last two items.
    const std::vector<Case> cases = {
        {"screen", HorseWriter::Screen, "\"7\",\"2\",\"7A\",\"SEVEN\"\r\n"},
        {"screen clear", HorseWriter::ScreenClear, "7,\"2\",\"7A\",\"SEVEN\"\r\n"},
        {"setup", HorseWriter::Setup, "7,2,\"7A\",\"SEVEN\"\r\n"},
        {"race card", HorseWriter::CardImport, "\"7\",2,\"7A\",\"SEVEN\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HorseRecords records;
        // fill copies the same record into every post. So the expected file is one line repeated
        // PostCount times.
        records.fill(record);
        std::vector<int> after;
        // The callback receives each post number. Because it reads the file inside, every call
        // must already see the complete contents.
        WriteHorsesFile(race4, records, c.writer, [&](int post) {
            after.push_back(post);
            EXPECT_EQ(readFile(race4), c.line.repeated(PostCount)) << "runs once the file is in place";
        });
        EXPECT_EQ(readFile(race4), c.line.repeated(PostCount));
        EXPECT_EQ(after.size(), 21u);
        EXPECT_TRUE(Files::openFiles().isEmpty());
    }
}

TEST_F(HorsesFileTest, FailedWriteLeavesNoFileOpen)
{
    HorseRecords records;
    // The content of the records does not matter here. The write fails because the directory does
    // not exist.
    records.fill(emptyHorseRecord(1));
    // A failed write is raised as an error, unlike a failed read. errorOf catches it and returns
    // its number.
    EXPECT_EQ(errorOf([&] {
                  WriteHorsesFile(QStringLiteral("C:\\Nowhere\\Horses Race1"), records, HorseWriter::Screen);
              }),
              err::PathNotFound);
    EXPECT_TRUE(Files::openFiles().isEmpty());
}

TEST_F(HorsesFileTest, PoolColourOfEachKindOfPoolItem)
{
    // FillPoolColours must load the colours into the state before poolColour can look any up.
    FillPoolColours(state());
    struct Case { const char* name; FieldValue pool; std::optional<std::uint32_t> colour; };
    // Pools 0 to 4 each have a colour in both number and text form, and 9 gets 4's Red. An empty
    // item gets 0's Cyan. Two digits, negatives, letters, empty text and blank text get no colour.
    const std::vector<Case> cases = {
        {"number 0", num(0), colours::Cyan},
        {"text 1", txt("1"), colours::Green},
        {"number 2", num(2), colours::Yellow},
        {"text 3", txt("3"), colours::Magenta},
        {"number 4", num(4), colours::Red},
        {"text 9", txt("9"), colours::Red},
        {"empty item", FieldValue::empty(), colours::Cyan},
        {"two-digit coupled entry", num(12), std::nullopt},
        {"text 10", txt("10"), std::nullopt},
        {"negative", num(-1), std::nullopt},
        {"not a number", txt("A"), std::nullopt},
        {"empty text", txt(""), std::nullopt},
        {"blank", txt(" "), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(poolColour(state(), c.pool), c.colour);
    }
}

TEST(HorsesFile, OnlyTheImportsMarkerIsAnEmptySlotName)
{
    // Only the exact lowercase "zzz" counts. Uppercase, a trailing blank, empty text, an empty
    // item and a number are all rejected.
    EXPECT_TRUE(isEmptySlotName(txt("zzz")));
    for (const FieldValue& v : {txt("ZZZ"), txt("zzz "), txt(""), txt(" "), FieldValue::empty(), num(0)}) {
        SCOPED_TRACE(v.toText().toStdString());
        EXPECT_FALSE(isEmptySlotName(v));
    }
}

}  // namespace
}  // namespace qv
