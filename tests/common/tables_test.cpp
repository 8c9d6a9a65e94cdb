#include "common/tables.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "platform/errors.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

using test::errorOf;

// Rows worth looking at in a table of `rows` rows: the ends, and both sides
// of every multiple of 1000 and of 1024 inside it.
std::vector<int> probeRows(int rows)
{
    std::vector<int> probes;
    for (int r : {1, 2, rows - 1, rows}) {
        if (r >= 1 && r <= rows) probes.push_back(r);
    }
    for (int step : {1000, 1024}) {
        for (int m = step; m <= rows; m += step) {
            for (int r : {m - 1, m, m + 1}) {
                if (r >= 1 && r <= rows) probes.push_back(r);
            }
        }
    }
    return probes;
}

// Whatever was or was not written before, every cell of a table reads what
// the last sizing (empty) or fill left, unless written since; a row written
// far down leaves every row above it as it was.
TEST(Table2Test, UnwrittenCellsReadTheLastSizingOrFill)
{
    for (int rows : {0, 1, 5, 1023, 1024, 1025, 3000, 20000}) {
        SCOPED_TRACE(rows);
        Table2<float> t(rows, 4);
        const Table2<float>& view = t;
        EXPECT_EQ(t.rows(), rows);
        EXPECT_EQ(t.cols(), 4);
        for (int r : probeRows(rows)) {
            for (int c = 1; c <= 4; ++c) EXPECT_EQ(view(r, c), 0.0f);
        }
        if (rows == 0) continue;

        // Written through a cell and through a whole row, last row first.
        t(rows, 2) = 7;
        t.row(1)[3] = 9;
        for (int r : probeRows(rows)) {
            SCOPED_TRACE(r);
            for (int c = 1; c <= 4; ++c) {
                const float expected = (r == rows && c == 2) ? 7.0f : (r == 1 && c == 4) ? 9.0f : 0.0f;
                EXPECT_EQ(view(r, c), expected);
                EXPECT_EQ(t(r, c), expected);
            }
        }

        t.fill(-1);
        t((rows + 1) / 2, 3) = 5;
        for (int r : probeRows(rows)) {
            for (int c = 1; c <= 4; ++c) EXPECT_EQ(view(r, c), (r == (rows + 1) / 2 && c == 3) ? 5.0f : -1.0f);
        }

        // Sizing again empties every cell, also those filled.
        t.resize(rows, 4);
        for (int r : probeRows(rows)) {
            for (int c = 1; c <= 4; ++c) EXPECT_EQ(view(r, c), 0.0f);
        }
    }
}

TEST(Table2Test, TextCellsKeepTheirValues)
{
    Table2<QString> t(5000, 2);
    t.fill(QStringLiteral("-"));
    t(4999, 2) = QStringLiteral("LAST");
    t(1, 1) = QStringLiteral("FIRST");
    EXPECT_EQ(t(1, 1), QStringLiteral("FIRST"));
    EXPECT_EQ(t(1, 2), QStringLiteral("-"));
    EXPECT_EQ(t(2500, 1), QStringLiteral("-"));
    EXPECT_EQ(t(4999, 2), QStringLiteral("LAST"));
    EXPECT_EQ(t(5000, 2), QStringLiteral("-"));

    // A copy is a table of its own.
    Table2<QString> copy = t;
    copy(1, 1) = QStringLiteral("OTHER");
    EXPECT_EQ(t(1, 1), QStringLiteral("FIRST"));
    EXPECT_EQ(copy(4999, 2), QStringLiteral("LAST"));
}

// A cell reached once stays where it is while other rows are written, far
// down included, as the program's code relies on when it keeps one cell
// while it writes another.
TEST(Table2Test, ACellStaysPutWhileOtherRowsAreWritten)
{
    Table2<float> t(100000, 4);
    float& first = t(1, 1);
    float* row = t.row(2);
    for (int r = 3; r <= 100000; r += 97) t(r, 4) = static_cast<float>(r);
    t(100000, 1) = 1;
    first = 11;
    row[1] = 22;
    EXPECT_EQ(t(1, 1), 11.0f);
    EXPECT_EQ(t(2, 2), 22.0f);
    EXPECT_EQ(t(3, 4), 3.0f);
}

TEST(Table2Test, IndexesOutsideTheTableAndSizesRefused)
{
    Table2<float> t(3000, 4);
    const Table2<float>& view = t;
    struct Case {
        int row;
        int col;
    };
    for (const Case& c : std::vector<Case>{{0, 1}, {3001, 1}, {1, 0}, {1, 5}, {-1, 1}, {1, -1}}) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        EXPECT_EQ(errorOf([&] { t(c.row, c.col) = 1; }), err::SubscriptOutOfRange);
        EXPECT_EQ(errorOf([&] { (void)view(c.row, c.col); }), err::SubscriptOutOfRange);
    }
    for (int r : {0, 3001, -5}) EXPECT_EQ(errorOf([&] { t.row(r); }), err::SubscriptOutOfRange);

    EXPECT_EQ(errorOf([&] { t.resize(-1, 4); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { t.resize(4, -1); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { t.resize(static_cast<int>(MaxTableCells / 4) + 1, 4); }), err::OutOfMemory);
    // A refused sizing leaves the table as it was.
    EXPECT_EQ(t.rows(), 3000);
    EXPECT_EQ(t.cols(), 4);
}

// A row value for every row, and rows emptied after a sort, as the roster's
// read and the name sort use them: the same cells as writing each row.
TEST(Table2Test, WholeRowsFilledAndEmptied)
{
    for (int rows : {3, 1024, 3000}) {
        SCOPED_TRACE(rows);
        Table2<QString> t(rows, 2);
        const Table2<QString>& view = t;
        t(2, 2) = QStringLiteral("KEPT");
        t.fillRows({QStringLiteral("A"), QStringLiteral("B")});
        for (int r : probeRows(rows)) {
            EXPECT_EQ(view(r, 1), QStringLiteral("A"));
            EXPECT_EQ(view(r, 2), QStringLiteral("B"));
        }
        t(1, 1) = QStringLiteral("X");
        t(rows, 2) = QStringLiteral("Y");
        t.emptyRows(2, rows);
        EXPECT_EQ(view(1, 1), QStringLiteral("X"));
        EXPECT_EQ(view(1, 2), QStringLiteral("B"));
        for (int r : probeRows(rows)) {
            if (r == 1) continue;
            EXPECT_TRUE(view(r, 1).isNull());
            EXPECT_TRUE(view(r, 2).isNull());
        }

        // After a sizing, emptied rows read empty, written or not.
        t.resize(rows, 2);
        t(rows, 1) = QStringLiteral("Z");
        t(1, 2) = QStringLiteral("W");
        t.emptyRows(1, rows);
        for (int r : probeRows(rows)) EXPECT_TRUE(view(r, 1).isNull() && view(r, 2).isNull());

        t.emptyRows(rows + 1, rows);  // no rows
        EXPECT_EQ(errorOf([&] { t.emptyRows(0, 1); }), err::SubscriptOutOfRange);
        EXPECT_EQ(errorOf([&] { t.emptyRows(1, rows + 1); }), err::SubscriptOutOfRange);
        EXPECT_EQ(errorOf([&] { t.fillRows({QStringLiteral("A")}); }), err::SubscriptOutOfRange);
    }
}

TEST(Table1Test, CellsFromTheLowerBound)
{
    for (int lower : {0, 1}) {
        SCOPED_TRACE(lower);
        Table1<QString> t(lower, 3000);
        const Table1<QString>& view = t;
        EXPECT_EQ(t.lower(), lower);
        EXPECT_EQ(t.upper(), 3000);
        EXPECT_EQ(t.size(), 3000 - lower + 1);
        EXPECT_TRUE(view(lower).isEmpty());
        EXPECT_TRUE(view(3000).isEmpty());
        t(2999) = QStringLiteral("W");
        EXPECT_EQ(view(2999), QStringLiteral("W"));
        EXPECT_TRUE(view(1500).isEmpty());
        t.fill(QStringLiteral("F"));
        EXPECT_EQ(view(lower), QStringLiteral("F"));
        EXPECT_EQ(view(2999), QStringLiteral("F"));
        EXPECT_EQ(errorOf([&] { (void)view(lower - 1); }), err::SubscriptOutOfRange);
        EXPECT_EQ(errorOf([&] { t(3001) = QString(); }), err::SubscriptOutOfRange);
        t.resize(10);
        EXPECT_EQ(t.size(), 10 - lower + 1);
        EXPECT_TRUE(view(10).isEmpty());
        EXPECT_EQ(errorOf([&] { (void)view(11); }), err::SubscriptOutOfRange);
        EXPECT_EQ(errorOf([&] { t.resize(lower - 2); }), err::SubscriptOutOfRange);
        t.resize(lower - 1);
        EXPECT_EQ(t.size(), 0);
        EXPECT_EQ(errorOf([&] { (void)view(lower); }), err::SubscriptOutOfRange);
    }
}

}  // namespace
}  // namespace qv
