#pragma once
// Tables of the program-wide state: indexes start at 1 (or at a given lower
// bound) and every access checks its bounds; an index outside the table is
// error 9, never undefined behaviour.
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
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

namespace tables {

// Whether a value is the empty cell bit for bit (a minus zero is not).
template <class T>
bool isEmptyCell(const T& value)
{
    if constexpr (std::is_trivially_copyable_v<T>) {
        const T empty{};
        return std::memcmp(&value, &empty, sizeof(T)) == 0;
    } else {
        return false;
    }
}

// Empties a table's cells. A table of the capacities is sized afresh on
// every visit of a screen and filled again on every load, while only its
// first rows were ever written: the cells past the last one handed out for
// writing are empty already, and only those before it are emptied again.
template <class T>
void emptyCells(std::vector<T>& cells, size_t& written, size_t n)
{
    if (cells.size() == n) {
        std::fill(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(written), T());
    } else {
        cells.assign(n, T());
    }
    written = 0;
}

template <class T>
void fillCells(std::vector<T>& cells, size_t& written, const T& value)
{
    if (isEmptyCell(value)) {
        std::fill(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(written), value);
        written = 0;
    } else {
        std::fill(cells.begin(), cells.end(), value);
        written = cells.size();
    }
}

}  // namespace tables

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
        tables::emptyCells(cells_, written_, static_cast<size_t>(n));
    }
    void fill(const T& value) { tables::fillCells(cells_, written_, value); }

    T& operator()(int i) { return cells_[handOut(offset(i), 1)]; }
    const T& operator()(int i) const { return cells_[offset(i)]; }

    int lower() const { return lower_; }
    int upper() const { return lower_ + static_cast<int>(cells_.size()) - 1; }
    int size() const { return static_cast<int>(cells_.size()); }

private:
    size_t offset(int i) const
    {
        const long long o = static_cast<long long>(i) - lower_;
        if (o < 0 || o >= static_cast<long long>(cells_.size())) throw RuntimeError(err::SubscriptOutOfRange);
        return static_cast<size_t>(o);
    }
    // A cell handed out for writing, and the `count` cells from it on.
    size_t handOut(size_t o, size_t count)
    {
        written_ = std::max(written_, o + count);
        return o;
    }
    int lower_;
    std::vector<T> cells_;
    // The cells before this one may have been written since the table was
    // last emptied; every one from it on is empty.
    size_t written_ = 0;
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
        tables::emptyCells(cells_, written_, static_cast<size_t>(n));
        rows_ = rows;
        cols_ = cols;
    }
    void fill(const T& value) { tables::fillCells(cells_, written_, value); }

    T& operator()(int r, int c) { return cells_[handOut(offset(r, c), 1)]; }
    const T& operator()(int r, int c) const { return cells_[offset(r, c)]; }

    // The cells of one row, columns 1..cols() at [0]..[cols()-1].
    T* row(int r)
    {
        if (r < 1 || r > rows_) throw RuntimeError(err::SubscriptOutOfRange);
        const size_t first = static_cast<size_t>(r - 1) * static_cast<size_t>(cols_);
        return cells_.data() + handOut(first, static_cast<size_t>(cols_));
    }

    int rows() const { return rows_; }
    int cols() const { return cols_; }

private:
    size_t offset(int r, int c) const
    {
        if (r < 1 || r > rows_ || c < 1 || c > cols_) throw RuntimeError(err::SubscriptOutOfRange);
        return static_cast<size_t>(r - 1) * static_cast<size_t>(cols_) + static_cast<size_t>(c - 1);
    }
    size_t handOut(size_t o, size_t count)
    {
        written_ = std::max(written_, o + count);
        return o;
    }
    int rows_ = 0;
    int cols_ = 0;
    std::vector<T> cells_;
    size_t written_ = 0;  // as in Table1
};

}  // namespace qv
