/*
 * Builds and edits the viewer's lists. It reads the roster rows up to the first blank number, and
 * stores each distinct cell text once, with place 0 as the empty text and high-bit cells standing
 * for row labels that are turned into text only when read. It compares roster and horse records
 * field by field, and removes a record's row while renumbering everything below it. Rows hold only
 * places into the list's ViewerTexts, so rowTexts and appendRow go through `texts` for every cell.
 */
#include "maintenance/viewer_list.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "common/roster_file.h"

namespace qv {

std::vector<BettorRecord> viewerRoster(const RosterState& roster)
{
    // The rows before the first whose number shows blank; the rows after it
    // (up to the capacity) are not copied.
    const Table2<FieldValue>& t = roster.BettorTable;
    // `last` counts the filled rows: with rows 1 to 3 numbered and row 4 blank, the loop stops at
    // last = 3.
    int last = 0;
    while (last < t.rows() && !t(last + 1, 1).toText().isEmpty()) ++last;
    return bettorTableRows(roster, last);
}

ViewerRemoval refusedRemoval(const ViewerList& shown, const QString& message)
{
    ViewerRemoval out = refusedResult<ViewerRemoval>(message);
    out.list = shown;
    return out;
}

ViewerTexts::ViewerTexts(Precision labels) : texts_{QString()}, labels_(labels)
{
    // Registers the empty text at place 0, so add("") returns 0, the same value ViewerRow::cell
    // gives for a column past `count`.
    places_.insert(QString(), 0);
}

uint32_t ViewerTexts::add(const QString& text)
{
    // A text already held keeps its first place; no second copy is stored.
    if (const auto it = places_.constFind(text); it != places_.constEnd()) return *it;
    const auto place = static_cast<uint32_t>(texts_.size());
    places_.insert(text, place);
    texts_.push_back(text);
    return place;
}

uint32_t ViewerTexts::append(const QString& text)
{
    // The text is not entered into places_, so a later add of the same text stores it again.
    texts_.push_back(text);
    return static_cast<uint32_t>(texts_.size() - 1);
}

QString ViewerTexts::text(uint32_t cell) const
{
    // A label cell holds a number rather than a place, so it must not index texts_.
    if (isLabel(cell)) return rowLabel(static_cast<int>(labelOf(cell)), labels_);
    return texts_[cell];
}

QStringList ViewerList::rowTexts(size_t row) const
{
    const ViewerRow& r = rows[row];
    QStringList out;
    out.reserve(r.count);
    for (int c = 0; c < r.count; ++c) out << texts.text(r.cells[static_cast<size_t>(c)]);
    return out;
}

void ViewerList::appendRow(const QStringList& cells, int record)
{
    ViewerRow row;
    // Texts past ViewerRow::MaxColumns (7) are dropped.
    row.count = static_cast<int>(std::min<qsizetype>(cells.size(), ViewerRow::MaxColumns));
    for (int c = 0; c < row.count; ++c) row.cells[static_cast<size_t>(c)] = texts.add(cells[c]);
    row.record = record;
    rows.push_back(row);
}

namespace {

bool sameField(const FieldValue& a, const FieldValue& b)
{
    if (a.kind() != b.kind()) return false;
    // Compares bit patterns, so 0.0 and -0.0 differ while two identical NaNs match.
    if (a.isNumber()) return std::bit_cast<uint64_t>(a.rawNumber()) == std::bit_cast<uint64_t>(b.rawNumber());
    // Fields of the same kind that are neither number nor text count as equal.
    return !a.isText() || a.rawText() == b.rawText();
}

}  // namespace

bool sameRoster(const std::vector<BettorRecord>& a, const std::vector<BettorRecord>& b)
{
    // The four-iterator form makes rosters of different lengths unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const BettorRecord& x, const BettorRecord& y) {
        return sameField(x.number, y.number) && sameField(x.name, y.name);
    });
}

bool sameHorses(const HorseRecords& a, const HorseRecords& b)
{
    // This three-iterator form needs `b` to be at least as long as `a`; any entries of `b` beyond
    // that are not compared.
    return std::equal(a.begin(), a.end(), b.begin(), [](const HorseRecord& x, const HorseRecord& y) {
        return sameField(x.post, y.post) && sameField(x.pool, y.pool) && sameField(x.number, y.number) &&
               sameField(x.name, y.name);
    });
}

ViewerList withoutRecord(const ViewerList& shown, int record, int& row)
{
    ViewerList out = shown;
    const auto gone = std::find_if(out.rows.begin(), out.rows.end(), [&](const ViewerRow& r) {
        // Rows with record 0 never match, so a non-positive `record` removes nothing.
        return record > 0 && r.record == record;
    });
    row = 0;
    if (gone == out.rows.end()) return out;
    row = static_cast<int>(gone - out.rows.begin()) + 1;
    for (auto r = out.rows.erase(gone); r != out.rows.end(); ++r) {
        // Later records shift down by one: if record 5 goes, record 6 becomes 5.
        if (r->record > record) --r->record;
        // Only a label in column 0 is renumbered: label 7 becomes 6.
        if (r->count > 0 && ViewerTexts::isLabel(r->cells[0]))
            r->cells[0] = ViewerTexts::label(ViewerTexts::labelOf(r->cells[0]) - 1);
    }
    return out;
}

QString rowLabel(int label, Precision p)
{
    char digits[PlainWholeNumberChars];
    // When plainWholeNumberChars gives no end pointer, the label falls back to plainNumberText.
    if (const char* const end = plainWholeNumberChars(label, p, digits))
        return QString::fromLatin1(digits, static_cast<qsizetype>(end - digits));
    return plainNumberText(label, p);
}

}  // namespace qv
