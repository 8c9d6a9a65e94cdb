// Loading a full race: LoadRaceBets followed by ComputeWinOdds on a bets file
// of 20000 records (/1) or 200000 (/10), against a plain read of the same
// file split into lines and commas. Run both in one run and compare the two
// times of each size.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <string_view>
#include <vector>

#include "bench_event.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/race_bets.h"
#include "common/records.h"
#include "common/state.h"
#include "platform/files.h"
#include "plain_read.h"

namespace {

// One race's bets file per size (/1: 20000 records, 2000 bettors; /10 ten
// times that), written once; each benchmark enters the event of its size.
struct RaceFixture {
    QTemporaryDir root;
    QString hostBetsFile;
    int records = 0;
    int bettors = 0;

    explicit RaceFixture(int size) : records(20000 * size), bettors(2000 * size)
    {
        QDir(root.path()).mkpath(QStringLiteral("C/Quintavel"));
        enter();
        // A realistic bets file: bettors up to 2000 (20000), posts 1..21,
        // kinds 1..3, amounts of whole and half dollars.
        std::mt19937 rng(42);
        std::uniform_int_distribution<int> bettor(1, bettors), post(1, 21), kind(1, 3), dollars(1, 40);
        const QString path = qv::raceFilePath(qv::state(), qv::names::Bets, 1);
        qv::platform::Files::replaceWhole(path, QByteArray());
        qv::platform::AppendFile bets(path);
        for (int r = 0; r < records; ++r) {
            const float amount = static_cast<float>(dollars(rng)) / (r % 5 == 0 ? 2.0f : 1.0f);
            qv::writeBetRecord(bets, {static_cast<float>(bettor(rng)), static_cast<float>(post(rng)),
                                   static_cast<float>(kind(rng)), amount});
        }
        bets.close();
        hostBetsFile = qv::platform::Drives::hostPath(path);
    }
    ~RaceFixture() { qv::bench::endEvent(); }

    // The program's state on this fixture's event, its field coupled.
    void enter()
    {
        qv::closeBetJournals();
        qv::bench::startEvent(root.path(), records, bettors);
        auto& s = qv::state();
        for (int i = 1; i <= qv::PostCount; ++i) s.HorseTable(i, 2) = qv::FieldValue::number(i % 4 == 0 ? 1 : 0);
    }
};

RaceFixture& fixture(int size)
{
    static RaceFixture one(1);
    if (size == 1) return one;
    static RaceFixture ten(10);
    return ten;
}

void BM_LoadRaceBets(benchmark::State& st)
{
    RaceFixture& f = fixture(static_cast<int>(st.range(0)));
    f.enter();
    for (auto _ : st) {
        if (qv::LoadRaceBets(qv::state(), qv::state()).isFailed()) {
            st.SkipWithError("the bets load failed");
            break;
        }
        qv::ComputeWinOdds(qv::state());
        benchmark::DoNotOptimize(qv::state().PoolTable(22, 4).rawNumber());
    }
    if (qv::state().NextBet != f.records + 1) st.SkipWithError("load did not read every record");
}

void BM_PlainRead(benchmark::State& st)
{
    RaceFixture& f = fixture(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        const size_t pieces = bench::plainRead(f.hostBetsFile);
        if (pieces == 0) {
            st.SkipWithError("cannot read the bets file");
            return;
        }
        benchmark::DoNotOptimize(pieces);
    }
}

}  // namespace

BENCHMARK(BM_PlainRead)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRaceBets)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
