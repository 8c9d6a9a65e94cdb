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

Race fullRace()
{
    Race race;
    std::vector<qv::BettorRecord>& roster = race.roster;
    qv::HorseRecords& horses = race.horses;
    std::vector<qv::BetRecord>& records = race.records;
    roster.push_back(qv::anyBettorRecord());
    for (int n = 2; n <= Bettors; ++n)
        roster.push_back({qv::FieldValue::number(n), qv::FieldValue::text("BETTOR " + QString::number(n))});
    for (int post = 1; post <= qv::PostCount; ++post) {
        horses[static_cast<size_t>(post - 1)] = {qv::FieldValue::text(QString::number(post)), qv::FieldValue::number(0),
                                                 qv::FieldValue::text(QString::number(post)),
                                                 qv::FieldValue::text("HORSE NUMBER " + QString::number(post))};
    }
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> bettor(0, Bettors + 50), post(0, 22), kind(1, 4), cents(1, 100100);
    records.reserve(Bets);
    for (int i = 0; i < Bets; ++i) {
        records.push_back({static_cast<float>(bettor(rng)), static_cast<float>(post(rng)), static_cast<float>(kind(rng)),
                           static_cast<float>(cents(rng)) / 100.0f});
    }
    return race;
}

void BM_BetsList(benchmark::State& st)
{
    const Race race = fullRace();
    for (auto _ : st) {
        qv::ViewerList list = qv::betsList(qv::ViewerFile::Bets, 3, race.records, race.roster, race.horses);
        benchmark::DoNotOptimize(list.rows.data());
    }
    st.SetItemsProcessed(st.iterations() * Bets);
}
BENCHMARK(BM_BetsList)->Unit(benchmark::kMillisecond);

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
// later one. Argument: the list's size in full races (1 or 10). The rows are
// copied back outside the timing.
std::vector<qv::ViewerRow> raceRows(int races)
{
    const Race race = fullRace();
    std::vector<qv::ViewerRow> rows;
    for (int r = 0; r < races; ++r) {
        qv::ViewerList list = qv::betsList(qv::ViewerFile::Bets, 3, race.records, race.roster, race.horses);
        for (qv::ViewerRow& row : list.rows) {
            if (r > 0 && row.record > 0) row.record += r * Bets;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

constexpr int BettorColumn = 2;
constexpr int LastColumn = 6;

void sortBench(benchmark::State& st, qv::GridSort code)
{
    const std::vector<qv::ViewerRow> rows = raceRows(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        st.PauseTiming();
        std::vector<qv::ViewerRow> sorted = rows;
        st.ResumeTiming();
        qv::sortViewerRows(sorted, BettorColumn, LastColumn, code);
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

// The screen's part of a sort: the model's rows copied out and the sorted
// rows handed back in one reset.
void BM_ViewerSortModel(benchmark::State& st)
{
    qv::ViewerModel model;
    std::vector<qv::ViewerRow> sorted = raceRows(static_cast<int>(st.range(0)));
    qv::sortViewerRows(sorted, BettorColumn, LastColumn, qv::GridSort::GenericAscending);
    model.setRows(raceRows(static_cast<int>(st.range(0))));
    for (auto _ : st) {
        std::vector<qv::ViewerRow> rows = model.rows();
        benchmark::DoNotOptimize(rows.data());
        model.setRows(sorted);
        benchmark::DoNotOptimize(model.rowCount());
    }
    st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(sorted.size()));
}
BENCHMARK(BM_ViewerSortModel)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
