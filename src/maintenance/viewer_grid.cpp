#include "maintenance/viewer_grid.h"

#include <QStringView>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <numeric>
#include <optional>

#include "common/numbers.h"
#include "common/radix_sort.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

int compareNumbers(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A cell as the generic sort compares it: as a number when it reads as one
// (cellNumber) and the other cell does too, else as the text shown. Each
// key is packed into two places, taken once per string of a column: its
// text's place among the column's distinct texts in the order texts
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

// A column's cells as strings: each string once, and each row's string
// among them. A text the list holds is one string for every row that shows
// it; a row label is made into a string of its own, kept in `labels` while
// the sort runs. Strings apart may hold the same text.
struct ColumnTexts {
    std::vector<uint32_t> idOf;         // per row
    std::vector<const QString*> texts;  // per string
};

// The strings of the key columns firstKey to firstKey + width - 1, each
// row's cells read once.
std::vector<ColumnTexts> columnTexts(const ViewerTexts& texts, const std::vector<ViewerRow>& rows, int firstKey,
                                     size_t width, std::deque<QString>& labels)
{
    constexpr uint32_t NotSeen = UINT32_MAX;
    std::vector<ColumnTexts> out(width);
    std::vector<uint32_t> idOfText(texts.size());
    for (size_t k = 0; k < width; ++k) {
        ColumnTexts& column = out[k];
        const int c = firstKey + static_cast<int>(k);
        std::fill(idOfText.begin(), idOfText.end(), NotSeen);
        column.idOf.resize(rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            const uint32_t cell = rows[r].cell(c);
            if (ViewerTexts::isLabel(cell)) {
                labels.push_back(texts.text(cell));
                column.idOf[r] = static_cast<uint32_t>(column.texts.size());
                column.texts.push_back(&labels.back());
                continue;
            }
            uint32_t& id = idOfText[cell];
            if (id == NotSeen) {
                id = static_cast<uint32_t>(column.texts.size());
                column.texts.push_back(&texts.at(cell));
            }
            column.idOf[r] = id;
        }
    }
    return out;
}

// The first eight characters of a text as one number that orders as they
// do, a shorter text filled with the lowest character. Plain while they
// are all below 128; a plain text of at most eight characters is whole in
// its lead and its size. Only the full comparison places any other text
// against a text of the same lead.
struct TextLead {
    uint64_t lead = 0;
    uint32_t id = 0;
    uint16_t size = 0;  // at most 9: longer than the lead
    bool plain = true;

    bool whole() const { return plain && size <= 8; }
};

TextLead textLead(const QString& text, uint32_t id)
{
    TextLead out;
    out.id = id;
    out.size = static_cast<uint16_t>(std::min<qsizetype>(text.size(), 9));
    for (qsizetype i = 0; i < 8; ++i) {
        const char16_t c = i < text.size() ? text[i].unicode() : 0;
        if (c >= 0x80) out.plain = false;
        out.lead = out.lead << 8 | (c & 0x7F);
    }
    return out;
}

// Strings of one text made one: afterwards the column's texts are its
// distinct texts in the order texts compare, each row's the place of its
// text among them.
void groupTexts(ColumnTexts& column)
{
    const size_t count = column.texts.size();
    const auto textOf = [&](const TextLead& t) { return QStringView(*column.texts[t.id]); };
    std::vector<TextLead> byText(count);
    for (size_t id = 0; id < count; ++id) byText[id] = textLead(*column.texts[id], static_cast<uint32_t>(id));
    std::sort(byText.begin(), byText.end(), [&](const TextLead& a, const TextLead& b) {
        if (a.plain && b.plain && a.lead != b.lead) return a.lead < b.lead;
        // The same lead: a text whole in it is a prefix of the other.
        if (a.plain && b.plain && (a.whole() || b.whole())) return a.size < b.size;
        return textOf(a).compare(textOf(b), Qt::CaseSensitive) < 0;
    });
    const auto sameText = [&](const TextLead& a, const TextLead& b) {
        if (a.plain && b.plain && (a.lead != b.lead || a.whole() || b.whole())) return a.lead == b.lead && a.size == b.size;
        return textOf(a) == textOf(b);
    };
    std::vector<uint32_t> placeOf(count);
    std::vector<const QString*> texts;
    for (size_t i = 0; i < count; ++i) {
        if (i == 0 || !sameText(byText[i - 1], byText[i])) texts.push_back(column.texts[byText[i].id]);
        placeOf[byText[i].id] = static_cast<uint32_t>(texts.size() - 1);
    }
    for (uint32_t& id : column.idOf) id = placeOf[id];
    column.texts = std::move(texts);
}

// The generic keys of a column's distinct texts, grouped by groupTexts.
std::vector<GenericKey> genericKeys(const ColumnTexts& column)
{
    const size_t count = column.texts.size();
    std::vector<GenericKey> keyOf(count);
    std::vector<std::pair<double, uint32_t>> numbers;
    for (size_t id = 0; id < count; ++id) {
        keyOf[id].text = static_cast<uint32_t>(id);
        if (const std::optional<double> x = cellNumber(*column.texts[id]))
            numbers.emplace_back(*x, static_cast<uint32_t>(id));
    }
    std::sort(numbers.begin(), numbers.end());
    int32_t place = -1;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i == 0 || numbers[i - 1].first < numbers[i].first) ++place;  // -0 and 0 are one number
        keyOf[numbers[i].second].number = place;
    }
    return keyOf;
}

// One place for each string of a column such that two cells compare
// as their places do: ties share a place. The places exist when the
// column's comparison is an order: always for numbers alone and for texts
// alone; for numbers among texts when no text's spelling falls between the
// spellings of two numbers, equal or not in the texts' order (" 5" < " 10"
// as numbers but " 10" < " 1a" < " 5" as texts), the cycle the generic
// sort's quirk makes. None otherwise.
struct ColumnPlaces {
    std::vector<uint32_t> placeOf;  // per string
    uint32_t count = 0;
};

std::optional<ColumnPlaces> genericPlaces(const std::vector<GenericKey>& keys)
{
    const size_t strings = keys.size();
    size_t numbers = 0;
    for (const GenericKey& k : keys) numbers += k.number >= 0;
    ColumnPlaces out;
    out.placeOf.resize(strings);
    if (numbers == strings || numbers == 0) {
        for (size_t id = 0; id < strings; ++id) {
            const uint32_t place = numbers == 0 ? keys[id].text : static_cast<uint32_t>(keys[id].number);
            out.placeOf[id] = place;
            out.count = std::max(out.count, place + 1);
        }
        return out;
    }
    // textsBelow[p]: how many texts that are no numbers have a text place below p.
    std::vector<uint32_t> textsBelow(strings + 1, 0);
    for (const GenericKey& k : keys)
        if (k.number < 0) ++textsBelow[k.text + 1];
    for (size_t p = 1; p <= strings; ++p) textsBelow[p] += textsBelow[p - 1];
    // The numbers by their number places: every number's spelling and the
    // highest spelling of the numbers up to its own may have no text between.
    std::vector<uint32_t> byNumber;
    byNumber.reserve(numbers);
    for (size_t id = 0; id < strings; ++id)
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
    std::vector<uint32_t> ordered(strings);
    std::iota(ordered.begin(), ordered.end(), uint32_t{0});
    std::sort(ordered.begin(), ordered.end(), [&](uint32_t a, uint32_t b) { return compareKeys(keys[a], keys[b]) < 0; });
    uint32_t place = 0;
    for (size_t i = 0; i < strings; ++i) {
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
    std::vector<std::pair<double, uint32_t>> sorted(values.size());
    for (size_t id = 0; id < values.size(); ++id) {
        if (std::isnan(values[id])) return std::nullopt;
        sorted[id] = {values[id], static_cast<uint32_t>(id)};
    }
    std::sort(sorted.begin(), sorted.end());
    ColumnPlaces out;
    out.placeOf.resize(values.size());
    uint32_t place = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0 && sorted[i - 1].first < sorted[i].first) ++place;  // -0 and 0 are one number
        out.placeOf[sorted[i].second] = place;
    }
    out.count = place + 1;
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

std::vector<size_t> viewerSortOrder(const ViewerTexts& texts, const std::vector<ViewerRow>& rows, int firstKey,
                                    int lastKey, GridSort code)
{
    const bool numeric = code == GridSort::NumericAscending || code == GridSort::NumericDescending;
    const bool descending = code == GridSort::GenericDescending || code == GridSort::NumericDescending;
    const size_t n = rows.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    if (n < 2 || firstKey > lastKey) return order;  // nothing would move
    const size_t width = static_cast<size_t>(lastKey - firstKey + 1);
    std::deque<QString> labels;
    std::vector<ColumnTexts> columns = columnTexts(texts, rows, firstKey, width, labels);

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
        struct Keyed {
            quint64 key;
            size_t row;
        };
        std::vector<Keyed> keyed(n);
        for (size_t r = 0; r < n; ++r) {
            quint64 key = 0;
            for (size_t k = 0; k < width; ++k) {
                const ColumnPlaces& p = *places[k];
                uint32_t place = p.placeOf[columns[k].idOf[r]];
                if (descending) place = p.count - 1 - place;
                key = key << bitsFor(p.count) | place;
            }
            keyed[r] = {key, r};
        }
        stableSortByKey(keyed);
        for (size_t i = 0; i < n; ++i) order[i] = keyed[i].row;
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
            groupTexts(columns[k]);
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

void sortViewerRows(const ViewerTexts& texts, std::vector<ViewerRow>& rows, int firstKey, int lastKey, GridSort code)
{
    putInOrder(rows, viewerSortOrder(texts, rows, firstKey, lastKey, code));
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
