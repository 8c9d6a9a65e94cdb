#pragma once
// Tables of the program-wide state: indexes start at 1 (or at a given lower
// bound) and every access checks its bounds; an index outside the table is
// error 9, never undefined behaviour.
//
// A table is sized for its capacity (MaxBets rows, MaxBettors rows) but
// holds memory only for the rows written so far: rows are kept in blocks,
// made when a row of theirs is first reached through a changing access, and
// a row never reached reads as the value of the last fill (empty after a
// sizing). So what a table costs follows what the files put in it, while
// every index up to the capacity stays valid. Blocks never move: a reference
// to a cell stays valid while the table keeps its size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/errors.h"

namespace qv {

// The whole-number index of a stored number, as a table index or a loop
// bound: rounded to the nearest whole number, halves to the even one; a
// value beyond the range of a whole number is error 6.
inline int toIndex(double value)
{
    if (!std::isfinite(value)) throw RuntimeError(err::Overflow);
    const double r = std::nearbyint(value);  // default rounding mode: halves to even
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) throw RuntimeError(err::Overflow);
    return static_cast<int>(r);
}

// Largest number of cells one table may have before sizing it is refused
// with error 7 (out of memory) instead of exhausting the machine.
constexpr long long MaxTableCells = 64LL * 1024 * 1024;

namespace detail {

// Rows 0..rows-1 of `cols` cells each, kept in blocks of BlockRows rows
// made on first reach; unreached rows read as `blank`.
template <class T>
class RowBlocks {
public:
    static constexpr int BlockShift = 10;
    static constexpr int BlockRows = 1 << BlockShift;

    void reset(long long rows, int cols)
    {
        blocks_.clear();
        blank_.assign(static_cast<size_t>(cols), T());
        blankIsEmpty_ = true;
        rows_ = rows;
        cols_ = cols;
    }
    void fill(const T& value)
    {
        std::fill(blank_.begin(), blank_.end(), value);
        blankIsEmpty_ = false;
        for (std::vector<T>& block : blocks_) std::fill(block.begin(), block.end(), value);
    }
    // Every row becomes `row` (cols values).
    void fillRows(const std::vector<T>& row)
    {
        blank_ = row;
        blankIsEmpty_ = false;
        for (std::vector<T>& block : blocks_) {
            for (size_t at = 0; at < block.size(); at += blank_.size())
                std::copy(blank_.begin(), blank_.end(), block.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    // Every row from `first` (0-based) on becomes `row`; the rows before it
    // stay as they are and must all be made.
    void fillRowsFrom(long long first, const std::vector<T>& row)
    {
        blank_ = row;
        blankIsEmpty_ = false;
        for (long long r = first; r < madeRows(); ++r) std::copy(blank_.begin(), blank_.end(), rowCells(r));
    }
    // Rows first..last (0-based) emptied; rows whose block was never made
    // already read empty when the blank row is.
    void emptyRows(long long first, long long last)
    {
        if (!blankIsEmpty_) {
            for (long long r = first; r <= last; ++r) std::fill_n(rowCells(r), cols_, T());
            return;
        }
        const long long made = madeRows();
        for (long long r = first; r <= last && r < made; ++r) std::fill_n(rowCells(r), cols_, T());
    }
    // Rows whose block has been made: every row from here on reads as blank.
    long long madeRows() const { return std::min<long long>(rows_, static_cast<long long>(blocks_.size()) << BlockShift); }

    const T& at(long long row, int col) const
    {
        const size_t b = static_cast<size_t>(row >> BlockShift);
        if (b >= blocks_.size()) return blank_[static_cast<size_t>(col)];
        return blocks_[b][static_cast<size_t>(row & (BlockRows - 1)) * static_cast<size_t>(cols_) + static_cast<size_t>(col)];
    }
    T& at(long long row, int col) { return rowCells(row)[col]; }
    T* rowCells(long long row)
    {
        const size_t b = static_cast<size_t>(row >> BlockShift);
        if (b >= blocks_.size()) make(b);
        return blocks_[b].data() + static_cast<size_t>(row & (BlockRows - 1)) * static_cast<size_t>(cols_);
    }

private:
    void make(size_t upTo)
    {
        blocks_.reserve(upTo + 1);
        while (blocks_.size() <= upTo) {
            const long long first = static_cast<long long>(blocks_.size()) << BlockShift;
            const long long rows = std::min<long long>(BlockRows, rows_ - first);
            std::vector<T> block;
            block.reserve(static_cast<size_t>(rows) * static_cast<size_t>(cols_));
            for (long long r = 0; r < rows; ++r) block.insert(block.end(), blank_.begin(), blank_.end());
            blocks_.push_back(std::move(block));
        }
    }

    std::vector<std::vector<T>> blocks_;
    std::vector<T> blank_;  // the row every unmade row reads as
    bool blankIsEmpty_ = true;
    long long rows_ = 0;
    int cols_ = 0;
};

}  // namespace detail

template <class T>
class Table1 {
public:
    explicit Table1(int lower = 1) : lower_(lower) {}
    Table1(int lower, int upper) : lower_(lower) { resize(upper); }

    // Sizes the table to lower..upper afresh, every cell empty. An upper
    // bound below lower - 1 is error 9.
    void resize(int upper)
    {
        const long long n = static_cast<long long>(upper) - lower_ + 1;
        if (n < 0) throw RuntimeError(err::SubscriptOutOfRange);
        if (n > MaxTableCells) throw RuntimeError(err::OutOfMemory);
        size_ = 0;
        cells_.reset(n, 1);
        size_ = static_cast<int>(n);
    }
    void fill(const T& value) { cells_.fill(value); }

    T& operator()(int i) { return cells_.at(offset(i), 0); }
    const T& operator()(int i) const { return cells_.at(offset(i), 0); }

    int lower() const { return lower_; }
    int upper() const { return lower_ + size_ - 1; }
    int size() const { return size_; }

private:
    long long offset(int i) const
    {
        const long long o = static_cast<long long>(i) - lower_;
        if (o < 0 || o >= size_) throw RuntimeError(err::SubscriptOutOfRange);
        return o;
    }
    int lower_;
    int size_ = 0;
    detail::RowBlocks<T> cells_;
};

// Rows and columns both start at 1; indexed (row, column).
template <class T>
class Table2 {
public:
    Table2() = default;
    Table2(int rows, int cols) { resize(rows, cols); }

    void resize(int rows, int cols)
    {
        if (rows < 0 || cols < 0) throw RuntimeError(err::SubscriptOutOfRange);
        const long long n = static_cast<long long>(rows) * cols;
        if (n > MaxTableCells) throw RuntimeError(err::OutOfMemory);
        rows_ = 0;
        cols_ = 0;
        cells_.reset(rows, cols);
        rows_ = rows;
        cols_ = cols;
    }
    void fill(const T& value) { cells_.fill(value); }
    // Every row becomes `row`, which holds one value for each column (error
    // 9 for another count).
    void fillRows(const std::vector<T>& row)
    {
        if (static_cast<int>(row.size()) != cols_) throw RuntimeError(err::SubscriptOutOfRange);
        cells_.fillRows(row);
    }
    // Every row from `first` on becomes `row` (error 9 for another count of
    // values, or for a row before `first` that was never written: rows
    // 1..first-1 keep what they hold).
    void fillRowsFrom(int first, const std::vector<T>& row)
    {
        if (static_cast<int>(row.size()) != cols_ || first < 1 || first - 1 > cells_.madeRows())
            throw RuntimeError(err::SubscriptOutOfRange);
        cells_.fillRowsFrom(first - 1, row);
    }
    // Every cell of rows first..last empty (nothing when last < first);
    // error 9, with nothing changed, for a row outside the table.
    void emptyRows(int first, int last)
    {
        if (last < first) return;
        if (first < 1 || last > rows_) throw RuntimeError(err::SubscriptOutOfRange);
        cells_.emptyRows(first - 1, last - 1);
    }

    T& operator()(int r, int c)
    {
        check(r, c);
        return cells_.at(r - 1, c - 1);
    }
    const T& operator()(int r, int c) const
    {
        check(r, c);
        return cells_.at(r - 1, c - 1);
    }

    // The cells of one row, columns 1..cols() at [0]..[cols()-1].
    T* row(int r)
    {
        if (r < 1 || r > rows_) throw RuntimeError(err::SubscriptOutOfRange);
        return cells_.rowCells(r - 1);
    }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // Rows 1..heldRows() may hold what was written; every row after them
    // holds the value of the last fill (the empty value after a sizing), so
    // a scan for written rows may stop there.
    int heldRows() const { return static_cast<int>(cells_.madeRows()); }

private:
    void check(int r, int c) const
    {
        if (r < 1 || r > rows_ || c < 1 || c > cols_) throw RuntimeError(err::SubscriptOutOfRange);
    }
    int rows_ = 0;
    int cols_ = 0;
    detail::RowBlocks<T> cells_;
};

}  // namespace qv
