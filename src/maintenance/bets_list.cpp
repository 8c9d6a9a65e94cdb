#include "maintenance/bets_list.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "common/roster_index.h"

#include "common/field_value.h"
#include "common/float_bits_index.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "platform/errors.h"
#include "platform/file_context.h"

namespace qv {

QString bets_list::backupCaption(int race)
{
    return QStringLiteral(" Race ") + signedNumberText(race, Precision::Double) + QStringLiteral("  Backup Bets");
}

QString bets_list::afterRemovalCaption(int race)
{
    return QStringLiteral(" Race ") + signedNumberText(race, Precision::Double) + QStringLiteral(" Bets");
}

namespace {

// Amounts outside these are not bets the sheet takes; compared at the
// records' own precision so that "0.01" and "1000" read back valid.
constexpr float LowestAmount = 0.01f;
constexpr float HighestAmount = 1000.0f;
constexpr int HorseNameWidth = 20;

QString single(float x)
{
    return signedNumberText(x, Precision::Single);
}

QString bettorText(const RosterIndex& roster, float bettor)
{
    if (bettor == 0) return bets_list::BadBettor;
    if (const BettorRecord* r = roster.find(bettor)) return r->name.toText();
    return single(bettor) + bets_list::BadBettor;
}

// The post value of each of the 21 horse records (the leading number of its
// item, an empty item 0) with its name cut to the grid's width, taken once
// per display.
struct FieldIndex {
    explicit FieldIndex(const HorseRecords& horses)
    {
        for (size_t i = 0; i < horses.size(); ++i) {
            posts[i] = leadingNumber(horses[i].post.toText());
            names[i] = horses[i].name.toText().left(HorseNameWidth);
        }
    }
    std::array<double, PostCount> posts{};
    std::array<QString, PostCount> names;
};

QString horseText(const FieldIndex& field, float post)
{
    if (post < 1 || post > PostCount) return bets_list::BadHorse;
    for (size_t i = 0; i < field.posts.size(); ++i) {
        if (field.posts[i] == static_cast<double>(post)) return field.names[i];
    }
    return bets_list::BadHorse;
}

QString kindText(float kind)
{
    if (kind == BetKind::Win) return QStringLiteral(" Win  ");
    if (kind == BetKind::Place) return QStringLiteral(" Place");
    if (kind == BetKind::Show) return QStringLiteral(" Show ");
    return bets_list::BadKind;
}

QString amountText(float amount)
{
    if (amount < LowestAmount || amount > HighestAmount) return bets_list::BadAmount;
    return single(amount);
}

// Each cell text of a column made once per distinct value of the records'
// field (FloatBitsIndex) and held once in the list's texts: the records
// repeat a few thousand bettor numbers, the posts, kinds and amounts, and
// the rows then refer to one text. Whole numbers from 0 up to DirectLimit
// are found by their value, the rest by their bits.
class CellTexts {
public:
    explicit CellTexts(ViewerTexts& texts) : texts_(texts) {}

    template <class Make>
    uint32_t of(float x, Make make)
    {
        if (x >= 0 && x < DirectLimit && !std::signbit(x) && x == std::floor(x)) {
            const size_t i = static_cast<size_t>(x);
            if (i >= direct_.size()) direct_.resize(i + 1, NotMade);
            if (direct_[i] == NotMade) direct_[i] = texts_.add(make(x));
            return direct_[i];
        }
        return byBits_.of(x, [&] { return texts_.add(make(x)); });
    }

private:
    static constexpr float DirectLimit = 65536;
    static constexpr uint32_t NotMade = UINT32_MAX;

    ViewerTexts& texts_;
    std::vector<uint32_t> direct_;
    FloatBitsIndex byBits_;
};

// The sum of the amounts at the records' precision while it fits one.
QString totalText(double total)
{
    const bool fitsSingle = total >= -FLT_MAX && total <= FLT_MAX;
    return plainNumberText(total, fitsSingle ? Precision::Single : Precision::Double);
}

double amountSum(const std::vector<BetRecord>& records)
{
    double total = 0;
    for (const BetRecord& r : records) total += r.amount;
    return total;
}

// The title row and widths of every bets display, no rows yet.
ViewerList emptyBetsList(ViewerFile file, int race)
{
    ViewerList list;
    list.file = file;
    list.race = race;
    // The record numbers in their plain form at double precision.
    list.texts = ViewerTexts(Precision::Double);
    list.widths = {800, 800, 2000, 800, 3000, 1200, 1200};
    list.titles = {QStringLiteral("Rec Nbr"),   QStringLiteral("Btr Nbr"),  QStringLiteral("Bettor"),
                   QStringLiteral("Horse Nbr"), QStringLiteral("Horse Name"), QStringLiteral("Position"),
                   QStringLiteral("Amount Bet")};
    return list;
}

// Reads one bets file of the race into BetTable (rows past the records
// 0,0,0,9999) and clears PoolTable. Error 9 when the file holds more
// records than BetTable has rows; those that fit are stored first.
std::vector<BetRecord> loadBetTable(const EventSettings& event, RaceState& raceState, const QString& base, int race,
                                    const QString& fileContext)
{
    const int capacity = raceState.BetTable.rows();
    const BetsFileRead read = readBetsFileAs(event, base, race, fileContext, capacity);
    const int stored = std::min(capacity, static_cast<int>(read.records.size()));
    for (int row = 1; row <= stored; ++row) {
        const BetRecord& r = read.records[static_cast<size_t>(row - 1)];
        raceState.BetTable(row, 1) = r.bettor;
        raceState.BetTable(row, 2) = r.post;
        raceState.BetTable(row, 3) = r.kind;
        raceState.BetTable(row, 4) = r.amount;
    }
    // The rows past the records, up to the capacity, each an end of the bets:
    // one fill, not a row written at a time.
    if (stored < capacity) raceState.BetTable.fillRowsFrom(stored + 1, {0, 0, 0, EndOfBetsAmount});
    // Every pool row, the totals row too: no money, a blank odds text.
    const FieldValue none = FieldValue::number(0);
    raceState.PoolTable.fillRows({none, none, none, none, FieldValue::text(QStringLiteral(" "))});
    // More records than the table holds is a failure of the read.
    if (read.tooMany) throw RuntimeError(err::SubscriptOutOfRange, fileContext);
    return read.records;
}

HorseRecords horseTableRecords(const RaceState& raceState)
{
    HorseRecords horses;
    for (int post = 1; post <= PostCount; ++post) {
        HorseRecord& h = horses[static_cast<size_t>(post - 1)];
        h.post = raceState.HorseTable(post, 1);
        h.pool = raceState.HorseTable(post, 2);
        h.number = raceState.HorseTable(post, 3);
        h.name = raceState.HorseTable(post, 4);
    }
    return horses;
}

// The filled display, AmountTotal set to its total.
ViewerList filledList(RosterState& roster, ViewerFile file, int race, const std::vector<BetRecord>& records,
                      const HorseRecords& horses, const ViewerList& start)
{
    ViewerList list = betsList(file, race, records, viewerRoster(roster), horses);
    list.banner = start.banner;
    list.caption = start.caption;
    roster.AmountTotal = amountSum(records);
    return list;
}

// The same records, every field to its bits.
bool sameBets(const std::vector<BetRecord>& a, const std::vector<BetRecord>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(BetRecord)) == 0);
}

// The grid after a removal whose file read back holds `records`, the shown
// records less `record`: the shown list less that record's row, as the
// listing of `records` shows it. None when `shown` does not end in its
// totals row, or its names were made from another roster or other horses
// than the listing would take.
std::optional<ViewerList> shownLessRecord(const ViewerList& shown, int record, const std::vector<BetRecord>& records,
                                          const ViewerList& start, const RosterState& roster,
                                          const RaceState& raceState, int& row)
{
    if (shown.rows.size() < 2 || shown.rows.back().count != 7 || !shown.roster || !shown.horses) return std::nullopt;
    if (!sameHorses(*shown.horses, horseTableRecords(raceState)) || !sameRoster(*shown.roster, viewerRoster(roster)))
        return std::nullopt;
    ViewerList list = withoutRecord(shown, record, row);
    list.file = start.file;
    list.race = start.race;
    list.banner = start.banner;
    list.caption = start.caption;
    list.bets = records;
    list.rows.back().cells[6] = list.texts.append(totalText(amountSum(records)));
    return list;
}

ViewerList failedList(ViewerList list, const RuntimeError& e)
{
    list.rows.clear();
    list.bets.clear();
    list.status = LoadStatus::failed(e);
    return list;
}

}  // namespace

ViewerList betsList(ViewerFile file, int race, const std::vector<BetRecord>& records,
                    std::vector<BettorRecord> roster, const HorseRecords& horses)
{
    ViewerList list = emptyBetsList(file, race);
    const RosterIndex index(roster);
    const FieldIndex field(horses);
    list.rows.reserve(records.size() + 2);
    CellTexts bettors(list.texts), names(list.texts), posts(list.texts), horseNames(list.texts), kinds(list.texts),
        amounts(list.texts);
    uint32_t k = 0;
    for (const BetRecord& r : records) {
        ++k;
        ViewerRow row;
        row.record = static_cast<int>(k);
        row.count = 7;
        row.cells = {ViewerTexts::label(k),
                     bettors.of(r.bettor, single),
                     names.of(r.bettor, [&](float bettor) { return bettorText(index, bettor); }),
                     posts.of(r.post, single),
                     horseNames.of(r.post, [&](float post) { return horseText(field, post); }),
                     kinds.of(r.kind, [](float kind) { return single(kind) + kindText(kind); }),
                     amounts.of(r.amount, amountText)};
        list.rows.push_back(row);
    }
    list.rows.push_back(ViewerRow{});
    list.appendRow({QString(), QString(), QString(), QString(), QString(), viewer::TotalBets,
                    totalText(amountSum(records))});
    list.bets = records;
    list.roster = std::make_shared<const std::vector<BettorRecord>>(std::move(roster));
    list.horses = horses;
    return list;
}

ViewerList DisplayBetFile(const EventSettings& event, RaceState& raceState, RosterState& roster, ViewerFile file)
{
    const bool backup = file == ViewerFile::BetsBackup;
    ViewerList list = emptyBetsList(file, 0);
    list.banner = event.Banner.toText();
    try {
        list.race = event.currentRace();
        if (backup) list.caption = bets_list::backupCaption(list.race);
        const std::vector<BetRecord> records =
            loadBetTable(event, raceState, backup ? names::BetsBackup : names::Bets, list.race,
                         backup ? bets_list::BetsBackupInput : bets_list::BetsInput);
        underContext(bets_list::HorsesInput, [&] {
            const LoadStatus horses = ReadHorsesFile(event, raceState, list.race);
            if (horses.isFailed()) throw horses.failure();
        });
        ViewerList start = list;
        start.caption = bets_list::Caption;
        return filledList(roster, file, list.race, records, horseTableRecords(raceState), start);
    } catch (const RuntimeError& e) {
        return failedList(list, e);
    }
}

ViewerRemoval RemoveSelectedBet(const EventSettings& event, RaceState& raceState, RosterState& roster,
                                const ViewerList& shown, int record)
{
    ViewerRemoval removal;
    const bool betsShown = shown.file == ViewerFile::Bets || shown.file == ViewerFile::BetsBackup;
    int race = 0;
    try {
        race = event.currentRace();
    } catch (const RuntimeError&) {
        race = 0;
    }
    if (!betsShown || !shown.complete() || race == 0 || shown.race != race)
        return refusedResult<ViewerRemoval>(viewer::RemoveBetRefused);
    std::vector<BetRecord> kept;
    kept.reserve(shown.bets.size());
    for (size_t i = 0; i < shown.bets.size(); ++i) {
        if (static_cast<int>(i) + 1 != record) kept.push_back(shown.bets[i]);
    }
    ViewerList start = emptyBetsList(ViewerFile::Bets, race);
    start.banner = shown.banner;
    start.caption = bets_list::afterRemovalCaption(race);
    try {
        try {
            // The backup's own records less one may go over both files.
            rewriteBetsPair(event, race, kept,
                            shown.file == ViewerFile::BetsBackup ? PairWrite::BackupRecords : PairWrite::Records);
        } catch (const PairError& e) {
            if (e.kind() == PairError::Kind::BackupAhead) return refusedResult<ViewerRemoval>(e.message());
            // The bets file holds the removal: it is listed as it is now.
            removal.warning = e;
        }
        const std::vector<BetRecord> records = loadBetTable(event, raceState, names::Bets, race, bets_list::BetsInput);
        // The file as it was written: the grid is the shown one less the
        // removed row. Anything else (another computer's write on a share,
        // a record that does not read back as it was) is listed afresh.
        int row = 0;
        std::optional<ViewerList> less;
        if (sameBets(records, kept)) less = shownLessRecord(shown, record, records, start, roster, raceState, row);
        if (less) {
            removal.list = std::move(*less);
            removal.lessRow = row;
            roster.AmountTotal = amountSum(records);
        } else {
            removal.list = filledList(roster, ViewerFile::Bets, race, records, horseTableRecords(raceState), start);
        }
        removal.outcome = ViewerRemoval::Outcome::Done;
    } catch (const RuntimeError& e) {
        removal.outcome = ViewerRemoval::Outcome::Failed;
        removal.message = fileErrorText(e);
        // The caption stays as it was: nothing new is shown.
        start.caption.reset();
        removal.list = failedList(start, e);
    }
    return removal;
}

}  // namespace qv
