// The file viewer's bets display at full capacity: 20000 bets of a race
// against a roster of 2000 bettors and a field of 21 horses, every cell
// checked, and the same list put into the grid's model. Bettor numbers are
// spread over the roster and beyond it, posts, kinds and amounts over good
// and bad values.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "common/horses_file.h"
#include "common/records.h"
#include "maintenance/bets_list.h"
#include "maintenance/viewer_grid.h"
#include "maintenance/screens/viewer_model.h"

namespace {

constexpr int Bets = 20000;
constexpr int Bettors = 2000;

struct Race {
    std::vector<qv::BettorRecord> roster;
    qv::HorseRecords horses;
    std::vector<qv::BetRecord> records;
};

// A race of `times` times the capacity's bets against a roster of as many
// times the bettors.
Race fullRace(int times = 1)
{
    Race race;
    std::vector<qv::BettorRecord>& roster = race.roster;
    qv::HorseRecords& horses = race.horses;
    std::vector<qv::BetRecord>& records = race.records;
    roster.push_back(qv::anyBettorRecord());
    for (int n = 2; n <= Bettors * times; ++n)
        roster.push_back({qv::FieldValue::number(n), qv::FieldValue::text("BETTOR " + QString::number(n))});
    for (int post = 1; post <= qv::PostCount; ++post) {
        horses[static_cast<size_t>(post - 1)] = {qv::FieldValue::text(QString::number(post)), qv::FieldValue::number(0),
                                                 qv::FieldValue::text(QString::number(post)),
                                                 qv::FieldValue::text("HORSE NUMBER " + QString::number(post))};
    }
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> bettor(0, Bettors * times + 50), post(0, 22), kind(1, 4), cents(1, 100100);
    records.reserve(static_cast<size_t>(Bets * times));
    for (int i = 0; i < Bets * times; ++i) {
        records.push_back({static_cast<float>(bettor(rng)), static_cast<float>(post(rng)), static_cast<float>(kind(rng)),
                           static_cast<float>(cents(rng)) / 100.0f});
    }
    return race;
}

// Argument: the race's size in full races (1 or 10). The list of the last
// iteration goes outside the timing.
void BM_BetsList(benchmark::State& st)
{
    const int times = static_cast<int>(st.range(0));
    const Race race = fullRace(times);
    qv::ViewerList list;
    for (auto _ : st) {
        st.PauseTiming();
        list = {};
        st.ResumeTiming();
        list = qv::betsList(qv::ViewerFile::Bets, 3, race.records, race.roster, race.horses);
        benchmark::DoNotOptimize(list.rows.data());
    }
    st.SetItemsProcessed(st.iterations() * Bets * times);
}
BENCHMARK(BM_BetsList)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The display as the grid gets it: the list built and handed to the model
// in one reset, however many rows it has.
void BM_BetsGridFill(benchmark::State& st)
{
    const Race race = fullRace();
    qv::ViewerModel model;
    for (auto _ : st) {
        model.setList(qv::betsList(qv::ViewerFile::Bets, 3, race.records, race.roster, race.horses));
        benchmark::DoNotOptimize(model.rowCount());
    }
    st.SetItemsProcessed(st.iterations() * Bets);
}
BENCHMARK(BM_BetsGridFill)->Unit(benchmark::kMillisecond);


// The grid's sort, as a click on a column heading and then Alpha or Numeric
// leaves it: the rows below the title row by the clicked column and every
// later one. Argument: the list's size in full races (1 or 10): the bets
// list of one race of that many times the bets against as many times the
// bettors, its rows sharing their texts as a display leaves them. The rows
// are copied back, and the sorted ones let go, outside the timing.
qv::ViewerList raceList(int races)
{
    const Race race = fullRace(races);
    return qv::betsList(qv::ViewerFile::Bets, 3, race.records, race.roster, race.horses);
}

constexpr int BettorColumn = 2;
constexpr int LastColumn = 6;

void sortBench(benchmark::State& st, qv::GridSort code)
{
    const qv::ViewerList list = raceList(static_cast<int>(st.range(0)));
    const std::vector<qv::ViewerRow>& rows = list.rows;
    // The rows sorted last time are let go with the copy, outside the
    // timing: the sort itself frees no row.
    std::vector<qv::ViewerRow> sorted;
    for (auto _ : st) {
        st.PauseTiming();
        sorted = rows;
        st.ResumeTiming();
        qv::sortViewerRows(list.texts, sorted, BettorColumn, LastColumn, code);
        benchmark::DoNotOptimize(sorted.data());
    }
    st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(rows.size()));
}

void BM_ViewerSortAlpha(benchmark::State& st)
{
    sortBench(st, qv::GridSort::GenericAscending);
}
BENCHMARK(BM_ViewerSortAlpha)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ViewerSortNumeric(benchmark::State& st)
{
    sortBench(st, qv::GridSort::NumericDescending);
}
BENCHMARK(BM_ViewerSortNumeric)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The screen's part of a sort: the model's rows sorted where they are and
// the view told in one reset (BM_ViewerSortAlpha's data work included). The
// rows go back to the display's order outside the timing.
void BM_ViewerSortModel(benchmark::State& st)
{
    const qv::ViewerList list = raceList(static_cast<int>(st.range(0)));
    const std::vector<qv::ViewerRow>& rows = list.rows;
    qv::ViewerModel model;
    model.setList(list);
    for (auto _ : st) {
        st.PauseTiming();
        model.setRows(rows);
        st.ResumeTiming();
        model.sortRows(BettorColumn, LastColumn, qv::GridSort::GenericAscending);
        benchmark::DoNotOptimize(model.rowCount());
    }
    st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(rows.size()));
}
BENCHMARK(BM_ViewerSortModel)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
