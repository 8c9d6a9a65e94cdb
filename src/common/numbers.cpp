#include "common/numbers.h"

#include <QVarLengthArray>

#include "platform/errors.h"

#include <charconv>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace qv {

namespace {

// Plain text from the scientific form that std::to_chars writes
// ("1.2345e+03", "5e-01", "-1.5e+00"). No exponent, no trailing zeros.
std::string plainFromScientific(const char* first, const char* last)
{
    bool negative = false;
    if (first != last && *first == '-') {
        negative = true;
        ++first;
    }
    std::string digits;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.')
            digits += *p;
    }
    int exponent = 0;
    if (p != last) {
        ++p;  // 'e'
        if (p != last && *p == '+')
            ++p;
        std::from_chars(p, last, exponent);
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return "0";  // also turns -0 into "0"

    // digits hold d.ddd; the integer part has exponent + 1 digits.
    const int intCount = exponent + 1;
    const int count = int(digits.size());
    std::string text = negative ? "-" : "";
    if (intCount <= 0) {
        text += "0.";
        text.append(std::size_t(-intCount), '0');
        text += digits;
    } else if (intCount >= count) {
        text += digits;
        text.append(std::size_t(intCount - count), '0');
    } else {
        text += digits.substr(0, std::size_t(intCount));
        text += '.';
        text += digits.substr(std::size_t(intCount));
    }
    return text;
}

// Number of significant digits in a scientific form written by to_chars.
int significantDigits(const char* first, const char* last)
{
    int n = 0;
    for (const char* p = first; p != last && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            ++n;
    }
    return n;
}

// Shortest round-trip form when it has at most maxDigits significant digits,
// otherwise the value rounded to maxDigits.
template <typename T>
std::string plainText(T value, int maxDigits)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (significantDigits(buf, res.ptr) > maxDigits)
        res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                            maxDigits - 1);
    return plainFromScientific(buf, res.ptr);
}

// Number of decimal places needed to write a finite, non-negative double
// exactly: a double is m * 2^e, and 2^-k has exactly k decimal places.
int exactFractionDigits(double a)
{
    if (a == 0)
        return 0;
    int exp = 0;
    const double m = std::frexp(a, &exp);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
    int e2 = exp - 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++e2;
    }
    return e2 < 0 ? -e2 : 0;
}

// Adds one unit at the last place of a decimal digit string; a carry out of
// the first digit lengthens it ("999" -> "1000").
void incrementDigits(std::string& digits)
{
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

bool isDigitPosition(QChar c)
{
    return c == u'#' || c == u'0';
}

QString formatNumberPicture(double value, const QString& picture)
{
    if (!std::isfinite(value))
        return QString::fromStdString(plainText(value, 15));

    const qsizetype dot = picture.indexOf(u'.');
    const QStringView intPicture = dot < 0 ? QStringView(picture) : QStringView(picture).left(dot);
    const QStringView fracPicture = dot < 0 ? QStringView() : QStringView(picture).mid(dot + 1);

    int fracPositions = 0;
    int fracRequired = 0;  // digits up to the last "0" position always show
    for (QChar c : fracPicture) {
        if (isDigitPosition(c)) {
            ++fracPositions;
            if (c == u'0')
                fracRequired = fracPositions;
        }
    }

    // Exact decimal expansion of the stored value, rounded half away from
    // zero at the last decimal position: the first dropped digit decides.
    // Room for the 309 integer digits of the largest double besides the
    // decimals; a short expansion is written on the stack.
    const double a = std::fabs(value);
    const int precision = std::max(exactFractionDigits(a), fracPositions + 1);
    const std::size_t room = std::size_t(precision) + 400;
    std::array<char, 1024> onStack;
    std::string onHeap;
    char* const buffer = room <= onStack.size() ? onStack.data() : (onHeap.resize(room), onHeap.data());
    const auto res = std::to_chars(buffer, buffer + room, a, std::chars_format::fixed, precision);
    const std::string_view fixed(buffer, std::size_t(res.ptr - buffer));
    const auto point = fixed.find('.');
    std::string kept(fixed.substr(0, point));
    kept += fixed.substr(point + 1, std::size_t(fracPositions));
    if (fixed[point + 1 + std::size_t(fracPositions)] >= '5')
        incrementDigits(kept);
    std::string_view intDigits = std::string_view(kept).substr(0, kept.size() - std::size_t(fracPositions));
    const std::string_view fracDigits = std::string_view(kept).substr(intDigits.size());
    const auto firstNonZero = intDigits.find_first_not_of('0');
    intDigits = firstNonZero == std::string_view::npos ? std::string_view() : intDigits.substr(firstNonZero);
    const bool zero = intDigits.empty() && fracDigits.find_first_not_of('0') == std::string_view::npos;

    // Integer positions counted from the right; the leftmost "0" sets how
    // many digits always show. A "," with positions on both sides groups.
    int intPositions = 0;
    int intRequired = 0;
    qsizetype firstPos = -1;
    qsizetype lastPos = -1;
    for (qsizetype i = intPicture.size(); i-- > 0;) {
        if (isDigitPosition(intPicture[i])) {
            ++intPositions;
            if (intPicture[i] == u'0')
                intRequired = intPositions;
            firstPos = i;
            if (lastPos < 0)
                lastPos = i;
        }
    }
    auto isGroupingComma = [&](qsizetype i) {
        return intPicture[i] == u',' && firstPos >= 0 && i > firstPos && i < lastPos;
    };
    bool grouping = false;
    for (qsizetype i = 0; i < intPicture.size(); ++i)
        grouping = grouping || isGroupingComma(i);

    // The digits shown: the required leading zeros, then the digits.
    const int leadingZeros = std::max(0, intRequired - int(intDigits.size()));
    const int shown = leadingZeros + int(intDigits.size());
    const auto digitAt = [&](int i) { return i < leadingZeros ? '0' : intDigits[std::size_t(i - leadingZeros)]; };

    // Built from the right, backwards: each position takes the next digit;
    // the digits left over go where the first position stands.
    QVarLengthArray<char16_t, 64> backwards;
    int used = 0;
    auto putDigit = [&] {
        if (grouping && used > 0 && used % 3 == 0)
            backwards.append(u',');
        backwards.append(char16_t(u'0' + (digitAt(shown - 1 - used) - '0')));
        ++used;
    };
    auto putRest = [&] {
        while (used < shown)
            putDigit();
    };
    if (firstPos < 0)
        putRest();  // no positions: the digits stand just left of the point
    for (qsizetype i = intPicture.size(); i-- > 0;) {
        const QChar c = intPicture[i];
        if (isDigitPosition(c)) {
            if (used < shown)
                putDigit();
            if (i == firstPos)
                putRest();
        } else if (!isGroupingComma(i)) {
            backwards.append(c.unicode());
        }
    }

    QString text;
    text.reserve(1 + backwards.size() + 1 + fracPicture.size());
    if (value < 0 && !zero)
        text += u'-';
    for (qsizetype i = backwards.size(); i-- > 0;)
        text += QChar(backwards[i]);
    if (dot >= 0) {
        text += u'.';
        // Trailing zeros at "#" positions are not significant.
        int fracShown = fracRequired;
        for (int i = fracPositions; i > fracShown; --i) {
            if (fracDigits[std::size_t(i - 1)] != '0') {
                fracShown = i;
                break;
            }
        }
        int next = 0;
        for (QChar c : fracPicture) {
            if (isDigitPosition(c)) {
                if (next < fracShown)
                    text += QChar(u'0' + (fracDigits[std::size_t(next)] - '0'));
                ++next;
            } else {
                text += c;
            }
        }
    }
    return text;
}

}  // namespace

void throwOverflow()
{
    throw RuntimeError(err::Overflow);
}

double roundHalfEven(double x)
{
    if (!std::isfinite(x))
        return x;
    const double below = std::floor(x);
    const double diff = x - below;  // exact: both share the same scale
    if (diff < 0.5)
        return below;
    if (diff > 0.5)
        return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

namespace {

// A whole number within the digits kept at this precision (posts, bettors,
// most amounts), as the whole number its text is; none for any other value.
// A value the precision refuses is error 6 here already.
// (Within the range, the conversion to a whole number drops the fraction
// as std::trunc would, and -0 becomes 0.)
inline std::optional<long long> keptWholeNumber(double x, Precision p)
{
    if (p == Precision::Single) {
        const float f = singleNumber(x);
        if (!(std::fabs(f) < 1e7f)) return std::nullopt;
        const long long whole = static_cast<long long>(f);
        if (f == static_cast<float>(whole)) return whole;
        return std::nullopt;
    }
    const double d = finiteNumber(x);
    if (!(std::fabs(d) < 1e15)) return std::nullopt;
    const long long whole = static_cast<long long>(d);
    if (d == static_cast<double>(whole)) return whole;
    return std::nullopt;
}

// The text of a number that is not a kept whole number.
std::string plainFractionText(double x, Precision p)
{
    return p == Precision::Single ? plainText(static_cast<float>(x), 7) : plainText(x, 15);
}

}  // namespace

std::string plainNumberBytes(double x, Precision p)
{
    // No text of a record file or of the screens stands for infinity. A
    // whole number within the digits kept is its digits alone, as the
    // shortest form would write it; -0 is "0".
    if (const std::optional<long long> whole = keptWholeNumber(x, p)) return std::to_string(*whole);
    return plainFractionText(x, p);
}

char* plainWholeNumberChars(double x, Precision p, char* to)
{
    const std::optional<long long> whole = keptWholeNumber(x, p);
    if (!whole) return nullptr;
    // 15 digits and a sign at most.
    return std::to_chars(to, to + PlainWholeNumberChars, *whole).ptr;
}

void appendPlainNumberBytes(QByteArray& out, double x, Precision p)
{
    char digits[PlainWholeNumberChars];
    if (char* const end = plainWholeNumberChars(x, p, digits)) {
        out.append(digits, static_cast<qsizetype>(end - digits));
        return;
    }
    const std::string text = plainFractionText(x, p);
    out.append(text.data(), static_cast<qsizetype>(text.size()));
}

QString plainNumberText(double x, Precision p)
{
    char digits[PlainWholeNumberChars];
    if (const char* const end = plainWholeNumberChars(x, p, digits))
        return QString::fromLatin1(digits, static_cast<qsizetype>(end - digits));
    const std::string text = plainFractionText(x, p);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString signedNumberText(double x, Precision p)
{
    // The blank in the sign position and the digits made into one text at
    // once (the lists show thousands of these).
    char digits[1 + PlainWholeNumberChars];
    digits[0] = ' ';
    if (const char* const end = plainWholeNumberChars(x, p, digits + 1)) {
        const char* const first = digits[1] == '-' ? digits + 1 : digits;
        return QString::fromLatin1(first, static_cast<qsizetype>(end - first));
    }
    std::string text = plainFractionText(x, p);
    if (!text.starts_with('-')) text.insert(text.begin(), ' ');
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

namespace {

// A cell of a plain decimal alone ("-" before digits with at most one ".",
// at most 15 digits, nothing around them): its digits form an exact whole
// number and one division by an exact power of ten rounds correctly, so
// the value is the one toDouble gives, found without its general steps.
bool plainCellDecimal(QStringView cell, double* out)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char16_t* p = cell.utf16();
    const char16_t* const e = p + cell.size();
    const bool negative = p < e && *p == u'-';
    if (negative) ++p;
    long long mantissa = 0;
    int digits = 0;
    int decimals = -1;
    for (; p < e; ++p) {
        const unsigned digit = unsigned(*p) - unsigned(u'0');
        if (digit < 10) {
            if (++digits > 15) return false;
            mantissa = mantissa * 10 + digit;
            if (decimals >= 0) ++decimals;
        } else if (*p == u'.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    double value = static_cast<double>(mantissa);
    if (decimals > 0) value /= powers[decimals];
    *out = negative ? -value : value;
    return true;
}

}  // namespace

std::optional<double> cellNumber(const QString& cell)
{
    // The lists show positive numbers after a blank: the blanks before a
    // plain decimal are what trimming takes from it.
    qsizetype blanks = 0;
    while (blanks < cell.size() && cell[blanks] == u' ') ++blanks;
    if (double value; plainCellDecimal(QStringView(cell).sliced(blanks), &value)) return value;
    // A cell that starts with a letter is a name, never a finite number
    // (the only words toDouble takes are "inf" and "nan"): the sorts ask
    // this of every cell, so names skip the conversion.
    for (const QChar c : cell) {
        if (c.isSpace()) continue;
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')) return std::nullopt;
        break;
    }
    const QString t = cell.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

double leadingNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::string number = "0";  // so that ".25" and "." parse
    bool seenPoint = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            number += char(c.unicode());
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            number += '.';
        } else {
            break;
        }
    }
    if (number.back() == '.')
        number.pop_back();
    double value = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value,
                                     std::chars_format::fixed);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large when the whole part is not zero, otherwise too small.
        const std::string whole = number.substr(0, number.find('.'));
        value = whole.find_first_not_of('0') == std::string::npos ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

long long roundToWhole(double x)
{
    const double r = roundHalfEven(x);
    // 2^63 is exact as a double; every double below it converts. NaN fails
    // both comparisons.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        throw RuntimeError(err::Overflow);
    return static_cast<long long>(r);
}

long long leadingWholeNumber(const QString& text)
{
    return roundToWhole(leadingNumber(text));
}

QString formatPicture(double value, const QString& picture)
{
    if (picture.compare(QLatin1String("Currency"), Qt::CaseInsensitive) == 0)
        return formatCurrency(value);
    return formatNumberPicture(value, picture);
}

QString formatCurrency(double value)
{
    return formatNumberPicture(value, QStringLiteral("$#,##0.00"));
}

double moneyValue(const QString& text)
{
    QString digits = text;
    digits.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    return leadingNumber(digits);
}

QString formatTextPicture(const QString& text, const QString& picture)
{
    QString out;
    appendTextPicture(out, text, picture);
    return out;
}

void appendTextPicture(QString& out, const QString& text, const QString& picture)
{
    const bool fromLeft = picture.startsWith(u'!');
    const QStringView positions = fromLeft ? QStringView(picture).mid(1) : QStringView(picture);
    const qsizetype count = positions.count(u'@');
    if (count == 0) {
        out += positions;
        out += text;
        return;
    }
    // Positions only (the usual name column): the text filled with blanks
    // on the side away from its start to the count, never cut.
    if (count == positions.size()) {
        const qsizetype pad = std::max<qsizetype>(0, count - text.size());
        if (fromLeft) {
            out += text;
            if (pad > 0) out.resize(out.size() + pad, QLatin1Char(' '));
        } else {
            if (pad > 0) out.resize(out.size() + pad, QLatin1Char(' '));
            out += text;
        }
        return;
    }

    // What each "@" shows; a longer text spills into the outer position.
    const qsizetype len = text.size();
    auto slot = [&](qsizetype j) -> QStringView {
        if (fromLeft) {
            if (j == count - 1 && len > count)
                return QStringView(text).mid(j);
            return j < len ? QStringView(text).mid(j, 1) : QStringView(u" ");
        }
        const qsizetype pad = count - len;
        if (pad < 0)
            return j == 0 ? QStringView(text).left(1 - pad) : QStringView(text).mid(j - pad, 1);
        return j < pad ? QStringView(u" ") : QStringView(text).mid(j - pad, 1);
    };
    qsizetype j = 0;
    for (QChar c : positions) {
        if (c == u'@')
            out += slot(j++);
        else
            out += c;
    }
}

}  // namespace qv
