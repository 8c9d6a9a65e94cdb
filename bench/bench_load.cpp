// Loading a full race: LoadRaceBets followed by ComputeWinOdds on a bets file
// of 20000 records, against a plain read of the same file split into lines
// and commas. Run both in one run and compare the two times.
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

constexpr int Records = 20000;

struct RaceFixture {
    QTemporaryDir root;
    QString hostBetsFile;

    RaceFixture()
    {
        QDir(root.path()).mkpath(QStringLiteral("C/Quintavel"));
        qv::bench::startEvent(root.path(), Records, 2000);
        auto& s = qv::state();
        for (int i = 1; i <= qv::PostCount; ++i) s.HorseTable(i, 2) = qv::FieldValue::number(i % 4 == 0 ? 1 : 0);

        // A realistic bets file: bettors up to 2000, posts 1..21, kinds 1..3,
        // amounts of whole and half dollars.
        std::mt19937 rng(42);
        std::uniform_int_distribution<int> bettor(1, 2000), post(1, 21), kind(1, 3), dollars(1, 40);
        const QString path = qv::raceFilePath(qv::names::Bets, 1);
        qv::platform::Files::replaceWhole(path, QByteArray());
        qv::platform::AppendFile bets(path);
        for (int r = 0; r < Records; ++r) {
            const float amount = static_cast<float>(dollars(rng)) / (r % 5 == 0 ? 2.0f : 1.0f);
            qv::writeBetRecord(bets, {static_cast<float>(bettor(rng)), static_cast<float>(post(rng)),
                                   static_cast<float>(kind(rng)), amount});
        }
        bets.close();
        hostBetsFile = qv::platform::Drives::hostPath(path);
    }
    ~RaceFixture()
    {
        qv::closeBetJournals();
        qv::platform::Drives::setRoot(QString());
    }
};

RaceFixture& fixture()
{
    static RaceFixture f;
    return f;
}

void BM_LoadRaceBets(benchmark::State& st)
{
    RaceFixture& f = fixture();
    (void)f;
    for (auto _ : st) {
        if (qv::LoadRaceBets(qv::state(), qv::state()).isFailed()) {
            st.SkipWithError("the bets load failed");
            break;
        }
        qv::ComputeWinOdds(qv::state());
        benchmark::DoNotOptimize(qv::state().PoolTable(22, 4).rawNumber());
    }
    if (qv::state().NextBet != Records + 1) st.SkipWithError("load did not read every record");
}

void BM_PlainRead(benchmark::State& st)
{
    RaceFixture& f = fixture();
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

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRaceBets)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
