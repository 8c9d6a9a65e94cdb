// The file viewer's displays as the operator starts them: frmfixb
// offscreen, a click on "Display Bet File", "Display Backup Bet File" or
// "Display Multi Bets File" timed, for a race of 20000 bets and as many
// exotic bets (first argument 1) or 200000 (argument 10) against a roster
// of 2000 or 20000 bettors. The click reads the file, checks every record,
// fills the grid and fits each column to its title and texts. The second
// argument is the heap the click meets: 0 a fresh one, 1 the heap the
// program has after a walk through its busiest screens (walkBusiestScreens
// in an event of the same size, before the viewer's own event is made).
// The third argument, when 1, times what the event loop runs after the
// click as well: the grid's paint and, with an assistive technology's bus
// on, what the accessibility bridge sends.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>
#include <random>

#include "bench_event.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/records.h"
#include "common/state.h"
#include "exotics/multibets_file.h"
#include "maintenance/screens/frmfixb.h"
#include "platform/files.h"
#include "screen_event.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace {

using qv::bench::AnsweringDialogs;
using qv::bench::DroppingPrinter;

constexpr int Bets = 20000;
constexpr int Bettors = 2000;
constexpr int Race = 1;

// The heap of the second argument: warmed by the busiest screens of an
// event of the same size, once per size.
void warmHeap(int times)
{
    static bool warmed[2] = {false, false};
    bool& done = warmed[times == 10 ? 1 : 0];
    if (done) return;
    qv::bench::ScreenEvent& e =
        qv::bench::ScreenEvent::of(times == 10 ? qv::bench::EventSize::TenTimes : qv::bench::EventSize::Default);
    if (e.enter()) qv::bench::walkBusiestScreens();
    qv::ui::ScreenManager::unloadAll();
    qv::bench::settle();
    done = true;
}

struct DisplayFixture {
    QTemporaryDir root;
    AnsweringDialogs dialogs;
    DroppingPrinter printer;

    explicit DisplayFixture(int times)
    {
        QDir(root.path()).mkpath(QStringLiteral("C/Quintavel"));
        qv::bench::startEvent(root.path(), Bets * times + 1000, Bettors * times + 100);
        qv::ProgramState& s = qv::state();
        s.Banner = qv::FieldValue::text(QStringLiteral("Derby"));
        s.CurrentRace = qv::FieldValue::number(Race);
        qv::platform::setDialogsBackend(&dialogs);
        qv::platform::setPrinterBackend(&printer);
        qv::bench::writeNumberedRoster(Bettors * times);
        qv::bench::writeNumberedField(Race, false);
        std::mt19937 rng(9);
        std::uniform_int_distribution<int> bettor(1, Bettors * times), post(1, qv::PostCount), kind(1, 3),
            cents(100, 400000), dollars(1, 40);
        QByteArray bytes;
        for (int r = 0; r < Bets * times; ++r)
            bytes += qv::betRecordLine({static_cast<float>(bettor(rng)), static_cast<float>(post(rng)),
                                        static_cast<float>(kind(rng)), static_cast<float>(cents(rng)) / 100.0f});
        qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::Bets, Race), bytes);
        qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::BetsBackup, Race), bytes);
        QByteArray exotics;
        for (int r = 0; r < Bets * times; ++r) {
            const int first = post(rng);
            exotics += qv::multibetRecordLine({double(first), double(first % qv::PostCount + 1), 0,
                                               qv::ExoticBetType::Exacta, double(dollars(rng)),
                                               double(bettor(rng))});
        }
        qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::Multibets, Race), exotics);
    }
    ~DisplayFixture() { qv::bench::endEvent(); }
};

void displayClick(benchmark::State& st, const char* button)
{
    qv::bench::application();
    const int times = static_cast<int>(st.range(0));
    if (st.range(1) != 0) warmHeap(times);
    DisplayFixture f(times);
    int reported = 0;
    qv::ui::setErrorReporter([&reported](const qv::RuntimeError&) { ++reported; });
    qv::ui::Screen* screen = qv::ui::ScreenManager::show<qv::frmfixb>();
    qv::bench::settle();
    auto* grid = screen->findChild<QTableView*>(QStringLiteral("grdfix"));
    auto* show = screen->findChild<QAbstractButton*>(QString::fromLatin1(button));
    if (!grid || !show) st.SkipWithError("the viewer lacks its controls");
    for (auto _ : st) {
        if (!grid || !show) break;
        show->click();
        if (st.range(2) != 0) qv::bench::settle();
        if (grid->model()->rowCount() < Bets * times || reported != 0 || f.dialogs.boxes != 0) {
            st.SkipWithError("the file was not displayed without a box");
            break;
        }
    }
    // The peak of the process so far: alone in a run, that of the display.
    st.counters["peak_rss_mb"] = qv::bench::peakResidentMegabytes();
    qv::closeBetJournals();
    qv::ui::ScreenManager::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qv::ui::setErrorReporter({});
}

void BM_ViewerBetsDisplayScreen(benchmark::State& st)
{
    displayClick(st, "cmdbets");
}
BENCHMARK(BM_ViewerBetsDisplayScreen)->ArgsProduct({{1, 10}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_ViewerBackupDisplayScreen(benchmark::State& st)
{
    displayClick(st, "cmdbackup");
}
BENCHMARK(BM_ViewerBackupDisplayScreen)->ArgsProduct({{1, 10}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_ViewerExoticDisplayScreen(benchmark::State& st)
{
    displayClick(st, "cmdmulti");
}
BENCHMARK(BM_ViewerExoticDisplayScreen)->ArgsProduct({{1, 10}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
