#pragma once
// FieldValue: a value that is empty, a number or a text, as read from an item
// of a record file. Comparisons are chosen explicitly at each call site:
//  - compareValues: value against value (numbers as numbers, texts as texts,
//    an empty value equals 0 and ""; a number and a text are never equal, the
//    number orders first);
//  - compareToNumber: against a number constant or a numeric table cell (a
//    text that holds a number converts; any other text, "" included, is
//    error 13);
//  - compareToText: against a text constant (a number compares as its text).
// There are no implicit conversions and no comparison operators.
#include <QString>
#include <optional>

namespace qv {

class FieldValue {
public:
    enum class Kind { Empty, Number, Text };

    FieldValue() = default;
    static FieldValue number(double n) { FieldValue v; v.kind_ = Kind::Number; v.num_ = n; return v; }
    static FieldValue text(const QString& t) { FieldValue v; v.kind_ = Kind::Text; v.text_ = t; return v; }
    static FieldValue empty() { return FieldValue(); }

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }

    // The value as a number: a number as it is, empty as 0, a text that holds
    // a number as that number; any other text (also "") is error 13, a text
    // holding a number too large to hold error 6.
    double toNumber() const;
    // The value as a single-precision number (what a numeric table cell
    // holds); error 6 beyond the range of a float.
    float toSingle() const;
    // The value as text: a text as it is, empty as "", a number in its plain
    // form ("3", "2.5").
    QString toText() const;

    // Raw access; only meaningful for the matching kind.
    double rawNumber() const { return num_; }
    const QString& rawText() const { return text_; }

private:
    Kind kind_ = Kind::Empty;
    double num_ = 0;
    QString text_;
};

// -1, 0 or 1.
int compareValues(const FieldValue& a, const FieldValue& b);
int compareToNumber(const FieldValue& a, double b);
int compareToText(const FieldValue& a, const QString& b);

inline bool valueEquals(const FieldValue& a, const FieldValue& b) { return compareValues(a, b) == 0; }
inline bool numberEquals(const FieldValue& a, double b) { return compareToNumber(a, b) == 0; }
inline bool textEquals(const FieldValue& a, const QString& b) { return compareToText(a, b) == 0; }

// The number a value holds: a number as it is, a text that reads as a
// number as that number; nothing for any other text and for an empty value.
std::optional<double> numberIn(const FieldValue& v);

// Whether a yes/no setting is on: it holds exactly the text "yes".
inline bool isYes(const FieldValue& setting) { return textEquals(setting, QStringLiteral("yes")); }

// Whether a text reads as a number: optional blanks, sign, digits with at
// most one ".", an optional exponent, optional blanks. Sets *out when it does
// (to infinity for a text beyond the range of a double: see finiteNumber).
bool parseNumberText(const QString& text, double* out);
bool parseNumberText(const char* begin, const char* end, double* out);

}  // namespace qv
