#include "common/appended_lines.h"
#include "common/roster_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/record_line.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;
using platform::InputFile;

namespace {

InputFile openRosterForReading(const EventSettings& event, const QString& path, MissingRoster missing)
{
    try {
        return InputFile(path);
    } catch (const RuntimeError& e) {
        if (e.number() != err::FileNotFound || missing == MissingRoster::Fail) throw;
        // A roster lost while its backup still holds the bettors is not
        // started afresh: the next save would write the empty roster over
        // the backup as well. The load fails and the backup can be restored.
        if (fileHoldsRecords(dataFilePath(event, names::BettorsBackup))) throw;
        Files::replaceWhole(path, QByteArray());
        return InputFile(path);
    }
}

// The end of the plain decimal at `p` that detail::plainDecimal would read,
// found without reading its value; null where it reads none.
const char* plainDecimalEnd(const char* p, const char* e)
{
    const auto isDigit = [](char c) { return static_cast<unsigned char>(c) - static_cast<unsigned>('0') < 10; };
    const char* q = p;
    if (q < e && *q == '-') ++q;
    const char* const whole = q;
    while (q < e && isDigit(*q)) ++q;
    qsizetype digits = q - whole;
    if (q < e && *q == '.') {
        const char* const fraction = ++q;
        while (q < e && isDigit(*q)) ++q;
        digits += q - fraction;
    }
    return digits == 0 || digits > 15 ? nullptr : q;
}

#if defined(__SSE2__)
// The bytes of `v` equal to `c`, one bit each.
inline std::uint32_t bytesEqual(__m128i v, char c)
{
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
}

// The usual record, as the program writes it, looked over in the 32 bytes
// from `p` at once: its items, separated by bare commas, each a plain
// decimal of at most 15 bytes (a leading minus, at most one point, a digit
// at least) or a quoted text without a comma, the bettor's a plain decimal;
// the line ended by CR LF within the 32 bytes. plainRecord takes such a
// record the same way, item by item; this only checks its layout from
// masks of its bytes (one bit a byte) instead of byte by byte. Gives the
// position of the line's CR from `p`, the bettor's number in *bettor; -1 for any
// other record (plainRecord then looks at it).
template <int itemsPerRecord, int bettorItem>
qsizetype plainRecordInWindow(const char* p, const char* e, double* bettor)
{
    static_assert(bettorItem == 1 || bettorItem == itemsPerRecord);
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const auto mask = [&](char c) { return bytesEqual(low, c) | (bytesEqual(high, c) << 16); };
    const std::uint32_t lineFeeds = mask('\n');
    if (!lineFeeds) return -1;
    const int cr = std::countr_zero(lineFeeds) - 1;
    if (cr < 1 || p[cr] != '\r') return -1;
    const auto digitsOf = [](__m128i v) {
        // Signed compares: bytes from 0x80 on are below '0'.
        const __m128i atLeastZero = _mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1));
        const __m128i atMostNine = _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_and_si128(atLeastZero, atMostNine)));
    };
    const std::uint32_t body = (1U << cr) - 1;  // the bytes before the CR
    const std::uint32_t digits = digitsOf(low) | (digitsOf(high) << 16);
    const std::uint32_t minus = mask('-');
    const std::uint32_t points = mask('.');
    const std::uint32_t commas = mask(',') & body;
    const std::uint32_t quotes = mask('"') & body;
    const std::uint32_t ends = commas | (1U << cr);  // the byte after each item
    const std::uint32_t starts = (commas << 1) | 1U;
    bool plain = (starts & ends) == 0;  // no empty item
    std::uint32_t left = commas;
    for (int comma = 1; comma < itemsPerRecord; ++comma) {
        plain &= left != 0;
        left &= left - 1;
    }
    plain &= left == 0;
    // Quotes only at the start and the end of an item, in pairs, with no
    // item's end between the two.
    const std::uint32_t opening = quotes & starts;
    const std::uint32_t closing = quotes & (ends >> 1);
    std::uint32_t inside = quotes;  // from an opening quote up to its closing one
    inside ^= inside << 1;
    inside ^= inside << 2;
    inside ^= inside << 4;
    inside ^= inside << 8;
    inside ^= inside << 16;
    plain &= (quotes & ~(opening | closing)) == 0 && (opening & closing) == 0 && (inside & ends) == 0;
    // The bytes of the other items: digits, points and minus signs only, a
    // minus only first, an item never a minus or a point alone nor both
    // alone, and no item as long as 16 bytes.
    const std::uint32_t number = body & ~ends & ~(inside | closing);
    plain &= (number & ~(digits | points | minus)) == 0 && (minus & number & ~starts) == 0;
    const std::uint32_t signs = (minus | points) & number;
    plain &= (starts & signs & (ends >> 1)) == 0 && (starts & minus & (points >> 1) & (ends >> 2)) == 0;
    std::uint32_t run = number;
    run &= run >> 1;
    run &= run >> 2;
    run &= run >> 4;
    run &= run >> 8;
    plain &= run == 0;
    if (!plain) return -1;
    // At most one point in an item: an item's end between any two points.
    for (std::uint32_t left = points & number; left;) {
        const int first = std::countr_zero(left);
        left &= left - 1;
        if (!left) break;
        const std::uint32_t between = ((1U << std::countr_zero(left)) - 1) & ~((2U << first) - 1);
        if (!(ends & between)) return -1;
    }
    const int start = bettorItem == 1 ? 0 : 32 - std::countl_zero(commas);
    const int end = bettorItem == 1 ? std::countr_zero(ends) : cr;
    const char* stop = nullptr;
    if (!detail::plainDecimal(p + start, e, &stop, bettor) || stop != p + end) return -1;
    return cr;
}
#endif

// One record laid out plainly on one line, as the program writes them: its
// items from `pos` on, each a plain decimal (detail::plainDecimal) or a
// quoted text, separated by bare commas, the last ended by a line end or the
// end of the file; the bettor's item a plain decimal. Such a record reads
// the same whichever way it is read, and none of its items can fail, so
// its items are only looked over: the bettor's number goes to *bettor and
// the position where the record reader would stand after the record is
// returned (past the line ends, blanks and end-of-file marks after it).
// Any other record gives -1, and the record reader reads it.
// The record's layout is known when the program is built, so that the loop
// over its items unrolls.
template <int itemsPerRecord, int bettorItem>
qsizetype plainRecord(const char* d, qsizetype n, qsizetype pos, double* bettor)
{
    const char* const e = d + n;
    const char* p = d + pos;
#if defined(__SSE2__)
    if (e - p >= 32) {
        const qsizetype end = plainRecordInWindow<itemsPerRecord, bettorItem>(p, e, bettor);
        if (end >= 0) {
            p += end + 2;  // past its CR LF
            while (p < e && (*p == '\r' || *p == '\n' || *p == ' ' || *p == '\t' || *p == '\x1a')) ++p;
            return p - d;
        }
    }
#endif
    for (int item = 1; item <= itemsPerRecord; ++item) {
        if (p == e) return -1;
        const char* end = nullptr;
        if (*p == '"') {
            if (item == bettorItem) return -1;
            end = static_cast<const char*>(std::memchr(p + 1, '"', static_cast<size_t>(e - p - 1)));
            if (!end) return -1;
            ++end;
        } else if (item == bettorItem) {
            if (!detail::plainDecimal(p, e, &end, bettor)) return -1;
        } else {
            end = plainDecimalEnd(p, e);
            if (!end) return -1;
        }
        if (item < itemsPerRecord) {
            if (end == e || *end != ',') return -1;
            p = end + 1;
        } else {
            if (end != e && *end != '\r' && *end != '\n') return -1;
            p = end;
        }
    }
    while (p < e && (*p == '\r' || *p == '\n' || *p == ' ' || *p == '\t' || *p == '\x1a')) ++p;
    return p - d;
}

// The highest number found at item `bettorItem` of the records of one file.
template <int itemsPerRecord, int bettorItem>
double highestInFile(const QString& path)
{
    std::optional<InputFile> file = InputFile::openIfPresent(path);
    if (!file) return 0;
    // A part record at the end names no bettor that a bet was placed for.
    leaveOutPartRecord(*file, itemsPerRecord);
    ItemReader reader(*file);
    platform::InputCursor& in = file->cursor();
    const char* const d = in.data.constData();
    const qsizetype n = in.data.size();
    double highest = 0;
    try {
        while (!reader.atEnd()) {
            // The first record goes the reader's way, past any blank lines
            // before it.
            double bettor = 0;
            const qsizetype next = in.pos > 0 ? plainRecord<itemsPerRecord, bettorItem>(d, n, in.pos, &bettor) : -1;
            if (next >= 0) {
                highest = std::max(highest, bettor);
                in.pos = next;
                continue;
            }
            // Only the bettor's item is converted; the others are passed
            // over with the failures a full read would give.
            for (int item = 1; item <= itemsPerRecord; ++item) {
                if (item != bettorItem) {
                    reader.skip();
                } else if (const std::optional<double> number = reader.numberOrNone()) {
                    highest = std::max(highest, *number);
                }
            }
        }
    } catch (const RuntimeError& e) {
        // A record cut short by the end of the file ends the scan.
        if (e.number() != err::InputPastEndOfFile) throw;
    }
    return highest;
}

}  // namespace

LoadStatus readRoster(const EventSettings& event, RosterState& roster, MissingRoster missing)
{
    Table2<FieldValue>& t = roster.BettorTable;
    roster.NextBettor = 1;

    // Each record is read into its row over what the row held (a name the
    // row holds already is kept, not copied again); the rows after the
    // last record read are then emptied: number EmptySlotNumber, name "".
    int records = 0;
    const auto emptyTheRest = [&] {
        if (t.rows() > 0) t.fillRowsFrom(records + 1, {FieldValue::number(EmptySlotNumber), FieldValue::text(QString())});
    };
    int liveRecords = 0;
    try {
        underContext(context::BettorsInput, [&] {
            InputFile file = openRosterForReading(event, dataFilePath(event, names::Bettors), missing);
            liveRecords = recordCount(file.data());
            ItemReader reader(file);
            double lastNumber = 0;
            while (!reader.atEnd()) {
                const int row = records + 1;
                if (row > t.rows()) {
                    // A record past the table is read whole before it is refused.
                    const FieldValue number = reader.item();
                    reader.item();
                    number.toNumber();
                    t(row, 1) = number;
                }
                FieldValue& number = t(row, 1);
                reader.itemInto(number);
                reader.itemInto(t(row, 2));
                lastNumber = number.toNumber();
                records = row;
            }
            roster.NextBettor = records > 0 ? lastNumber + 1 : 1;
        });
    } catch (const RuntimeError& e) {
        emptyTheRest();
        return LoadStatus::failed(e);
    }
    emptyTheRest();
    return withBackupCheck(LoadStatus::complete(), rosterPair(event), liveRecords);
}

bool isEmptyRosterRow(const RosterState& roster, int row)
{
    const Table2<FieldValue>& t = roster.BettorTable;
    return numberEquals(t(row, 1), EmptySlotNumber) && t(row, 2).toText().isEmpty();
}

bool isBettorRow(const RosterState& roster, int row)
{
    const Table2<FieldValue>& t = roster.BettorTable;
    if (numberEquals(t(row, 1), EmptySlotNumber)) return false;
    return !(numberEquals(t(row, 1), DeletedBettorNumber) && t(row, 2).toText().isEmpty());
}

std::vector<BettorRecord> recordsOfBettorRows(const RosterState& roster)
{
    const Table2<FieldValue>& t = roster.BettorTable;
    std::vector<BettorRecord> records;
    for (int row = 1; row <= t.rows(); ++row) {
        if (isBettorRow(roster, row)) records.push_back(BettorRecord{t(row, 1), t(row, 2)});
    }
    return records;
}

std::vector<BettorRecord> bettorTableRows(const RosterState& roster, int last)
{
    const Table2<FieldValue>& t = roster.BettorTable;
    if (last > t.rows()) throw RuntimeError(err::SubscriptOutOfRange);
    std::vector<BettorRecord> rows;
    rows.reserve(static_cast<size_t>(std::max(last, 0)));
    for (int row = 1; row <= last; ++row) rows.push_back(BettorRecord{t(row, 1), t(row, 2)});
    return rows;
}

int bettorRowsInUse(const EventSettings& event, const RosterState& roster)
{
    return std::min(toIndex(event.MaxBettors.toNumber()), roster.BettorTable.rows());
}

std::vector<BettorEntry> entriesOfRowsInUse(const EventSettings& event, const RosterState& roster)
{
    return bettorEntries(bettorTableRows(roster, bettorRowsInUse(event, roster)));
}

std::vector<BettorRecord> readRosterRecords(const QString& path, const QString& readContext, int limit)
{
    InputFile file(path, readContext);
    ItemReader reader(file);
    std::vector<BettorRecord> records;
    while (!reader.atEnd()) {
        if (limit >= 0 && static_cast<int>(records.size()) >= limit) throw RuntimeError(err::SubscriptOutOfRange);
        BettorRecord r;
        r.number = reader.item();
        r.name = reader.item();
        records.push_back(r);
    }
    return records;
}

namespace {

QByteArray rosterBytes(const std::vector<BettorRecord>& records)
{
    QByteArray bytes;
    // A roster line is a number, a short name and its quotes: room for the
    // usual ones at once.
    bytes.reserve(static_cast<qsizetype>(records.size()) * 32);
    for (const BettorRecord& r : records) appendBettorRecordLine(bytes, r);
    return bytes;
}

}  // namespace

FilePair rosterPair(const EventSettings& event)
{
    return dataPair(event, names::Bettors, names::BettorsBackup, context::BettorsOutput, context::BettorsBackupOutput,
                    PairRemedy::Restore);
}

void writeRosterFile(const QString& path, const std::vector<BettorRecord>& records)
{
    Files::replaceWhole(path, rosterBytes(records));
}

void writeRosterPair(const EventSettings& event, const RosterState& roster)
{
    // The lines of the rows recordsOfBettorRows gives, made straight from the table.
    const Table2<FieldValue>& t = roster.BettorTable;
    const QByteArray bytes = underContext(context::BettorsOutput, [&] {
        QByteArray lines;
        lines.reserve(static_cast<qsizetype>(t.heldRows()) * 32);
        for (int row = 1; row <= t.rows(); ++row) {
            if (isBettorRow(roster, row)) appendBettorRecordLine(lines, t(row, 1), t(row, 2));
        }
        return lines;
    });
    rewritePair(rosterPair(event), bytes);
}

void writeRosterPair(const EventSettings& event, const std::vector<BettorRecord>& records, PairWrite write)
{
    // A record that cannot be written is the live file's failure.
    const QByteArray bytes = underContext(context::BettorsOutput, [&] { return rosterBytes(records); });
    rewritePair(rosterPair(event), bytes, write);
}

void clearRosterFiles(const EventSettings& event, RosterState& roster)
{
    const BettorRecord any = anyBettorRecord();
    rewritePair(rosterPair(event), rosterBytes({any}), PairWrite::Clear);

    Table2<FieldValue>& t = roster.BettorTable;
    for (int row = 1; row <= t.rows(); ++row) {
        t(row, 1) = row == 1 ? any.number : FieldValue::number(EmptySlotNumber);
        t(row, 2) = row == 1 ? any.name : FieldValue::text(QString());
    }
    roster.NextBettor = AnyBettorNumber + 1;
}

double highestBettorInBetFiles(const EventSettings& event)
{
    return underContext(context::BettorNumbersInput, [&] {
        // Most races of an event have no bets files: one look at the data
        // folder passes over those. A file it lists is opened as any other,
        // and when it cannot be listed every file is opened. A data path
        // holds its final backslash (setDataPath); one that does not is not
        // looked at.
        const std::optional<QSet<QString>> present =
            event.DataPath.endsWith(u'\\') ? Files::namesIn(event.DataPath) : std::nullopt;
        const auto mayHold = [&](const QString& base, int race) {
            return !present || present->contains(base + raceSuffix(race));
        };
        double highest = 0;
        for (int race = 1; race <= RaceCount; ++race) {
            // BetRecord: bettor, post, kind, amount.
            if (mayHold(names::Bets, race))
                highest = std::max(highest, highestInFile<4, 1>(raceFilePath(event, names::Bets, race)));
            // MultibetRecord: three posts, type, amount, bettor.
            if (mayHold(names::Multibets, race))
                highest = std::max(highest, highestInFile<6, 6>(raceFilePath(event, names::Multibets, race)));
        }
        return highest;
    });
}

void raiseNextBettorPastNumbersInUse(const EventSettings& event, RosterState& roster)
{
    const Table2<FieldValue>& t = roster.BettorTable;
    double next = std::max(roster.NextBettor, std::floor(highestBettorInBetFiles(event)) + 1);
    for (int row = 1; row <= t.rows(); ++row) {
        if (isEmptyRosterRow(roster, row)) continue;
        next = std::max({next, static_cast<double>(row) + 1, std::floor(t(row, 1).toNumber()) + 1});
    }
    roster.NextBettor = next;
}

}  // namespace qv
