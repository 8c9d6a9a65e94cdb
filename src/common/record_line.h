#pragma once
// The line format of every data file and of the settings file: one record
// per line ending in CR LF, items separated by commas, text items between
// double quotes with no escape, numbers bare with "." as decimal point, an
// empty item written as nothing. Files are single-byte Latin-1.
//
// Readers take items one at a time across line ends; an item past the end
// of the file, or a quoted item that the end of the file cuts off before its
// closing quote, is error 62. A number too large to hold ("1e999") is
// error 6.
#include <QByteArray>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

#include "common/field_value.h"
#include "common/numbers.h"
#include "platform/files.h"

namespace qv {

// One item to be written; the writer fixes each item's kind.
struct RecordItem {
    enum class Kind { Empty, Text, Number };
    Kind kind = Kind::Empty;
    QString text;
    double number = 0;
    Precision precision = Precision::Double;

    static RecordItem empty() { return RecordItem(); }
    static RecordItem textItem(const QString& t) { RecordItem i; i.kind = Kind::Text; i.text = t; return i; }
    // A single-precision value: written with at most 7 significant digits.
    static RecordItem single(float f) { RecordItem i; i.kind = Kind::Number; i.number = f; i.precision = Precision::Single; return i; }
    static RecordItem numberItem(double d, Precision p = Precision::Double)
    {
        RecordItem i; i.kind = Kind::Number; i.number = d; i.precision = p; return i;
    }
    // A value written with its own kind (empty, number or text).
    static RecordItem value(const FieldValue& v, Precision p = Precision::Double);
};

// The bytes of one record line, CR LF included. A text that still holds a
// double quote or a line break is mended here (quote to apostrophe, line
// break to blank) so that no text can break a record.
QByteArray formatRecordLine(const std::vector<RecordItem>& items);
// Appends the line formatRecordLine gives for `items` to `out`; on a
// failure (error 6 for a value too large to write) `out` keeps only what it
// held.
void appendRecordLine(QByteArray& out, std::initializer_list<RecordItem> items);
// Writes one record line to the end of a file open for appending.
void writeRecord(platform::AppendFile& file, const std::vector<RecordItem>& items);

// Reads the next item of a file open for input: quoted text as text, an
// unquoted numeric item as a number, an unquoted other item as text (blanks
// around it dropped), nothing as the empty value. Error 62 past the end or
// for a quote left open at the end; error 6 for a number too large to hold.
FieldValue readItem(platform::InputFile& file);
// Reads the next item and converts it to a number (error 13 for a text that
// is not a number, "" included; the empty item is 0; error 6 for a number
// too large to hold).
double readNumberItem(platform::InputFile& file);
// Reads the items of one file open for input (the file must stay open
// while the reader is used).
namespace detail {

// A plain decimal at `b`: an optional "-", then digits with at most one
// ".", read up to the first other character (*stop). False when it holds no
// digit or more than 15. Its digits form an exact whole number and dividing
// that by an exact power of ten rounds correctly, so the value is the
// general parser's, found in one pass.
// The usual short whole number (1 to 7 digits followed by anything but
// "." among 8 bytes that can be read) is read without a loop, eight bytes
// at once, so that its length costs no mispredicted branch.
[[gnu::always_inline]] inline bool plainDecimal(const char* b, const char* e, const char** stop, double* out)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* q = b;
    const bool negative = q < e && *q == '-';
    if (negative) ++q;
    if constexpr (std::endian::native == std::endian::little) {
        if (e - q >= 8) {
            std::uint64_t word;
            std::memcpy(&word, q, 8);
            // Each byte's high bit set when the byte is an ASCII digit: its
            // high half is 3 and its low half below 10 (no carry crosses a
            // byte in either test).
            constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
            const std::uint64_t highThree = (word & 0xF0F0F0F0F0F0F0F0ULL) ^ 0x3030303030303030ULL;
            const std::uint64_t highIsThree = ~(((highThree & low7) + low7) | highThree | low7);
            const std::uint64_t lowAbove9 = (((word & 0x0F0F0F0F0F0F0F0FULL) + 0x0606060606060606ULL) & 0x1010101010101010ULL) << 3;
            const std::uint64_t notDigit = ~(highIsThree & ~lowAbove9) & 0x8080808080808080ULL;
            const int digits = notDigit ? std::countr_zero(notDigit) >> 3 : 8;
            if (digits > 0 && digits < 8 && q[digits] != '.') {
                // The digits moved to the top bytes (zero bytes before them
                // read as leading zeros) and combined pairwise.
                std::uint64_t v = word << (8 * (8 - digits));
                v = ((v & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
                v = ((v & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
                v = ((v & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
                const double value = static_cast<double>(static_cast<long long>(v));
                *stop = q + digits;
                *out = negative ? -value : value;
                return true;
            }
        }
    }
    // The digits before the point and those after it, each run read in one
    // tight loop; a run too long for the mantissa is refused below, so its
    // wrap-around (of an unsigned number) never reaches the value.
    unsigned long long mantissa = 0;
    const char* const first = q;
    for (unsigned digit; q < e && (digit = static_cast<unsigned char>(*q) - static_cast<unsigned>('0')) < 10; ++q)
        mantissa = mantissa * 10 + digit;
    std::ptrdiff_t digits = q - first;
    std::ptrdiff_t decimals = 0;
    if (q < e && *q == '.') {
        const char* const point = ++q;
        for (unsigned digit; q < e && (digit = static_cast<unsigned char>(*q) - static_cast<unsigned>('0')) < 10; ++q)
            mantissa = mantissa * 10 + digit;
        decimals = q - point;
        digits += decimals;
    }
    *stop = q;
    if (digits == 0 || digits > 15) return false;
    // At most 15 digits: exact in a double, and in a signed whole number.
    double value = static_cast<double>(static_cast<long long>(mantissa));
    if (decimals > 0) value /= powers[decimals];
    *out = negative ? -value : value;
    return true;
}

}  // namespace detail

class ItemReader {
public:
    explicit ItemReader(platform::InputFile& file) : in_(&file.cursor()) {}
    // Over bytes held in a cursor of the caller's, which must outlive it.
    explicit ItemReader(platform::InputCursor& cursor) : in_(&cursor) {}
    FieldValue item();
    // The next item, as item() reads it, put into `cell`; a text equal to
    // the one the cell holds is kept as it is, without a new copy. On a
    // failure the cell is as it was.
    void itemInto(FieldValue& cell);
    // Inline for the loads, which read every item of their files through it.
    [[gnu::always_inline]] inline double number();
    // The number numberIn(item()) finds in the next item, with item()'s
    // failures, but without building the value: for a reader that wants one
    // item of each record and passes over the others with skip().
    std::optional<double> numberOrNone();
    // Passes over the next item with the failures item() would give.
    void skip();
    inline bool atEnd();

private:
    // The usual item, a plain decimal right at the cursor and ended by its
    // separator, consumed with its separator; false (the cursor left as it
    // was) for any other item. The first item of a file goes the general
    // way, past any blank lines before it.
    [[gnu::always_inline]] inline bool plainDecimalAtCursor(double* out);
    // number() for every item the plain decimal does not take.
    double numberInGeneral();
    // Consumes the line end (and the blank lines after it) that ends the
    // item just read, which ends at `pos`.
    void skipLineEnd(qsizetype pos);
    // atEnd() at the start of the file, past any blank lines there.
    bool atEndFromStart();

    platform::InputCursor* in_;
};

inline bool ItemReader::plainDecimalAtCursor(double* out)
{
    platform::InputCursor& in = *in_;
    const qsizetype pos = in.pos;
    if (pos <= 0) return false;
    const char* const d = in.data.constData();
    const char* const e = d + in.data.size();
    const char* q = nullptr;
    if (!detail::plainDecimal(d + pos, e, &q, out)) return false;
    if (q < e && *q == ',') {
        in.pos = q - d + 1;
        return true;
    }
    if (q == e) {
        in.pos = e - d;
        return true;
    }
    if (*q != '\r' && *q != '\n') return false;
    // The usual line end, CR LF or LF alone, followed by the next item or
    // by the end of the file: nothing for skipLineEnd to pass over (blanks,
    // line ends and the end-of-file mark all lie at or below ' ').
    const char* next = q + (*q == '\r');
    if (next < e && *next == '\n' && (++next == e || static_cast<unsigned char>(*next) > ' ')) {
        in.pos = next - d;
        return true;
    }
    skipLineEnd(q - d);
    return true;
}

inline bool ItemReader::atEnd()
{
    // Blank lines are passed over only at the start of the file; after an
    // item its separator has taken those after it.
    if (in_->pos != 0) return in_->atEnd();
    return atEndFromStart();
}

inline double ItemReader::number()
{
    double value = 0;
    if (plainDecimalAtCursor(&value)) return value;
    return numberInGeneral();
}

// End-of-file test, made before each record by readers of files with a
// variable number of records.
bool endOfFile(platform::InputFile& file);

// Whether a file holds anything but blank lines, read whole once (and
// closed again); a missing file holds nothing. Other failures pass to the
// caller.
bool fileHoldsRecords(const QString& drivePath);

// The shared check of every box whose text reaches a data or settings file:
// the message to show when the text holds a double quote or a line break,
// nothing when it can be stored.
std::optional<QString> recordTextProblem(const QString& text);
QString recordTextProblemMessage();

// The first character of a text that the single-byte (Latin-1) files cannot
// hold, shown whole (both halves of a character outside the Basic
// Multilingual Plane); nothing when every character can be stored. The
// record writer would store such a character as "?".
std::optional<QString> unstorableCharacter(const QString& text);

// The check of a text bound for a data file, named for the message:
// recordTextProblem, then a character the file cannot hold ("The character
// Ł cannot be stored in the Horses file - please remove it").
std::optional<QString> storableTextProblem(const QString& text, const QString& fileName);

}  // namespace qv
