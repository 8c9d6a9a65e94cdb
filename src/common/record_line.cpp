#include "common/record_line.h"

#include "platform/errors.h"
#include "platform/files.h"


namespace qv {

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
    // One byte for each character, between the quotes: the room is made
    // once and the bytes written in place.
    const qsizetype at = out.size();
    out.resize(at + text.size() + 2);
    char* p = out.data() + at;
    *p++ = '"';
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '"') {
            *p++ = '\'';
        } else if (u == '\r' || u == '\n') {
            *p++ = ' ';
        } else if (u > 0xFF) {
            *p++ = '?';
        } else {
            *p++ = static_cast<char>(u);
        }
    }
    *p = '"';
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

namespace {

// The items of one line, separated by commas, and the line's CR LF.
template <class Items>
void appendItems(QByteArray& out, const Items& items)
{
    bool first = true;
    for (const RecordItem& item : items) {
        if (!first) out += ',';
        first = false;
        switch (item.kind) {
        case RecordItem::Kind::Empty: break;
        case RecordItem::Kind::Text: appendText(out, item.text); break;
        case RecordItem::Kind::Number: appendPlainNumberBytes(out, item.number, item.precision); break;
        }
    }
    out += "\r\n";
}

}  // namespace

QByteArray formatRecordLine(const std::vector<RecordItem>& items)
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(16 * items.size() + 2));
    appendItems(out, items);
    return out;
}

void appendRecordLine(QByteArray& out, std::initializer_list<RecordItem> items)
{
    const qsizetype held = out.size();
    try {
        appendItems(out, items);
    } catch (...) {
        out.truncate(held);
        throw;
    }
}

void writeRecord(platform::AppendFile& file, const std::vector<RecordItem>& items)
{
    file.write(formatRecordLine(items));
}

namespace {

// The bytes of the next item: quoted text without its quotes, or a bare item
// without the blanks around it. Consumes the item and its separator.
struct RawItem {
    bool quoted = false;
    const char* begin = nullptr;
    const char* end = nullptr;
};

RawItem nextRawItem(platform::InputCursor& in)
{
    skipLeadingBlankLines(in);
    const char* d = in.data.constData();
    const qsizetype n = in.data.size();
    qsizetype p = in.pos;
    while (p < n && isBlank(d[p])) ++p;
    if (p >= n) throw RuntimeError(err::InputPastEndOfFile);

    RawItem item;
    if (d[p] == '"') {
        const qsizetype start = p + 1;
        qsizetype q = start;
        while (q < n && d[q] != '"') ++q;
        // A quote that the end of the file cuts off is a record cut short.
        if (q >= n) {
            in.pos = n;
            throw RuntimeError(err::InputPastEndOfFile);
        }
        item = RawItem{true, d + start, d + q};
        p = q + 1;
        // Anything between the closing quote and the separator is dropped.
        while (p < n && d[p] != ',' && !isLineEnd(d[p])) ++p;
    } else {
        const qsizetype start = p;
        while (p < n && d[p] != ',' && !isLineEnd(d[p])) ++p;
        qsizetype end = p;
        while (end > start && isBlank(d[end - 1])) --end;
        item = RawItem{false, d + start, d + end};
    }
    in.pos = p;
    skipSeparator(in);
    return item;
}

// The value of a bare (unquoted) item that reads as a number, error 6 for
// one too large to hold; false for any other bare item.
bool bareItemNumber(const RawItem& item, double* out)
{
    const char* stop = nullptr;
    if (detail::plainDecimal(item.begin, item.end, &stop, out) && stop == item.end) return true;
    double value = 0;
    if (!parseNumberText(item.begin, item.end, &value)) return false;
    *out = finiteNumber(value);
    return true;
}

}  // namespace

bool ItemReader::atEndFromStart()
{
    skipLeadingBlankLines(*in_);
    return in_->atEnd();
}

FieldValue readItem(platform::InputFile& file)
{
    return ItemReader(file).item();
}

double readNumberItem(platform::InputFile& file)
{
    return ItemReader(file).number();
}

FieldValue ItemReader::item()
{
    FieldValue value;
    itemInto(value);
    return value;
}

void ItemReader::itemInto(FieldValue& cell)
{
    double value = 0;
    if (plainDecimalAtCursor(&value)) {
        cell = FieldValue::number(value);
        return;
    }
    const RawItem item = nextRawItem(*in_);
    const auto text = [&] {
        const QLatin1StringView bytes(item.begin, item.end - item.begin);
        if (!(cell.isText() && cell.rawText() == bytes)) cell = FieldValue::text(QString(bytes));
    };
    if (item.quoted) return text();
    if (item.begin == item.end) {
        cell = FieldValue::empty();
        return;
    }
    if (bareItemNumber(item, &value)) {
        cell = FieldValue::number(value);
        return;
    }
    text();
}

std::optional<double> ItemReader::numberOrNone()
{
    double value = 0;
    if (plainDecimalAtCursor(&value)) return value;
    const RawItem item = nextRawItem(*in_);
    // A quoted text counts when it holds a number, as numberIn takes it.
    if (item.quoted) return parseNumberText(item.begin, item.end, &value) ? std::optional<double>(value) : std::nullopt;
    if (item.begin == item.end) return std::nullopt;
    return bareItemNumber(item, &value) ? std::optional<double>(value) : std::nullopt;
}

void ItemReader::skip()
{
    double value = 0;
    if (plainDecimalAtCursor(&value)) return;
    const RawItem item = nextRawItem(*in_);
    if (!item.quoted && item.begin != item.end) bareItemNumber(item, &value);
}

void ItemReader::skipLineEnd(qsizetype pos)
{
    in_->pos = pos;
    skipSeparator(*in_);
}

double ItemReader::numberInGeneral()
{
    const RawItem item = nextRawItem(*in_);
    // An empty item converts to 0; quoted or not, a text must hold a number.
    if (!item.quoted && item.begin == item.end) return 0;
    double value = 0;
    if (!parseNumberText(item.begin, item.end, &value)) throw RuntimeError(err::TypeMismatch);
    return finiteNumber(value);
}

bool endOfFile(platform::InputFile& file)
{
    return ItemReader(file).atEnd();
}

bool fileHoldsRecords(const QString& drivePath)
{
    std::optional<platform::InputFile> file = platform::InputFile::openIfPresent(drivePath);
    return file && !endOfFile(*file);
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

std::optional<QString> unstorableCharacter(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar ch = text.at(at);
        if (ch.unicode() <= 0xFF) continue;
        return ch.isHighSurrogate() && at + 1 < text.size() ? text.mid(at, 2) : QString(ch);
    }
    return std::nullopt;
}

std::optional<QString> storableTextProblem(const QString& text, const QString& fileName)
{
    if (std::optional<QString> problem = recordTextProblem(text)) return problem;
    if (const std::optional<QString> ch = unstorableCharacter(text))
        return QStringLiteral("The character %1 cannot be stored in the %2 file - please remove it").arg(*ch, fileName);
    return std::nullopt;
}

}  // namespace qv
