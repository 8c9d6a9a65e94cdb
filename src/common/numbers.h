#pragma once
// Number texts and display pictures. Everything here is independent of the
// C and Qt locales: money is always shown in United States form, and typed
// numbers always use "." as the decimal point.
#include <QByteArray>
#include <QString>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace qv {

// How many significant digits a plain number text keeps: Single for values
// stored as float (7 digits), Double for values stored as double (15 digits).
enum class Precision { Single, Double };

// The program holds finite numbers only: a value beyond the range of a
// double (a text "1e999", a sum grown past it) is error 6 (Overflow), never
// infinity. Returns the value when it is finite.
double finiteNumber(double value);
// The value at single precision, as bet records and numeric table cells hold
// it: error 6 when it is not finite or lies beyond the range of a float.
float singleNumber(double value);

// Throws RuntimeError(err::Overflow). Both checks above run for every item
// a load reads, so they are inline and only the throw is out of line.
[[noreturn]] void throwOverflow();

inline double finiteNumber(double value)
{
    if (!std::isfinite(value)) throwOverflow();
    return value;
}

inline float singleNumber(double value)
{
    // Also false for NaN.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) throwOverflow();
    return static_cast<float>(value);
}

// Nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double x);

// Plain text of a number: "." decimal point, no grouping, no exponent,
// "-" only for a negative value, no trailing zeros ("20000", "0.25").
// It is the shortest text that reads back as the same value, limited to
// 7 (Single) or 15 (Double) significant digits; a value needing more is
// rounded to that many digits. With Single the value is taken as a float.
// A value that singleNumber (Single) or finiteNumber (Double) refuses has no
// plain text: error 6 (Overflow).
QString plainNumberText(double x, Precision p);
// The same text as the bytes of a record line (digits, sign and point only).
std::string plainNumberBytes(double x, Precision p);
// The same bytes added at the end of `out` (a long record file's lines
// written straight into one buffer). Error 6 as above, `out` unchanged.
void appendPlainNumberBytes(QByteArray& out, double x, Precision p);
// The bytes of a whole number within the digits kept (what
// plainNumberBytes writes for it) put at `to`, which has room for
// PlainWholeNumberChars: the end of them, or nullptr for any other number
// (nothing put). Error 6 as above.
inline constexpr int PlainWholeNumberChars = 20;
char* plainWholeNumberChars(double x, Precision p, char* to);

// plainNumberText with a sign position: a blank before a value that is not
// negative (" 53"), "-" before a negative one ("-3").
QString signedNumberText(double x, Precision p);

// The number a typed text begins with: leading spaces and tabs skipped, an
// optional sign, then digits with at most one "."; the first other
// character ends it. A text without a leading number gives 0.
double leadingNumber(const QString& text);

// The number a grid cell holds as a whole, as the grids' sorts tell numbers
// from texts: blanks around it allowed, a decimal point and an exponent too.
// None for a blank cell, for any other text and for a value that is not
// finite ("inf", "nan", "1e999"), which sort as texts.
std::optional<double> cellNumber(const QString& cell);

// x rounded half-to-even as a whole number. A value that is not finite or
// lies outside the range of long long throws RuntimeError(err::Overflow).
long long roundToWhole(double x);

// leadingNumber rounded half-to-even. A number outside the range of
// long long throws RuntimeError(err::Overflow).
long long leadingWholeNumber(const QString& text);

// A number shown through a picture:
//   "#"  a digit shown only when significant
//   "0"  a digit always shown
//   ","  between integer digit positions: group the integer part by thousands
//   "."  the decimal point; the value is rounded to the decimal positions
//   anything else stands as written in its place.
// The integer part is never cut: digits beyond the positions show on the
// left of the first position. Rounding is half away from zero on the exact
// stored value. A negative value whose rounded form is not zero gets a "-"
// before everything else. The named picture "Currency" is "$#,##0.00".
QString formatPicture(double value, const QString& picture);

// United States money form: "$1,234.50", "-$5.00".
QString formatCurrency(double value);

// The amount a money text of formatCurrency shows, read back: "$1,234.50"
// is 1234.5, "-$5.00" is -5; "" and a text without a number are 0.
double moneyValue(const QString& text);

// A text shown through a picture of "@" positions: the text fills them from
// the right (blanks on the left), or from the left when the picture starts
// with "!" (blanks on the right). A longer text is shown whole. Other
// characters of the picture stand as written.
QString formatTextPicture(const QString& text, const QString& picture);
// The same text added at the end of `out` (a line that goes on after it is
// made in one piece).
void appendTextPicture(QString& out, const QString& text, const QString& picture);

}  // namespace qv
