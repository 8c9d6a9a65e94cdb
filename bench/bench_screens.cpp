// Every screen and window of the program entered through the screen registry
// as the menu and the screens enter them (built, loaded and shown
// offscreen, the screen left behind unloaded and deleted), in the default
// event, in the event ten times as large and in the default event with the
// largest capacities; the construction of the busiest screens alone; and the
// screen actions of the betting, summary and payoff screens that change the
// race or print, each beside its data work where it has one of its own. The
// first argument of every benchmark is the event's EventSize (0 default, 1
// ten times, 2 default with raised capacities); the listings' second one
// says whether the heap is first warmed by the busiest screens.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QRadioButton>
#include <optional>
#include <string>

#include "bench_event.h"
#include "betting/bettor_listings.h"
#include "betting/race_summary.h"
#include "betting/screens/frmlistb.h"
#include "betting/screens/frmsheetb.h"
#include "betting/screens/frmsummaryb.h"
#include "betting/bet_sheet.h"
#include "common/state.h"
#include "exotics/exotic_summary.h"
#include "exotics/screens/frmmulti.h"
#include "exotics/screens/frmpaymulti.h"
#include "payoffs/screens/frmpaywinnersb.h"
#include "screen_event.h"
#include "ui/race_buttons.h"
#include "ui/screen_manager.h"

namespace {

using qv::bench::EventSize;
using qv::bench::ScreenEvent;
using qv::ui::ScreenId;
using qv::ui::ScreenManager;

EventSize sizeOf(const benchmark::State& st)
{
    return static_cast<EventSize>(st.range(0));
}

// The event of the benchmark's size, the program started on it; nullptr,
// after saying so, when the menu could not be reached.
ScreenEvent* enterEvent(benchmark::State& st)
{
    ScreenEvent& e = ScreenEvent::of(sizeOf(st));
    if (!e.enter()) {
        st.SkipWithError("the menu could not be reached");
        return nullptr;
    }
    e.dialogs.boxes = 0;
    e.printer.jobs = 0;
    e.errors = 0;
    e.exits = 0;
    return &e;
}

// What a benchmark met: boxes answered, jobs dropped and errors reported,
// per iteration.
void report(benchmark::State& st, const ScreenEvent& e)
{
    const double n = st.iterations() > 0 ? static_cast<double>(st.iterations()) : 1;
    st.counters["boxes"] = e.dialogs.boxes / n;
    st.counters["jobs"] = e.printer.jobs / n;
    st.counters["errors"] = e.errors / n;
    st.counters["peak_rss_mb"] = qv::bench::peakResidentMegabytes();
}

void leave()
{
    ScreenManager::unloadAll();
    qv::bench::settle();
}

// A screen or window as the program reaches it: a screen is shown in place
// of the current one; a window opens over the screen it belongs to.
struct Entry {
    const char* name;
    ScreenId id;
    std::optional<ScreenId> over;  // a window: the screen it opens over
};

const Entry Entries[] = {
    {"Setup", ScreenId::Setup, {}},
    {"DataDirectory", ScreenId::DataDirectory, {}},
    {"Menu", ScreenId::Menu, {}},
    {"Horses", ScreenId::Horses, {}},
    {"Bettors", ScreenId::Bettors, {}},
    {"ImportBettors", ScreenId::ImportBettors, {}},
    {"BetSheet", ScreenId::BetSheet, {}},
    {"RaceSummary", ScreenId::RaceSummary, {}},
    {"BettorListing", ScreenId::BettorListing, ScreenId::RaceSummary},
    {"PayWinners", ScreenId::PayWinners, {}},
    {"SlipCalculator", ScreenId::SlipCalculator, ScreenId::PayWinners},
    {"PayoffList", ScreenId::PayoffList, ScreenId::PayWinners},
    {"ExoticSheet", ScreenId::ExoticSheet, {}},
    {"ExoticPayoffs", ScreenId::ExoticPayoffs, {}},
    {"ExoticSummary", ScreenId::ExoticSummary, ScreenId::ExoticSheet},
    {"FixFiles", ScreenId::FixFiles, {}},
    {"MultipleComputers", ScreenId::MultipleComputers, {}},
    {"DriveSaveMain", ScreenId::DriveSaveMain, ScreenId::MultipleComputers},
    {"DriveLoadSatellite", ScreenId::DriveLoadSatellite, ScreenId::MultipleComputers},
    {"DriveSaveSatellite", ScreenId::DriveSaveSatellite, ScreenId::MultipleComputers},
    {"DriveAddToMain", ScreenId::DriveAddToMain, ScreenId::MultipleComputers},
    {"ExportToDrive", ScreenId::ExportToDrive, {}},
    {"ImportFromDrive", ScreenId::ImportFromDrive, {}},
    {"TransferDrive", ScreenId::TransferDrive, {}},
    {"Help", ScreenId::Help, ScreenId::MultipleComputers},
    {"NetworkedBetSheet", ScreenId::NetworkedBetSheet, {}},
};

// One entry per iteration: built, loaded and shown, with what the event
// loop runs after it (the paint, the deletion of the screen it replaced).
// A window is closed again outside the timing.
void screenEntry(benchmark::State& st, const Entry& entry)
{
    ScreenEvent* e = enterEvent(st);
    if (!e) return;
    if (entry.over) {
        ScreenManager::show(*entry.over);
        qv::bench::settle();
    }
    const int boxesBefore = e->dialogs.boxes;
    int landed = 0;
    for (auto _ : st) {
        qv::ui::Screen* shown = entry.over ? ScreenManager::openWindow(entry.id) : ScreenManager::show(entry.id);
        qv::bench::settle();
        if (shown && ScreenManager::loaded(entry.id) == shown) ++landed;
        if (entry.over) {
            st.PauseTiming();
            ScreenManager::closeWindow(shown);
            qv::bench::settle();
            st.ResumeTiming();
        }
    }
    e->dialogs.boxes -= boxesBefore;
    report(st, *e);
    st.counters["stayed"] = st.iterations() ? double(landed) / double(st.iterations()) : 0;
    leave();
}

// The screens whose construction dominates their entry: built and shown
// without their load, then deleted outside the timing.
template <class T>
void screenBuild(benchmark::State& st)
{
    qv::bench::application();
    for (auto _ : st) {
        T* screen = new T();
        screen->show();
        qv::bench::settle();
        st.PauseTiming();
        delete screen;
        st.ResumeTiming();
    }
}
BENCHMARK(screenBuild<qv::frmsheetb>)->Name("BM_ScreenBuild/BetSheet")->Unit(benchmark::kMillisecond);
BENCHMARK(screenBuild<qv::frmsummaryb>)->Name("BM_ScreenBuild/RaceSummary")->Unit(benchmark::kMillisecond);
BENCHMARK(screenBuild<qv::frmpaywinnersb>)->Name("BM_ScreenBuild/PayWinners")->Unit(benchmark::kMillisecond);
BENCHMARK(screenBuild<qv::frmmulti>)->Name("BM_ScreenBuild/ExoticSheet")->Unit(benchmark::kMillisecond);
BENCHMARK(screenBuild<qv::frmpaymulti>)->Name("BM_ScreenBuild/ExoticPayoffs")->Unit(benchmark::kMillisecond);

// A click on a race button of a screen: races 2 and 1 by turns, the
// click's screen update included.
void raceChange(benchmark::State& st, ScreenId id)
{
    ScreenEvent* e = enterEvent(st);
    if (!e) return;
    qv::ui::Screen* screen = ScreenManager::show(id);
    qv::bench::settle();
    QRadioButton* races[2] = {screen ? screen->findChild<QRadioButton*>(QStringLiteral("optrace_2")) : nullptr,
                              screen ? screen->findChild<QRadioButton*>(QStringLiteral("optrace_1")) : nullptr};
    if (!races[0] || !races[1]) {
        st.SkipWithError("the screen has no race buttons");
        leave();
        return;
    }
    int turn = 0;
    for (auto _ : st) {
        races[turn]->click();
        qv::bench::settle();
        turn = 1 - turn;
    }
    if (qv::state().currentRace() != (turn == 0 ? 1 : 2)) st.SkipWithError("the race did not change");
    report(st, *e);
    leave();
}
void BM_BetSheetRaceChange(benchmark::State& st) { raceChange(st, ScreenId::BetSheet); }
void BM_RaceSummaryRaceChange(benchmark::State& st) { raceChange(st, ScreenId::RaceSummary); }
void BM_ExoticSheetRaceChange(benchmark::State& st) { raceChange(st, ScreenId::ExoticSheet); }
void BM_PayWinnersRaceChange(benchmark::State& st) { raceChange(st, ScreenId::PayWinners); }
void BM_ExoticPayoffsRaceChange(benchmark::State& st) { raceChange(st, ScreenId::ExoticPayoffs); }

// The data work of the race summary's race change: the field, the bets and
// the odds of races 2 and 1 by turns.
void BM_RaceSummaryRaceData(benchmark::State& st)
{
    ScreenEvent* e = enterEvent(st);
    if (!e) return;
    int race = 2;
    for (auto _ : st) {
        qv::state().CurrentRace = qv::FieldValue::number(race);
        const qv::SummaryRace loaded = qv::LoadSummaryRace(qv::state(), qv::state());
        if (loaded.status.isFailed()) {
            st.SkipWithError("the race load failed");
            break;
        }
        benchmark::DoNotOptimize(loaded.allTotal);
        race = 3 - race;
    }
    leave();
}

// The data work of the bet sheet's race change: the same, with the cells
// of the sheet.
void BM_BetSheetRaceData(benchmark::State& st)
{
    ScreenEvent* e = enterEvent(st);
    if (!e) return;
    int race = 2;
    for (auto _ : st) {
        qv::state().CurrentRace = qv::FieldValue::number(race);
        const qv::SheetRace loaded = qv::LoadSheetRace(qv::state(), qv::state());
        if (loaded.status.isFailed()) {
            st.SkipWithError("the race load failed");
            break;
        }
        benchmark::DoNotOptimize(loaded.status);
        race = 3 - race;
    }
    leave();
}

// The data work of the exotic summary window: the current race's exotic
// bets summed by kind.
void BM_ExoticSummaryData(benchmark::State& st)
{
    ScreenEvent* e = enterEvent(st);
    if (!e) return;
    for (auto _ : st) {
        const qv::ExoticSummary summary = qv::LoadExoticSummary(qv::state());
        if (summary.status.isFailed()) {
            st.SkipWithError("the summary load failed");
            break;
        }
        benchmark::DoNotOptimize(summary.lines.size());
    }
    leave();
}

// PRINT RACE SUMMARY: one copy asked and printed, the job dropped.
void BM_RaceSummaryPrint(benchmark::State& st)
{
    ScreenEvent* e = enterEvent(st);
    if (!e) return;
    qv::ui::Screen* screen = ScreenManager::show(ScreenId::RaceSummary);
    qv::bench::settle();
    auto* print = screen ? screen->findChild<QAbstractButton*>(QStringLiteral("cmdprint")) : nullptr;
    if (!print) {
        st.SkipWithError("no print button");
        leave();
        return;
    }
    for (auto _ : st) {
        print->click();
        qv::bench::settle();
    }
    if (e->printer.jobs != static_cast<int>(st.iterations())) st.SkipWithError("a job was not printed");
    report(st, *e);
    leave();
}

// PRINT on the listing of all bets by bettor of the race: one copy of the
// whole listing, the job dropped.
void BM_BettorListingPrint(benchmark::State& st)
{
    ScreenEvent* e = enterEvent(st);
    if (!e) return;
    // The summary is reached from the bet sheet, which reads the roster.
    ScreenManager::show(ScreenId::BetSheet);
    qv::bench::settle();
    qv::ui::Screen* summary = ScreenManager::show(ScreenId::RaceSummary);
    qv::bench::settle();
    auto* listAll = summary ? summary->findChild<QAbstractButton*>(QStringLiteral("cmdbettorall")) : nullptr;
    if (listAll) listAll->click();
    qv::bench::settle();
    auto* window = qobject_cast<qv::frmlistb*>(ScreenManager::loaded(ScreenId::BettorListing));
    auto* print = window ? window->findChild<QAbstractButton*>(QStringLiteral("cmdprint")) : nullptr;
    auto* list = window ? window->findChild<QListView*>(QStringLiteral("List1")) : nullptr;
    if (!print || !list || list->model()->rowCount() == 0) {
        st.SkipWithError("no listing to print");
        leave();
        return;
    }
    const int linesShown = list->model()->rowCount();
    for (auto _ : st) {
        print->click();
        qv::bench::settle();
    }
    if (e->printer.jobs != static_cast<int>(st.iterations())) st.SkipWithError("a job was not printed");
    report(st, *e);
    st.counters["lines"] = linesShown;
    leave();
}

// The heap the program has after a cashier's day: the busiest screens
// walked once per event size and process, before the first benchmark that
// asks for it.
void warmHeap(EventSize size)
{
    static bool walked[3] = {};
    bool& done = walked[static_cast<int>(size)];
    if (done) return;
    done = true;
    qv::bench::walkBusiestScreens();
    ScreenManager::unloadAll();
    qv::bench::settle();
}

// A listing window opened by one of the listing buttons of the summary,
// reached from the bet sheet as a cashier reaches it,
// the listing made and shown; closed outside the timing. Argument 1 is the
// heap: 0 as the event left it, 1 warmed by the busiest screens first.
void listingOpen(benchmark::State& st, const char* button)
{
    ScreenEvent* e = enterEvent(st);
    if (!e) return;
    if (st.range(1) == 1) warmHeap(sizeOf(st));
    // The summary is reached from the bet sheet, which reads the roster.
    ScreenManager::show(ScreenId::BetSheet);
    qv::bench::settle();
    qv::ui::Screen* summary = ScreenManager::show(ScreenId::RaceSummary);
    qv::bench::settle();
    auto* listing = summary ? summary->findChild<QAbstractButton*>(QLatin1String(button)) : nullptr;
    if (!listing) {
        st.SkipWithError("no listing button");
        leave();
        return;
    }
    int lines = 0;
    for (auto _ : st) {
        listing->click();
        qv::bench::settle();
        st.PauseTiming();
        auto* window = ScreenManager::loaded(ScreenId::BettorListing);
        auto* list = window ? window->findChild<QListView*>(QStringLiteral("List1")) : nullptr;
        lines = list ? list->model()->rowCount() : 0;
        ScreenManager::closeWindow(window);
        qv::bench::settle();
        st.ResumeTiming();
        if (lines == 0) {
            st.SkipWithError("no listing shown");
            break;
        }
    }
    report(st, *e);
    st.counters["lines"] = lines;
    leave();
}

// DISPLAY/PRINT ALL BETS BY BETTOR.
void BM_BettorListingOpen(benchmark::State& st) { listingOpen(st, "cmdbettorall"); }
// DISPLAY/PRINT BETTOR SUMMARY.
void BM_BettorSummaryOpen(benchmark::State& st) { listingOpen(st, "cmdbettorsumm"); }

// BET SUMMARY on the exotic sheet: the summary window opened over it and
// closed again outside the timing.
void BM_ExoticSummaryOpen(benchmark::State& st)
{
    ScreenEvent* e = enterEvent(st);
    if (!e) return;
    qv::ui::Screen* sheet = ScreenManager::show(ScreenId::ExoticSheet);
    qv::bench::settle();
    auto* open = sheet ? sheet->findChild<QAbstractButton*>(QStringLiteral("cmdsummary")) : nullptr;
    if (!open) {
        st.SkipWithError("no summary button");
        leave();
        return;
    }
    for (auto _ : st) {
        open->click();
        qv::bench::settle();
        st.PauseTiming();
        ScreenManager::closeWindow(ScreenManager::loaded(ScreenId::ExoticSummary));
        qv::bench::settle();
        st.ResumeTiming();
    }
    report(st, *e);
    leave();
}

const bool registered = [] {
    for (const Entry& entry : Entries) {
        benchmark::RegisterBenchmark((std::string("BM_ScreenEntry/") + entry.name).c_str(),
                                     [&entry](benchmark::State& st) { screenEntry(st, entry); })
            ->Arg(0)
            ->Arg(1)
            ->Arg(2)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK(BM_BetSheetRaceChange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BetSheetRaceData)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceSummaryRaceChange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceSummaryRaceData)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceSummaryPrint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BettorListingOpen)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"size", "warmed"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BettorSummaryOpen)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"size", "warmed"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BettorListingPrint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExoticSheetRaceChange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExoticSummaryOpen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExoticSummaryData)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PayWinnersRaceChange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExoticPayoffsRaceChange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
