// The bet sheet's bettor list at full capacity: a roster of 2000 rows,
// sorted by name again on every keystroke in the name box.
#include <benchmark/benchmark.h>

#include <QString>
#include <random>

#include "betting/bettor_sort.h"
#include "common/state.h"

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
        qv::SortBettorsByName();
        benchmark::DoNotOptimize(qv::state().SortedBettors(1, 2));
    }
    st.SetItemsProcessed(st.iterations() * Bettors);
}
BENCHMARK(BM_SortBettorsByName)->Unit(benchmark::kMicrosecond);

}  // namespace
