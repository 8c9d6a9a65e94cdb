#include "maintenance/multibets_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>
#include <functional>

#include "common/appended_lines.h"
#include "common/roster_index.h"

#include "common/banner.h"
#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/numbers.h"
#include "common/record_line.h"
#include "common/tables.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

namespace {


constexpr int Columns = 6;

// The same records, every number to its bits.
bool sameMultibets(const std::vector<MultibetRecord>& a, const std::vector<MultibetRecord>& b)
{
    const auto bits = [](double x) { return std::bit_cast<uint64_t>(x); };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const MultibetRecord& x, const MultibetRecord& y) {
        return bits(x.first) == bits(y.first) && bits(x.second) == bits(y.second) && bits(x.third) == bits(y.third) &&
               x.type == y.type && bits(x.amount) == bits(y.amount) && bits(x.bettor) == bits(y.bettor);
    });
}

ViewerList emptyGrid(int race)
{
    ViewerList l;
    l.file = ViewerFile::Multibets;
    l.race = race;
    l.widths = {700, 700, 2000, 1000, 1000, 1000};
    l.titles = {QStringLiteral("Rec Nbr"), QStringLiteral("Btr Nbr"), QStringLiteral("Bettor"),
                QStringLiteral("Bet Type"), QStringLiteral("Horse Nbrs"), QStringLiteral("Amount Bet")};
    return l;
}

QString signedText(double x)
{
    return signedNumberText(x, Precision::Single);
}

// The sum of the amounts: shown at the single precision of its terms, or
// in full when it has grown past what that can hold.
QString totalText(double total)
{
    try {
        return plainNumberText(total, Precision::Single);
    } catch (const RuntimeError& e) {
        if (e.number() != err::Overflow) throw;
        return plainNumberText(total, Precision::Double);
    }
}

QString horsesText(const MultibetRecord& r)
{
    if (r.first < 1 || r.first > PostCount) return signedText(r.first) + viewer::BadHorseNumber;
    if (r.second < 1 || r.second > PostCount) return signedText(r.second) + viewer::BadHorseNumber;
    if (r.third < 0 || r.third > PostCount) return signedText(r.third) + viewer::BadHorseNumber;
    return signedText(r.first) + u' ' + signedText(r.second) + u' ' + signedText(r.third);
}

QString amountText(double amount)
{
    if (amount < 0.01 || amount > 1000) return signedText(amount) + viewer::BadBetAmount;
    return signedText(amount);
}

// Each cell text of a column made once per distinct value of the records'
// fields (told apart by their bits, so -0 and 0 are never taken for one
// another), and held once in the list's texts: the records repeat a few
// thousand bettors, the combinations and the amounts, and the rows then
// refer to one text. `Text` is what is kept: the text's place, or places.
template <size_t Fields, class Text = uint32_t>
class CellTexts {
public:
    using Key = std::array<uint64_t, Fields>;
    template <class Make>
    const Text& of(const std::array<double, Fields>& values, Make make)
    {
        Key key{};
        std::memcpy(key.data(), values.data(), sizeof key);
        if ((texts_.size() + 1) * 2 > slots_.size()) grow();
        const size_t mask = slots_.size() - 1;
        for (size_t i = slot(key); ; i = (i + 1) & mask) {
            const uint32_t at = slots_[i];
            if (at == Free) {
                keys_.push_back(key);
                texts_.push_back(make());
                slots_[i] = static_cast<uint32_t>(texts_.size() - 1);
                return texts_.back();
            }
            if (same(keys_[at], key)) return texts_[at];
        }
    }

private:
    static constexpr uint32_t Free = UINT32_MAX;

    static bool same(const Key& a, const Key& b)
    {
        for (size_t f = 0; f < Fields; ++f) {
            if (a[f] != b[f]) return false;
        }
        return true;
    }

    // The bits of round amounts and posts differ high up: mixed down, and
    // the slot taken from the top bits of the mix.
    size_t slot(const Key& key) const
    {
        uint64_t h = 0;
        for (const uint64_t k : key) {
            h = (h ^ k) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        return static_cast<size_t>((h * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void grow()
    {
        const size_t size = slots_.empty() ? 64 : slots_.size() * 2;
        shift_ = 64;
        for (size_t n = size; n > 1; n >>= 1) --shift_;
        slots_.assign(size, Free);
        const size_t mask = size - 1;
        for (size_t at = 0; at < keys_.size(); ++at) {
            size_t i = slot(keys_[at]);
            while (slots_[i] != Free) i = (i + 1) & mask;
            slots_[i] = static_cast<uint32_t>(at);
        }
    }

    std::vector<uint32_t> slots_;
    std::vector<Key> keys_;
    // A deque: the texts handed out stay where they are as more are added.
    std::deque<Text> texts_;
    int shift_ = 64;
};

// A removal's grid made from what it showed, given the records the file
// read back whole holds; none when the file must be listed afresh.
using ShownLess = std::function<std::optional<ViewerList>(const std::vector<MultibetRecord>&)>;

// Lists the race's live file into a grid, as the display and the removal
// both leave it; the grid is `shownLess`'s when it gives one.
ViewerList listRace(const EventSettings& event, RaceState& raceState, RosterState& roster, int race,
                    const QString& openContext, const QString& banner, size_t expected = 0,
                    const ShownLess& shownLess = {})
{
    // Every row of the freshly sized tables an end of the bets, the type
    // empty as sizing leaves it.
    sizeRefundTables(event, raceState);
    const int tableRows = raceState.RefundRows.rows();
    raceState.RefundRows.fillRows({0, 0, 0, singleNumber(EndOfBetsAmount), 0});
    roster.AmountTotal = 0;

    MultibetsListing read = readMultibetsListing(event, race, openContext, expected);
    ViewerList l;
    if (!read.opened) {
        // The file could not be opened: no rows at all. A missing file is
        // no bets yet, not something to report.
        l = emptyGrid(race);
        l.quiet = read.status.error() == err::FileNotFound;
    } else {
        double total = 0;
        for (const MultibetRecord& r : read.records) total = finiteNumber(total + r.amount);
        std::optional<ViewerList> less;
        if (shownLess && read.status.isComplete() && read.wholeRecords) less = shownLess(read.records);
        if (less)
            l = std::move(*less);
        else
            l = multibetsList(race, std::move(read.records), viewerRoster(roster));
        roster.AmountTotal = total;
        // More records than the work tables hold are all listed, but the
        // list may not be written back: the tables would lose the rest.
        const int count = static_cast<int>(l.multibets.size());
        for (int k = 1; k <= count && k <= tableRows; ++k) putInRefundRow(raceState, k, l.multibets[k - 1]);
        l.wholeRecords = read.wholeRecords && count <= tableRows;
    }
    l.status = read.status;
    l.banner = banner;
    return l;
}

}  // namespace

MultibetsListing readMultibetsListing(const EventSettings& event, int race, const QString& openContext, size_t expected)
{
    MultibetsListing out;
    out.records.reserve(expected);
    try {
        // The exotic bets file takes the live bets journal's place.
        closeLiveBetJournal();
        platform::InputFile file(raceFilePath(event, names::Multibets, race), openContext);
        out.opened = true;
        // A part record at the end is no record (common/appended_lines.h).
        if (leaveOutPartRecord(file, MultibetRecordItems)) out.wholeRecords = false;
        underContext(viewer::MultibetsRecords, [&] {
            ItemReader reader(file);
            // An item that is not a number, or one too large for the single
            // precision the files are rewritten at, keeps the field's 0; the
            // record is still listed.
            const auto number = [&](double& field) {
                try {
                    const double v = reader.number();
                    static_cast<void>(singleNumber(v));
                    field = v;
                } catch (const RuntimeError& e) {
                    if (e.number() != err::TypeMismatch && e.number() != err::Overflow) throw;
                    out.wholeRecords = false;
                }
            };
            // Read into one item over and over: a code like the last one
            // makes no new text, and a record holds the program's own copy
            // of a known code rather than one of its own.
            FieldValue typeItem;
            try {
                while (!reader.atEnd()) {
                    MultibetRecord r;
                    number(r.first);
                    number(r.second);
                    number(r.third);
                    reader.itemInto(typeItem);
                    r.type = sharedTypeCode(typeItem.toText());
                    number(r.amount);
                    number(r.bettor);
                    out.records.push_back(r);
                }
            } catch (const RuntimeError& e) {
                // A last record cut off by the end of the file ends the list.
                if (e.number() != err::InputPastEndOfFile) throw;
                out.wholeRecords = false;
            }
        });
    } catch (const RuntimeError& e) {
        out.status = LoadStatus::failed(e);
    }
    return out;
}

ViewerList multibetsList(int race, std::vector<MultibetRecord> records, std::vector<BettorRecord> roster)
{
    ViewerList l = emptyGrid(race);

    const RosterIndex names(roster);

    l.rows.reserve(records.size() + 2);
    l.rows.push_back(ViewerRow{});
    double total = 0;
    ViewerTexts& texts = l.texts;
    // A bettor's number, and the number with the name, made together.
    CellTexts<1, std::pair<uint32_t, uint32_t>> bettors;
    CellTexts<1> amounts;
    CellTexts<3> horses;
    // The few type codes the records hold, each looked up by its text.
    std::vector<std::pair<QString, uint32_t>> types;
    const auto typeText = [&](const QString& type) {
        for (const auto& [known, place] : types)
            if (known == type) return place;
        const uint32_t place = texts.add(type);
        if (types.size() < 16) types.emplace_back(type, place);
        return place;
    };
    for (size_t i = 0; i < records.size(); ++i) {
        const MultibetRecord& r = records[i];
        const auto k = static_cast<uint32_t>(i) + 1;
        const auto [bettor, bettorText] = bettors.of({r.bettor}, [&] {
            const QString number = signedText(r.bettor);
            const BettorRecord* found = r.bettor == 0 ? nullptr : names.find(r.bettor);
            const QString text = number + (found ? u' ' + found->name.toText() : viewer::BadBettorNumber);
            return std::pair{texts.add(number), texts.add(text)};
        });
        ViewerRow row;
        row.count = Columns;
        row.record = static_cast<int>(k);
        row.cells = {ViewerTexts::label(k + 1), bettor, bettorText, typeText(r.type),
                     horses.of({r.first, r.second, r.third}, [&] { return texts.add(horsesText(r)); }),
                     amounts.of({r.amount}, [&] { return texts.add(amountText(r.amount)); })};
        l.rows.push_back(row);
        total = finiteNumber(total + r.amount);
    }
    QStringList totals;
    for (int c = 0; c < Columns - 2; ++c) totals << QString();
    totals << viewer::TotalBets << totalText(total);
    l.appendRow(totals);
    l.multibets = std::move(records);
    l.roster = std::make_shared<const std::vector<BettorRecord>>(std::move(roster));
    return l;
}

ViewerList DisplayMultibetFile(const EventSettings& event, RaceState& raceState, RosterState& roster)
{
    const int race = event.currentRace();
    return listRace(event, raceState, roster, race, viewer::MultibetsOpenDisplay, bannerText(event));
}

ViewerRemoval RemoveSelectedMultibet(const EventSettings& event, RaceState& raceState, RosterState& roster,
                                     const ViewerList& shown, int record)
{
    ViewerRemoval out;
    const int race = event.currentRace();
    // Only a whole list of this race's live file may be written back: a
    // missing file's display (failed) would otherwise empty the backup too.
    if (shown.file != ViewerFile::Multibets || !shown.complete() || shown.race != race)
        return refusedRemoval(shown, viewer::RemoveMultibetRefused);
    std::vector<MultibetRecord> kept;
    const auto all = static_cast<int>(shown.multibets.size());
    const int removed = record >= 1 && record <= all ? record : all + 1;
    kept.reserve(shown.multibets.size());
    kept.insert(kept.end(), shown.multibets.begin(), shown.multibets.begin() + (removed - 1));
    if (removed <= all) kept.insert(kept.end(), shown.multibets.begin() + removed, shown.multibets.end());
    try {
        rewriteMultibetsPair(event, race, kept);
    } catch (const PairError& e) {
        if (e.kind() == PairError::Kind::BackupAhead) return refusedRemoval(shown, e.message());
        // The live file holds the removal: it is listed as it is now.
        out.warning = e;
    } catch (const RuntimeError& e) {
        out.outcome = ViewerRemoval::Outcome::Failed;
        out.message = fileErrorText(e);
        out.list = emptyGrid(race);
        out.list.status = LoadStatus::failed(e);
        out.list.banner = event.Banner.toText();
        return out;
    }
    // The file as it was written: the grid is the shown one less the removed
    // row. Anything else (another computer's write on a share, a record that
    // does not read back as it was) is listed afresh.
    int row = 0;
    bool less = false;
    const ShownLess shownLess = [&](const std::vector<MultibetRecord>& records) -> std::optional<ViewerList> {
        if (!sameMultibets(records, kept) || shown.rows.size() < 2 || shown.rows.back().count != Columns ||
            !shown.roster || !sameRoster(*shown.roster, viewerRoster(roster)))
            return std::nullopt;
        ViewerList l = withoutRecord(shown, record, row);
        double total = 0;
        for (const MultibetRecord& r : records) total = finiteNumber(total + r.amount);
        l.rows.back().cells[Columns - 1] = l.texts.append(totalText(total));
        l.multibets = records;
        l.caption.reset();
        less = true;
        return l;
    };
    out.outcome = ViewerRemoval::Outcome::Done;
    out.list = listRace(event, raceState, roster, race, viewer::MultibetsOpenRelist, event.Banner.toText(),
                        kept.size(), shownLess);
    if (less) out.lessRow = row;
    return out;
}

}  // namespace qv
