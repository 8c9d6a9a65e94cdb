// The bet sheet's data work at full capacity: a roster of 2000 rows, sorted
// by name again on every keystroke in the name box; the sheet's load (the
// roster, the field, the race's 20000 bets, the odds and the sort); placing
// one sheet (two reloads of the race's bets and the appends); the race
// summary's load and its two bettor listings.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <utility>
#include <random>

#include "bench_event.h"
#include "betting/bet_sheet.h"
#include "betting/bettor_listings.h"
#include "betting/race_summary.h"
#include "betting/screens/frmlistb.h"
#include "betting/bettor_sort.h"
#include "betting/place_bets.h"
#include "betting/prior_bets.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/init_record.h"
#include "common/race_bets.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "platform/files.h"
#include "plain_read.h"
#include "ui/line_list.h"

namespace {

constexpr int Bettors = 2000;

// A full roster of random upper-case names (some of them equal), with a
// few empty slots and a few nameless rows spread through it.
void fillRoster(std::mt19937& rng)
{
    qv::resetState();
    qv::ProgramState& s = qv::state();
    s.MaxBets = qv::FieldValue::number(10);
    s.MaxBettors = qv::FieldValue::number(Bettors);
    s.sizeCapacityTables();
    std::uniform_int_distribution<int> letter('A', 'Z'), length(4, 14), percent(0, 99);
    for (int row = 1; row <= Bettors; ++row) {
        QString name;
        for (int i = length(rng); i > 0; --i) name += QChar(letter(rng));
        const int roll = percent(rng);
        s.BettorTable(row, 1) = qv::FieldValue::number(roll < 2 ? 0 : row);
        s.BettorTable(row, 2) = qv::FieldValue::text(roll == 2 ? QString() : name);
    }
}

void BM_SortBettorsByName(benchmark::State& st)
{
    std::mt19937 rng(11);
    fillRoster(rng);
    for (auto _ : st) {
        qv::SortBettorsByName(qv::state(), qv::state());
        benchmark::DoNotOptimize(qv::state().SortedBettors(1, 2));
    }
    st.SetItemsProcessed(st.iterations() * Bettors);
}
BENCHMARK(BM_SortBettorsByName)->Unit(benchmark::kMicrosecond);

// One keystroke in the name box: the sort again and the list from the text.
void BM_NameKeystroke(benchmark::State& st)
{
    std::mt19937 rng(11);
    fillRoster(rng);
    for (auto _ : st) {
        qv::SortBettorsByName(qv::state(), qv::state());
        const qv::BettorListing listing = qv::ListBettorsFrom(qv::state(), qv::state(), QStringLiteral("M"));
        benchmark::DoNotOptimize(listing.items.size());
    }
}
BENCHMARK(BM_NameKeystroke)->Unit(benchmark::kMicrosecond);

constexpr int Bets = 20000;

// Race 1 of an event at capacity: 2000 bettors, a field of 21 horses and a
// bets file of 20000 records less the three a sheet adds.
struct SheetFixture {
    QTemporaryDir root;
    QByteArray betsBytes;

    SheetFixture()
    {
        QDir(root.path()).mkpath(QStringLiteral("C/Quintavel"));
        activate();
        std::mt19937 rng(5);
        fillRoster(rng);
        qv::ProgramState& s = qv::state();
        s.InitDrive = QStringLiteral("C:");
        qv::setDataPath(qv::state(), QStringLiteral("C:\\Quintavel"));
        s.CurrentRace = qv::FieldValue::number(1);
        s.MaxBets = qv::FieldValue::number(Bets);
        s.sizeCapacityTables();
        qv::rewriteInitFile(s, s.DataPath, qv::InitReserved::Constants);
        for (int race = 1; race <= qv::RaceCount; ++race) s.RaceSuffix(race) = qv::raceSuffix(race);

        qv::bench::writeNumberedRoster(Bettors);

        qv::bench::writeNumberedField(1, true);

        std::uniform_int_distribution<int> bettor(1, Bettors), post(1, qv::PostCount), kind(1, 3), dollars(1, 40);
        for (int r = 0; r < Bets - 3; ++r)
            betsBytes += qv::betRecordLine({static_cast<float>(bettor(rng)), static_cast<float>(post(rng)),
                                            static_cast<float>(kind(rng)), static_cast<float>(dollars(rng))});
        resetBets();
    }
    ~SheetFixture()
    {
        qv::closeBetJournals();
        qv::platform::Drives::setRoot(QString());
    }
    void activate() { qv::platform::Drives::setRoot(root.path()); }
    void resetBets()
    {
        qv::closeBetJournals();
        qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::Bets, 1), betsBytes);
        qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::BetsBackup, 1), betsBytes);
    }
    QString host(const QString& drivePath) const { return qv::platform::Drives::hostPath(drivePath); }
};

SheetFixture& sheetFixture()
{
    static SheetFixture f;
    f.activate();
    return f;
}

// The yardstick: a plain read of the bytes the sheet's load reads.
void BM_SheetPlainRead(benchmark::State& st)
{
    SheetFixture& f = sheetFixture();
    const QStringList files = {f.host(qv::settingsFilePath(qv::state())),
                               f.host(qv::dataFilePath(qv::state(), qv::names::Bettors)),
                               f.host(qv::raceFilePath(qv::state(), qv::names::Horses, 1)),
                               f.host(qv::raceFilePath(qv::state(), qv::names::Bets, 1))};
    for (auto _ : st) {
        size_t pieces = 0;
        for (const QString& file : files) pieces += bench::plainRead(file);
        benchmark::DoNotOptimize(pieces);
    }
}
BENCHMARK(BM_SheetPlainRead)->Unit(benchmark::kMillisecond);

// The sheet's load: the settings, the roster, the name sort and the full
// bettor list, the field, the race's bets with their pools and the odds.
void BM_SheetLoad(benchmark::State& st)
{
    sheetFixture();
    for (auto _ : st) {
        if (qv::rereadSettingsFile(qv::state()).isFailed() ||
            qv::readRoster(qv::state(), qv::state(), qv::MissingRoster::Fail).isFailed()) {
            st.SkipWithError("a load failed");
            break;
        }
        qv::SortBettorsByName(qv::state(), qv::state());
        const qv::BettorListing listing = qv::ListBettorsFrom(qv::state(), qv::state(), QString());
        const qv::SheetRace race = qv::LoadSheetRace(qv::state(), qv::state());
        if (race.status.isFailed() || listing.items.size() != Bettors) {
            st.SkipWithError("the race load failed");
            break;
        }
        benchmark::DoNotOptimize(qv::state().PoolTable(qv::PoolTotalsRow, 4).rawNumber());
    }
}
BENCHMARK(BM_SheetLoad)->Unit(benchmark::kMillisecond);

// Picking a bettor: the race's whole bets file read for the bettor's bets.
void BM_PickBettor(benchmark::State& st)
{
    sheetFixture();
    if (qv::ReadHorsesFile(qv::state(), qv::state(), 1).isFailed()) {
        st.SkipWithError("the field could not be read");
        return;
    }
    qv::state().SelectedBettorNumber = qv::FieldValue::number(7);
    for (auto _ : st) {
        const qv::PriorBetList list = qv::ListPriorBetsOfSelectedBettor(qv::state(), qv::state(), qv::state());
        if (list.status.isFailed()) {
            st.SkipWithError("the bets file could not be read");
            break;
        }
        benchmark::DoNotOptimize(list.total);
    }
}
BENCHMARK(BM_PickBettor)->Unit(benchmark::kMillisecond);

// The race summary's race action: the field, the race's bets and the odds.
void BM_SummaryLoad(benchmark::State& st)
{
    sheetFixture();
    for (auto _ : st) {
        const qv::SummaryRace race = qv::LoadSummaryRace(qv::state(), qv::state());
        if (race.status.isFailed()) {
            st.SkipWithError("the race load failed");
            break;
        }
        benchmark::DoNotOptimize(race.allTotal);
    }
}
BENCHMARK(BM_SummaryLoad)->Unit(benchmark::kMillisecond);

// The two bettor listings of a race at capacity: every bettor in name
// order with the bets of the race grouped by bettor.
// Loads race 1's roster and bets for the listings; false when a load failed.
bool loadListingRace()
{
    sheetFixture();
    return !qv::readRoster(qv::state(), qv::state(), qv::MissingRoster::Fail).isFailed() &&
           !qv::LoadRaceBets(qv::state(), qv::state()).isFailed();
}

// What the summary screen hands the listings: the loaded race and its field.
qv::ListingSource listingSource()
{
    static const auto field = [] {
        std::pair<std::array<QString, qv::PostCount>, std::array<QString, qv::PostCount>> f;
        for (int post = 1; post <= qv::PostCount; ++post) {
            f.first[post - 1] = QString::number(post);
            f.second[post - 1] = QStringLiteral("HORSE %1").arg(post);
        }
        return f;
    }();
    return qv::ListingSourceOfState(qv::state(), qv::state(), qv::state(), QStringLiteral("Derby"),
                                    QStringLiteral(" Race1"), field.first, field.second);
}

void listingBench(benchmark::State& st, qv::ListingLines (*listing)(const qv::ListingSource&))
{
    if (!loadListingRace()) {
        st.SkipWithError("a load failed");
        return;
    }
    for (auto _ : st) {
        const qv::ListingLines lines = listing(listingSource());
        benchmark::DoNotOptimize(lines.size());
    }
}
void BM_AllBetsByBettor(benchmark::State& st) { listingBench(st, qv::allBetsByBettor); }

// The lines of "DISPLAY/PRINT ALL BETS BY BETTOR" for race 1 at capacity.
qv::ListingLines allBetsLines()
{
    return loadListingRace() ? qv::allBetsByBettor(listingSource()) : qv::ListingLines();
}

// The screen work of the listing: the listing window shown with the lines
// and laid out, as the summary's command shows it.
void BM_AllBetsByBettorWindow(benchmark::State& st)
{
    qv::bench::application();
    const qv::ListingLines lines = allBetsLines();
    if (lines.size() == 0) {
        st.SkipWithError("a load failed");
        return;
    }
    for (auto _ : st) {
        qv::frmlistb* window = qv::frmlistb::showListing(lines);
        QApplication::processEvents();
        benchmark::DoNotOptimize(window);
    }
    st.counters["lines"] = static_cast<double>(lines.size());
}

// The same lines put in a list as the lists are filled without a fixed
// row (0) and through the line list (1).
void BM_ListingListFill(benchmark::State& st)
{
    qv::bench::application();
    const QStringList lines = allBetsLines().toStringList();
    QListWidget list;
    list.resize(740, 530);
    list.show();
    for (auto _ : st) {
        if (st.range(0) == 0) {
            list.clear();
            list.addItems(lines);
        } else {
            qv::ui::fillLineList(&list, lines);
        }
        QApplication::processEvents();
    }
}
void BM_BettorSummary(benchmark::State& st) { listingBench(st, qv::bettorSummary); }
BENCHMARK(BM_AllBetsByBettor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BettorSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllBetsByBettorWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingListFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Placing one sheet of three bets (win, place and show on one horse): the
// reload before the appends, the appends to both files, the reload after.
// The bets pair is put back between iterations, outside the timing.
void BM_PlaceOneSheet(benchmark::State& st)
{
    SheetFixture& f = sheetFixture();
    if (qv::ReadHorsesFile(qv::state(), qv::state(), 1).isFailed()) {
        st.SkipWithError("the field could not be read");
        return;
    }
    qv::PlaceBetsRequest request;
    request.sheetTotal = 6;
    request.bettor = qv::FieldValue::number(7);
    request.bettorName = QStringLiteral("BETTOR 7");
    request.horses = &qv::state().HorseTable;
    request.printReceipt = false;
    request.cells.win[3] = 2;
    request.cells.place[3] = 2;
    request.cells.show[3] = 2;
    for (auto _ : st) {
        const qv::PlaceBetsResult result = qv::placeBets(qv::state(), qv::state(), qv::state(), request);
        if (result.outcome != qv::PlaceBetsResult::Outcome::Done || result.placed.size() != 3) {
            st.SkipWithError("the sheet was not placed");
            break;
        }
        st.PauseTiming();
        f.resetBets();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_PlaceOneSheet)->Unit(benchmark::kMillisecond);

}  // namespace
