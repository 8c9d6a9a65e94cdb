// The cost of a busy tick: outside any work (every read of a file ticks),
// inside work with the real signs on a clock that stays before their moment
// (what a loop pays per tick), and inside work on the real clock, where the
// cursor shows after a tenth and the screen paints every 50 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bench_event.h"
#include "platform/busy.h"
#include "platform/gui/real_busy.h"

namespace {

class Installed {
public:
    explicit Installed(qv::platform::BusyBackend* backend) { qv::platform::setBusyBackend(backend); }
    ~Installed() { qv::platform::setBusyBackend(nullptr); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
};

void BM_BusyTickOutsideWork(benchmark::State& state)
{
    qv::bench::application();
    qv::platform::RealBusy busy;
    const Installed installed(&busy);
    for (auto _ : state) qv::platform::busyTick();
}
BENCHMARK(BM_BusyTickOutsideWork);

void BM_BusyTickBeforeAnySign(benchmark::State& state)
{
    qv::bench::application();
    qv::platform::RealBusy busy([] { return qint64(0); });
    const Installed installed(&busy);
    const qv::platform::BusyWork work(QStringLiteral("Step"));
    for (auto _ : state) qv::platform::busyTick();
}
BENCHMARK(BM_BusyTickBeforeAnySign);

void BM_BusyTickWithTheSignsShown(benchmark::State& state)
{
    qv::bench::application();
    qv::platform::RealBusy busy;
    const Installed installed(&busy);
    const qv::platform::BusyWork work;
    for (auto _ : state) qv::platform::busyTick();
}
BENCHMARK(BM_BusyTickWithTheSignsShown);

// A record loop's check, ticking once in 1024 records.
void BM_BusyTickEveryRecordOutsideWork(benchmark::State& state)
{
    long long record = 0;
    for (auto _ : state) qv::platform::busyTickEvery(record++);
}
BENCHMARK(BM_BusyTickEveryRecordOutsideWork);

}  // namespace
