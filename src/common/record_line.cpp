#include "common/record_line.h"

#include "platform/errors.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

RecordItem RecordItem::value(const FieldValue& v, Precision p)
{
    switch (v.kind()) {
    case FieldValue::Kind::Empty: return empty();
    case FieldValue::Kind::Number: return numberItem(v.rawNumber(), p);
    case FieldValue::Kind::Text: return textItem(v.rawText());
    }
    return empty();
}

namespace {

void appendText(QByteArray& out, const QString& text)
{
    out.append('"');
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '"') {
            out.append('\'');
        } else if (u == '\r' || u == '\n') {
            out.append(' ');
        } else if (u > 0xFF) {
            out.append('?');
        } else {
            out.append(static_cast<char>(u));
        }
    }
    out.append('"');
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// After an item: consume its separator. A line end also takes any blank
// lines (empty or holding only blanks) and a final end-of-file mark after
// it, so the end-of-file test is true once only line ends are left.
void skipSeparator(platform::InputCursor& in)
{
    const char* d = in.data.constData();
    const qsizetype n = in.data.size();
    qsizetype p = in.pos;
    while (p < n && isBlank(d[p])) ++p;
    if (p < n && d[p] == ',') {
        in.pos = p + 1;
        return;
    }
    while (p < n && (isLineEnd(d[p]) || isBlank(d[p]) || d[p] == '\x1a')) ++p;
    in.pos = p;
}

// Blank lines at the start of a file hold no items (blanks before the first
// item go too; readItem would skip them anyway).
void skipLeadingBlankLines(platform::InputCursor& in)
{
    if (in.pos != 0) return;
    const char* d = in.data.constData();
    const qsizetype n = in.data.size();
    qsizetype p = 0;
    while (p < n && (isLineEnd(d[p]) || isBlank(d[p]) || d[p] == '\x1a')) ++p;
    in.pos = p;
}

}  // namespace

QByteArray formatRecordLine(const std::vector<RecordItem>& items)
{
    QByteArray out;
    out.reserve(16 * static_cast<qsizetype>(items.size()) + 2);
    bool first = true;
    for (const RecordItem& item : items) {
        if (!first) out.append(',');
        first = false;
        switch (item.kind) {
        case RecordItem::Kind::Empty: break;
        case RecordItem::Kind::Text: appendText(out, item.text); break;
        case RecordItem::Kind::Number: out.append(plainNumberText(item.number, item.precision).toLatin1()); break;
        }
    }
    out.append("\r\n");
    return out;
}

void writeRecord(int slot, const std::vector<RecordItem>& items)
{
    Files::write(slot, formatRecordLine(items));
}

FieldValue readItem(int slot)
{
    platform::InputCursor& in = Files::input(slot);
    skipLeadingBlankLines(in);
    const char* d = in.data.constData();
    const qsizetype n = in.data.size();
    qsizetype p = in.pos;
    while (p < n && isBlank(d[p])) ++p;
    if (p >= n) throw RuntimeError(err::InputPastEndOfFile);

    if (d[p] == '"') {
        const qsizetype start = p + 1;
        qsizetype q = start;
        while (q < n && d[q] != '"') ++q;
        const QString text = QString::fromLatin1(d + start, q - start);
        p = (q < n) ? q + 1 : q;
        // Anything between the closing quote and the separator is dropped.
        while (p < n && d[p] != ',' && !isLineEnd(d[p])) ++p;
        in.pos = p;
        skipSeparator(in);
        return FieldValue::text(text);
    }

    const qsizetype start = p;
    while (p < n && d[p] != ',' && !isLineEnd(d[p])) ++p;
    qsizetype end = p;
    while (end > start && isBlank(d[end - 1])) --end;
    in.pos = p;
    skipSeparator(in);
    if (end == start) return FieldValue::empty();
    double value = 0;
    if (parseNumberText(d + start, d + end, &value)) return FieldValue::number(value);
    return FieldValue::text(QString::fromLatin1(d + start, end - start));
}

double readNumberItem(int slot)
{
    return readItem(slot).toNumber();
}

bool endOfFile(int slot)
{
    skipLeadingBlankLines(Files::input(slot));
    return Files::eof(slot);
}

QString recordTextProblemMessage()
{
    return QStringLiteral("Double quotes (\") and line breaks cannot be stored - please remove them");
}

std::optional<QString> recordTextProblem(const QString& text)
{
    for (QChar ch : text) {
        if (ch == u'"' || ch == u'\r' || ch == u'\n') return recordTextProblemMessage();
    }
    return std::nullopt;
}

}  // namespace qv
