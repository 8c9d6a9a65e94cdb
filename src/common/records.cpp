/*
 * Turns bet, horse and bettor records into record lines and reads them back. Bets take a fast path
 * of whole-number characters and fall back to appendPlainNumberBytes. Horse item kinds depend on
 * the writer. Bettors pass through appendRecordLine. Readers take items from an ItemReader in the
 * order the writers put them.
 */
#include "common/records.h"

#include "common/record_line.h"
#include "common/tables.h"

namespace qv {

std::optional<int> recordPost(float post)
{
    // Halves round to the even post: 0.5 is post 0 and 21.5 post 22, so
    // both ends of the range are open.
    if (post > 0.5f && post < PostCount + 0.5f) return toIndex(post);
    // Anything outside the open range names no post, NaN included, since it fails both
    // comparisons.
    return std::nullopt;
}

void appendBetRecordLine(QByteArray& out, const BetRecord& r)
{
    // The line of the four single items as formatRecordLine writes it,
    // written in place: a long file of bets is one buffer, not a line each.
    // Whole numbers (nearly every bet) are put together in a line of
    // their own first and added at once.
    char line[4 * (PlainWholeNumberChars + 1) + 2];
    // Room for four values of at most PlainWholeNumberChars characters, a comma before each but
    // the first, and CR LF.
    char* end = line;
    for (const float value : {r.bettor, r.post, r.kind, r.amount}) {
        if (end != line) *end++ = ',';
        end = plainWholeNumberChars(value, Precision::Single, end);
        // A null end means this value has no whole-number form here; the buffer is then dropped
        // and the general path below writes all four values.
        if (!end) break;
    }
    if (end) {
        *end++ = '\r';
        *end++ = '\n';
        out.append(line, static_cast<qsizetype>(end - line));
        return;
    }
    // Any of the appends below may throw, so the size before them is the point to cut back to.
    const qsizetype before = out.size();
    try {
        appendPlainNumberBytes(out, r.bettor, Precision::Single);
        out += ',';
        appendPlainNumberBytes(out, r.post, Precision::Single);
        out += ',';
        appendPlainNumberBytes(out, r.kind, Precision::Single);
        out += ',';
        appendPlainNumberBytes(out, r.amount, Precision::Single);
        out += "\r\n";
    } catch (...) {
        out.truncate(before);
        throw;
    }
}

QByteArray betRecordLine(const BetRecord& r)
{
    QByteArray line;
    // Room for a usual line: "12,3,1,20\r\n" takes 11 bytes.
    line.reserve(24);
    appendBetRecordLine(line, r);
    return line;
}

void writeBetRecord(platform::AppendFile& file, const BetRecord& r)
{
    file.write(betRecordLine(r));
}

namespace {
RecordItem asText(const FieldValue& v) { return RecordItem::textItem(v.toText()); }
RecordItem asNumber(const FieldValue& v) { return RecordItem::numberItem(v.toNumber()); }
}  // namespace

QByteArray horseRecordLine(const HorseRecord& r, HorseWriter writer)
{
    // Each writer fixes the item kinds. Screen writes post 3 quoted as "3", while Setup writes it
    // bare as 3. When read back, that post is text in the first case and a number in the second.
    switch (writer) {
    case HorseWriter::Screen:
        return formatRecordLine({asText(r.post), asText(r.pool), asText(r.number), asText(r.name)});
    case HorseWriter::ScreenClear:
        return formatRecordLine({asNumber(r.post), asText(r.pool), asText(r.number), asText(r.name)});
    case HorseWriter::Setup:
        return formatRecordLine({asNumber(r.post), asNumber(r.pool), asText(r.number), asText(r.name)});
    case HorseWriter::CardImport:
        return formatRecordLine({asText(r.post), asNumber(r.pool), asText(r.number), asText(r.name)});
    case HorseWriter::AsHeld:
        return formatRecordLine({RecordItem::value(r.post), RecordItem::value(r.pool), RecordItem::value(r.number),
                                 RecordItem::value(r.name)});
    }
    return QByteArray();
}

HorseRecord emptyHorseRecord(int post)
{
    return HorseRecord{FieldValue::number(post), FieldValue::number(0), FieldValue::text(QString()),
                       FieldValue::text(QString())};
}

HorseRecord readHorseRecord(ItemReader& reader)
{
    HorseRecord r;
    // Items keep the kind they are read with: quoted items come back as text and bare numbers as
    // numbers, whatever the record was meant to hold.
    r.post = reader.item();
    r.pool = reader.item();
    r.number = reader.item();
    r.name = reader.item();
    return r;
}

QByteArray bettorRecordLine(const BettorRecord& r)
{
    QByteArray line;
    appendBettorRecordLine(line, r);
    return line;
}

void appendBettorRecordLine(QByteArray& out, const BettorRecord& r)
{
    appendBettorRecordLine(out, r.number, r.name);
}

void appendBettorRecordLine(QByteArray& out, const FieldValue& number, const FieldValue& name)
{
    // The number is written bare and the name as quoted text; appendRecordLine leaves out as it
    // was if writing throws.
    appendRecordLine(out, {RecordItem::numberItem(number.toNumber()), RecordItem::textItem(name.toText())});
}

BettorRecord anyBettorRecord()
{
    return BettorRecord{FieldValue::number(AnyBettorNumber), FieldValue::text(AnyBettorName)};
}

BettorRecord readBettorRecord(ItemReader& reader)
{
    BettorRecord r;
    r.number = reader.item();
    r.name = reader.item();
    return r;
}

std::vector<BettorEntry> bettorEntries(const std::vector<BettorRecord>& rows)
{
    std::vector<BettorEntry> entries;
    entries.reserve(rows.size());
    for (const BettorRecord& r : rows) entries.push_back({r.number.toNumber(), r.name.toText()});
    return entries;
}

}  // namespace qv
