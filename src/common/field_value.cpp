/*
 * Reads numbers out of text and compares values of the three kinds. parseNumberText checks a
 * text's shape by hand before handing it to from_chars, so the syntax it accepts is fixed here
 * rather than by the library. FieldValue's conversions and numberIn build on that parser. Each of
 * the three compare functions applies a single rule, so one call never mixes number and text
 * comparison.
 */
#include "common/field_value.h"

#include <charconv>
#include <cmath>

#include "common/numbers.h"
#include "platform/errors.h"

namespace qv {

namespace {

int sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

int compareTexts(const QString& a, const QString& b)
{
    // Binary comparison, as the stored files compare names exactly.
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Blanks are trimmed at both ends first. The sign, the digits and at most one point are then
// scanned, an exponent must carry at least one digit, and any byte left over rejects the text: "
// -2.5e3 " passes, while "." (no digits) and "1e" (bare exponent) fail.
bool parseNumberText(const char* b, const char* e, double* out)
{
    while (b < e && isBlank(*b)) ++b;
    while (e > b && isBlank(e[-1])) --e;
    if (b == e) return false;
    const char* p = b;
    if (*p == '+' || *p == '-') ++p;
    int digits = 0;
    bool point = false;
    for (; p < e; ++p) {
        if (*p >= '0' && *p <= '9') {
            ++digits;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (p < e && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < e && (*q == '+' || *q == '-')) ++q;
        const char* expDigits = q;
        while (q < e && *q >= '0' && *q <= '9') ++q;
        if (q == expDigits) return false;
        p = q;
    }
    if (p != e) return false;
    // from_chars takes no leading '+'.
    const char* start = (*b == '+') ? b + 1 : b;
    double value = 0;
    auto res = std::from_chars(start, e, value, std::chars_format::general);
    // A magnitude beyond the range of a double makes from_chars report out of range, so strtod
    // reads it instead and yields infinity, which callers then receive.
    if (res.ec == std::errc::result_out_of_range) {
        value = std::strtod(std::string(start, e).c_str(), nullptr);
    } else if (res.ec != std::errc() || res.ptr != e) {
        return false;
    }
    if (out) *out = value;
    return true;
}

bool parseNumberText(const QString& text, double* out)
{
    const QByteArray bytes = text.toLatin1();
    return parseNumberText(bytes.constData(), bytes.constData() + bytes.size(), out);
}

std::optional<double> numberIn(const FieldValue& v)
{
    double n = 0;
    // Unlike toNumber, an empty value gives nothing here rather than 0.
    if (v.isNumber()) return v.rawNumber();
    if (v.isText() && parseNumberText(v.rawText(), &n)) return n;
    return std::nullopt;
}

double FieldValue::toNumber() const
{
    switch (kind_) {
    case Kind::Empty: return 0;
    case Kind::Number: return num_;
    case Kind::Text: {
        double d = 0;
        if (!parseNumberText(text_, &d)) throw RuntimeError(err::TypeMismatch);
        return finiteNumber(d);
    }
    }
    return 0;
}

float FieldValue::toSingle() const
{
    return singleNumber(toNumber());
}

QString FieldValue::toText() const
{
    switch (kind_) {
    case Kind::Empty: return QString();
    case Kind::Number: return plainNumberText(num_, Precision::Double);
    case Kind::Text: return text_;
    }
    return QString();
}

int compareValues(const FieldValue& a, const FieldValue& b)
{
    using K = FieldValue::Kind;
    if (a.kind() == K::Empty && b.kind() == K::Empty) return 0;
    // An empty value stands for 0 against a number and for "" against a text: empty against 3
    // gives sign(-3), so -1.
    if (a.kind() == K::Empty) return b.isNumber() ? sign(0 - b.rawNumber()) : compareTexts(QString(), b.rawText());
    if (b.kind() == K::Empty) return a.isNumber() ? sign(a.rawNumber()) : compareTexts(a.rawText(), QString());
    if (a.isNumber() && b.isNumber()) {
        return a.rawNumber() < b.rawNumber() ? -1 : (a.rawNumber() > b.rawNumber() ? 1 : 0);
    }
    if (a.isText() && b.isText()) return compareTexts(a.rawText(), b.rawText());
    // Mixed kinds never compare equal.
    return a.isNumber() ? -1 : 1;  // a number orders before a text
}

int compareToNumber(const FieldValue& a, double b)
{
    // toNumber throws for a text that holds no number, so this comparison fails rather than
    // ordering such a text.
    const double x = a.toNumber();
    return x < b ? -1 : (x > b ? 1 : 0);
}

int compareToText(const FieldValue& a, const QString& b)
{
    return compareTexts(a.toText(), b);
}

}  // namespace qv
