#include "maintenance/viewer_grid.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>

#include "common/numbers.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

int compareNumbers(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

const QString NoCell;

// A cell that a short row lacks is empty.
const QString& cell(const ViewerRow& row, int column)
{
    return column < row.cells.size() ? row.cells[column] : NoCell;
}

// A cell as the generic sort compares it: as a number when it reads as one
// (cellNumber) and the other cell does too, else as the text shown. Each
// key is packed into two places, taken once per distinct text of a column:
// the text's place among the column's distinct texts in the order texts
// compare, and its place among the column's distinct numbers when it reads
// as one. Two keys compare by their number places when both have one, else
// by their text places: for every pair the answer the cells themselves
// give, the quirk of numbers against texts ("2" < "10" < "1a" < "2")
// included, so the sort makes the very comparisons it would make on the
// cells.
struct GenericKey {
    uint32_t text = 0;
    int32_t number = -1;  // -1: not a number
};

int compareKeys(const GenericKey& a, const GenericKey& b)
{
    if (a.number >= 0 && b.number >= 0) return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    return a.text < b.text ? -1 : (a.text > b.text ? 1 : 0);
}

// A column's distinct texts, viewed in the rows' own cells, which stay put
// while the sort runs, and each row's text among them.
struct ColumnTexts {
    std::vector<uint32_t> idOf;         // per row
    std::vector<const QString*> texts;  // per distinct text
};

// Rows of a list share their cells' texts (one string for every row that
// shows it), so a cell is first known by where its characters lie; only a
// string not seen before is looked up by its text.
class SharedStrings {
public:
    // The id `fresh` gives a string not seen before; the same id for every
    // cell sharing its characters.
    template <class Fresh>
    uint32_t idOf(const QString& text, Fresh fresh)
    {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        const QChar* data = text.constData();
        const qsizetype size = text.size();
        for (size_t i = slotOf(data, size);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (s.id == Free) {
                s = {data, size, fresh()};
                ++used_;
                return s.id;
            }
            if (s.data == data && s.size == size) return s.id;
        }
    }

private:
    static constexpr uint32_t Free = UINT32_MAX;
    struct Slot {
        const QChar* data = nullptr;
        qsizetype size = 0;
        uint32_t id = Free;
    };
    size_t slotOf(const QChar* data, qsizetype size) const
    {
        const uint64_t h = (reinterpret_cast<uintptr_t>(data) ^ (static_cast<uint64_t>(size) << 48)) *
                           0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
    }
    void grow()
    {
        std::vector<Slot> old(std::max<size_t>(slots_.size() * 2, 1024));
        old.swap(slots_);
        for (const Slot& s : old) {
            if (s.id == Free) continue;
            size_t i = slotOf(s.data, s.size);
            while (slots_[i].id != Free) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

ColumnTexts columnTexts(const std::vector<ViewerRow>& rows, int column)
{
    ColumnTexts out;
    out.idOf.resize(rows.size());
    SharedStrings shared;
    QHash<QStringView, uint32_t> ids;
    for (size_t r = 0; r < rows.size(); ++r) {
        const QString& text = cell(rows[r], column);
        out.idOf[r] = shared.idOf(text, [&] {
            const auto found = ids.constFind(QStringView(text));
            if (found != ids.constEnd()) return *found;
            const auto id = static_cast<uint32_t>(out.texts.size());
            ids.insert(QStringView(text), id);
            out.texts.push_back(&text);
            return id;
        });
    }
    return out;
}

// The first four characters of a text as one number that orders as they
// do, a shorter text filled with the lowest character. Plain unless one of
// them is a surrogate or lies past one: only the full comparison places
// such a text.
struct TextLead {
    uint64_t lead = 0;
    uint32_t id = 0;
    bool plain = true;
};

TextLead textLead(const QString& text, uint32_t id)
{
    TextLead out;
    out.id = id;
    for (qsizetype i = 0; i < 4; ++i) {
        const char16_t c = i < text.size() ? text[i].unicode() : 0;
        if (c >= 0xD800) out.plain = false;
        out.lead = out.lead << 16 | c;
    }
    return out;
}

// The generic keys of a column's distinct texts.
std::vector<GenericKey> genericKeys(const ColumnTexts& column)
{
    const size_t distinct = column.texts.size();
    std::vector<GenericKey> keyOf(distinct);
    std::vector<std::optional<double>> numberOf(distinct);
    std::vector<double> numbers;
    for (size_t id = 0; id < distinct; ++id) {
        numberOf[id] = cellNumber(*column.texts[id]);
        if (numberOf[id]) numbers.push_back(*numberOf[id]);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());  // -0 and 0 are one number
    bool allNumbers = true;
    for (size_t id = 0; id < distinct; ++id) {
        if (!numberOf[id]) {
            allNumbers = false;
            continue;
        }
        keyOf[id].number =
            static_cast<int32_t>(std::lower_bound(numbers.begin(), numbers.end(), *numberOf[id]) - numbers.begin());
    }
    // A column of numbers only never compares its cells as texts.
    if (!allNumbers) {
        // Distinct texts never compare equal, so their places are the same
        // whichever way the sort goes; most are told apart by their leads.
        std::vector<TextLead> byText(distinct);
        for (size_t id = 0; id < distinct; ++id) byText[id] = textLead(*column.texts[id], static_cast<uint32_t>(id));
        std::sort(byText.begin(), byText.end(), [&](const TextLead& a, const TextLead& b) {
            if (a.plain && b.plain && a.lead != b.lead) return a.lead < b.lead;
            return QStringView(*column.texts[a.id]).compare(QStringView(*column.texts[b.id]), Qt::CaseSensitive) < 0;
        });
        for (size_t place = 0; place < distinct; ++place) keyOf[byText[place].id].text = static_cast<uint32_t>(place);
    }
    return keyOf;
}

// One place for each distinct text of a column such that two cells compare
// as their places do: ties share a place. The places exist when the
// column's comparison is an order: always for numbers alone and for texts
// alone; for numbers among texts when no text's spelling falls between the
// spellings of two numbers that are not in the texts' order (" 5" < " 10"
// as numbers but " 10" < " 1a" < " 5" as texts), the cycle the generic
// sort's quirk makes. None otherwise.
struct ColumnPlaces {
    std::vector<uint32_t> placeOf;  // per distinct text
    uint32_t count = 0;
};

std::optional<ColumnPlaces> genericPlaces(const std::vector<GenericKey>& keys)
{
    const size_t distinct = keys.size();
    size_t numbers = 0;
    for (const GenericKey& k : keys) numbers += k.number >= 0;
    ColumnPlaces out;
    out.placeOf.resize(distinct);
    if (numbers == distinct || numbers == 0) {
        for (size_t id = 0; id < distinct; ++id) {
            const uint32_t place = numbers == 0 ? keys[id].text : static_cast<uint32_t>(keys[id].number);
            out.placeOf[id] = place;
            out.count = std::max(out.count, place + 1);
        }
        return out;
    }
    // textsBelow[p]: how many texts that are no numbers have a text place below p.
    std::vector<uint32_t> textsBelow(distinct + 1, 0);
    for (const GenericKey& k : keys)
        if (k.number < 0) ++textsBelow[k.text + 1];
    for (size_t p = 1; p <= distinct; ++p) textsBelow[p] += textsBelow[p - 1];
    // The numbers by their number places: every number's spelling and the
    // highest spelling of the numbers up to its own may have no text between.
    std::vector<uint32_t> byNumber;
    byNumber.reserve(numbers);
    for (size_t id = 0; id < distinct; ++id)
        if (keys[id].number >= 0) byNumber.push_back(static_cast<uint32_t>(id));
    std::sort(byNumber.begin(), byNumber.end(),
              [&](uint32_t a, uint32_t b) { return keys[a].number < keys[b].number; });
    uint32_t highest = 0;
    for (size_t i = 0; i < byNumber.size();) {
        size_t end = i;
        while (end < byNumber.size() && keys[byNumber[end]].number == keys[byNumber[i]].number) {
            highest = std::max(highest, keys[byNumber[end]].text);
            ++end;
        }
        for (size_t j = i; j < end; ++j) {
            const uint32_t own = keys[byNumber[j]].text;
            if (highest > own && textsBelow[highest] - textsBelow[own + 1] > 0) return std::nullopt;
        }
        i = end;
    }
    std::vector<uint32_t> ordered(distinct);
    std::iota(ordered.begin(), ordered.end(), uint32_t{0});
    std::sort(ordered.begin(), ordered.end(), [&](uint32_t a, uint32_t b) { return compareKeys(keys[a], keys[b]) < 0; });
    uint32_t place = 0;
    for (size_t i = 0; i < distinct; ++i) {
        if (i > 0 && compareKeys(keys[ordered[i - 1]], keys[ordered[i]]) < 0) ++place;
        out.placeOf[ordered[i]] = place;
    }
    out.count = place + 1;
    return out;
}

// The places of a column's leading numbers; none when one is not a number
// (it would tie with every other).
std::optional<ColumnPlaces> numericPlaces(const std::vector<double>& values)
{
    std::vector<double> sorted = values;
    for (const double v : sorted)
        if (std::isnan(v)) return std::nullopt;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    ColumnPlaces out;
    out.placeOf.resize(values.size());
    for (size_t id = 0; id < values.size(); ++id)
        out.placeOf[id] =
            static_cast<uint32_t>(std::lower_bound(sorted.begin(), sorted.end(), values[id]) - sorted.begin());
    out.count = static_cast<uint32_t>(sorted.size());
    return out;
}

int bitsFor(uint32_t count)
{
    return count <= 1 ? 0 : std::bit_width(count - 1);
}

// Print positions (1-based) of columns 0 to 6.
constexpr int Positions[] = {1, 10, 25, 55, 65, 90, 100};
constexpr int CutWidth = 20;

void printRow(const QStringList& cells)
{
    for (int c = 0; c < static_cast<int>(std::size(Positions)) && c < cells.size(); ++c) {
        QString text = cells[c];
        if (c == 2 || c == 4) text = text.left(CutWidth);
        Printer::column(Positions[c]);
        Printer::item(text);
    }
    Printer::endLine();
}

void setFont(const QString& name)
{
    Printer::setFontSize(8);
    Printer::setFontName(name);
    Printer::setFontSize(8);
}

}  // namespace

std::optional<GridSort> gridSortFor(const QString& direction, bool numeric)
{
    if (direction == QLatin1String("A")) return numeric ? GridSort::NumericAscending : GridSort::GenericAscending;
    if (direction == QLatin1String("D")) return numeric ? GridSort::NumericDescending : GridSort::GenericDescending;
    return std::nullopt;
}

std::vector<size_t> viewerSortOrder(const std::vector<ViewerRow>& rows, int firstKey, int lastKey, GridSort code)
{
    const bool numeric = code == GridSort::NumericAscending || code == GridSort::NumericDescending;
    const bool descending = code == GridSort::GenericDescending || code == GridSort::NumericDescending;
    const size_t n = rows.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    if (n < 2 || firstKey > lastKey) return order;  // nothing would move
    const size_t width = static_cast<size_t>(lastKey - firstKey + 1);
    std::vector<ColumnTexts> columns;
    columns.reserve(width);
    for (size_t k = 0; k < width; ++k) columns.push_back(columnTexts(rows, firstKey + int(k)));

    // When every key column's comparison is an order, a row's keys are its
    // places in them, packed into one number while they fit: the first key
    // highest, each place turned over for a descending sort. Rows with the
    // same number keep their order. The comparisons of any two rows are
    // those of their cells, so the rows end as the stable sort below puts
    // them.
    const auto sortByPlaces = [&](const std::vector<std::optional<ColumnPlaces>>& places) {
        int bits = 0;
        for (const std::optional<ColumnPlaces>& p : places) {
            if (!p) return false;
            bits += bitsFor(p->count);
        }
        if (bits > 64) return false;
        std::vector<std::pair<uint64_t, size_t>> keyed(n);
        for (size_t r = 0; r < n; ++r) {
            uint64_t key = 0;
            for (size_t k = 0; k < width; ++k) {
                const ColumnPlaces& p = *places[k];
                uint32_t place = p.placeOf[columns[k].idOf[r]];
                if (descending) place = p.count - 1 - place;
                key = key << bitsFor(p.count) | place;
            }
            keyed[r] = {key, r};
        }
        std::sort(keyed.begin(), keyed.end());
        for (size_t i = 0; i < n; ++i) order[i] = keyed[i].second;
        return true;
    };

    // Otherwise the rows stay where they are while the sort runs over their
    // positions, each row's keys taken once; the comparisons, and so the
    // order, are the ones of the rows compared cell by cell.
    const auto orderOf = [&](int o) { return descending ? o > 0 : o < 0; };
    if (numeric) {
        std::vector<std::vector<double>> values(width);
        std::vector<std::optional<ColumnPlaces>> places(width);
        for (size_t k = 0; k < width; ++k) {
            for (const QString* text : columns[k].texts) values[k].push_back(leadingNumber(*text));
            places[k] = numericPlaces(values[k]);
        }
        if (sortByPlaces(places)) return order;
        std::vector<double> keys(n * width);
        for (size_t r = 0; r < n; ++r)
            for (size_t k = 0; k < width; ++k) keys[r * width + k] = values[k][columns[k].idOf[r]];
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            for (size_t k = 0; k < width; ++k) {
                const int o = compareNumbers(keys[a * width + k], keys[b * width + k]);
                if (o != 0) return orderOf(o);
            }
            return false;
        });
    } else {
        std::vector<std::vector<GenericKey>> keyOf(width);
        std::vector<std::optional<ColumnPlaces>> places(width);
        for (size_t k = 0; k < width; ++k) {
            keyOf[k] = genericKeys(columns[k]);
            places[k] = genericPlaces(keyOf[k]);
        }
        if (sortByPlaces(places)) return order;
        std::vector<GenericKey> keys(n * width);
        for (size_t r = 0; r < n; ++r)
            for (size_t k = 0; k < width; ++k) keys[r * width + k] = keyOf[k][columns[k].idOf[r]];
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            for (size_t k = 0; k < width; ++k) {
                const int o = compareKeys(keys[a * width + k], keys[b * width + k]);
                if (o != 0) return orderOf(o);
            }
            return false;
        });
    }
    return order;
}

void sortViewerRows(std::vector<ViewerRow>& rows, int firstKey, int lastKey, GridSort code)
{
    const std::vector<size_t> order = viewerSortOrder(rows, firstKey, lastKey, code);
    std::vector<ViewerRow> sorted;
    sorted.reserve(rows.size());
    // Nothing below can fail: the rows only move.
    for (const size_t r : order) sorted.push_back(std::move(rows[r]));
    rows = std::move(sorted);
}

void printViewerRows(const QStringList& titles, const std::vector<QStringList>& rows, bool endJob)
{
    setFont(QStringLiteral("Courier New"));
    printRow(titles);
    setFont(QStringLiteral("Courier"));
    Printer::endLine();
    for (const QStringList& row : rows) {
        printRow(row);
        setFont(QStringLiteral("Courier"));
        Printer::endLine();
    }
    if (endJob) Printer::endDoc();
}

}  // namespace qv
