// A table sized afresh, or filled with the empty value, holds nothing of what
// was written into it before, however it was written (a cell, a whole row,
// a fill) and whatever the new shape; a fill with any other value reaches
// every cell.
#include <gtest/gtest.h>

#include <QString>
#include <cstring>
#include <functional>

#include "common/tables.h"

namespace qv {
namespace {

// Compares the raw bytes, so 0.0f and -0.0f count as different although they compare equal with
// ==; a fill with minus zero must therefore really be undone.
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every cell of the table holds exactly `value` (bit for bit).
::testing::AssertionResult everyCellIs(Table2<float>& t, float value)
{
    // Rows and columns are counted from 1 up to rows() and cols() inclusive; the first cell that
    // differs ends the check and names itself in the failure.
    for (int r = 1; r <= t.rows(); ++r)
        for (int c = 1; c <= t.cols(); ++c)
            if (!sameBits(t(r, c), value))
                return ::testing::AssertionFailure() << "cell " << r << "," << c << " holds " << t(r, c);
    return ::testing::AssertionSuccess();
}

TEST(TablesTest, NumberTableIsEmptiedWhateverWroteIntoIt)
{
    using Write = std::function<void(Table2<float>&)>;
    using Empty = std::function<void(Table2<float>&)>;
    // Each of the 7 writes is tried against each of the 5 ways of emptying, 35 combinations in
    // all.
    const struct {
        const char* name;
        Write write;
    } writes[] = {
        {"last cell", [](Table2<float>& t) { t(t.rows(), t.cols()) = 7; }},
        {"first cell", [](Table2<float>& t) { t(1, 1) = 7; }},
        {"a row in the middle", [](Table2<float>& t) {
             // row() takes a 1-based row number but its pointer is indexed from 0; with 1000 rows
             // this writes row 500, where pointer indexes 0 to 3 are cells 1 to 4.
             float* row = t.row(t.rows() / 2);
             for (int c = 0; c < t.cols(); ++c) row[c] = -1.5f;
         }},
        {"the last row", [](Table2<float>& t) { t.row(t.rows())[t.cols() - 1] = 3; }},
        {"a fill", [](Table2<float>& t) { t.fill(2.5f); }},
        {"a fill with minus zero", [](Table2<float>& t) { t.fill(-0.0f); }},
        {"cells spread out", [](Table2<float>& t) {
             // In a 1000-row table this writes rows 1, 98, 195, and so on up to 971; in a table
             // already sized down to 10 rows, only row 1.
             for (int r = 1; r <= t.rows(); r += 97) t(r, 2) = float(r);
         }},
    };
    const struct {
        const char* name;
        Empty empty;
        int rows;
        int cols;
    } empties[] = {
        {"sized afresh alike", [](Table2<float>& t) { t.resize(1000, 4); }, 1000, 4},
        {"sized afresh larger", [](Table2<float>& t) { t.resize(1500, 4); }, 1500, 4},
        {"sized afresh smaller", [](Table2<float>& t) { t.resize(10, 4); }, 10, 4},
        {"sized afresh with the cells reshaped", [](Table2<float>& t) { t.resize(800, 5); }, 800, 5},
        {"filled with zero", [](Table2<float>& t) { t.fill(0.0f); }, 1000, 4},
    };
    for (const auto& w : writes) {
        for (const auto& e : empties) {
            SCOPED_TRACE(std::string(w.name) + ", then " + e.name);
            Table2<float> t(1000, 4);
            w.write(t);
            e.empty(t);
            // A failed ASSERT returns from the whole test, so the combinations after it are not
            // tried.
            ASSERT_EQ(t.rows(), e.rows);
            ASSERT_EQ(t.cols(), e.cols);
            EXPECT_TRUE(everyCellIs(t, 0.0f));
            // Written and emptied again, by the same way.
            w.write(t);
            e.empty(t);
            EXPECT_TRUE(everyCellIs(t, 0.0f));
        }
    }
}

TEST(TablesTest, FillReachesEveryCellAfterTheTableWasEmptied)
{
    // -0.0f equals 0.0f under == but not bit for bit, so only a fill that writes every cell with
    // the given value passes.
    for (const float value : {1.0f, -0.0f, 0.0f}) {
        SCOPED_TRACE(value);
        Table2<float> t(500, 5);
        t(3, 3) = 9;
        // Sizing to the same shape empties the cell written at (3, 3) before the fill.
        t.resize(500, 5);
        t.fill(value);
        EXPECT_TRUE(everyCellIs(t, value));
        // After a fill with -0.0f, this fill must turn every cell's bits back to those of 0.0f.
        t.fill(0.0f);
        EXPECT_TRUE(everyCellIs(t, 0.0f));
    }
}

TEST(TablesTest, TextTableIsEmptiedWhateverWroteIntoIt)
{
    const struct {
        const char* name;
        std::function<void(Table1<QString>&)> write;
    } writes[] = {
        {"last cell", [](Table1<QString>& t) { t(t.upper()) = QStringLiteral("R"); }},
        {"first cell", [](Table1<QString>& t) { t(t.lower()) = QStringLiteral("D"); }},
        {"a fill", [](Table1<QString>& t) { t.fill(QStringLiteral("X")); }},
        {"a fill with the empty text", [](Table1<QString>& t) { t.fill(QString()); }},
    };
    for (const auto& w : writes) {
        // The same, a larger and a smaller upper bound; cells from 1 to the new bound must all be
        // unwritten.
        for (const int upper : {300, 600, 100}) {
            SCOPED_TRACE(std::string(w.name) + ", sized afresh to " + std::to_string(upper));
            Table1<QString> t(1, 300);
            w.write(t);
            t.resize(upper);
            ASSERT_EQ(t.upper(), upper);
            // isNull is true only for a default QString, not for "", so each cell must hold the
            // default value.
            for (int i = 1; i <= upper; ++i) ASSERT_TRUE(t(i).isNull()) << "cell " << i;
        }
    }
}

TEST(TablesTest, ACellOutsideIsStillErrorNine)
{
    Table2<float> t(10, 4);
    t(10, 4) = 1;
    t.resize(10, 4);
    // Row 11 is one past the last row of a 10-row table; row(0) is below the first.
    EXPECT_THROW(t(11, 1), RuntimeError);
    EXPECT_THROW(t.row(0), RuntimeError);
    Table1<QString> s(1, 5);
    s.resize(5);
    EXPECT_THROW(s(6), RuntimeError);
    // The lower bound is 1, so index 0 is outside, as is 6 above the upper bound 5.
    EXPECT_THROW(s(0), RuntimeError);
}

}  // namespace
}  // namespace qv
