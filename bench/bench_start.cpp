// The start of the program: what main does once the application is made
// and the screens are registered, up to the first screen shown - the setup
// screen built and loaded offscreen, the settings drive asked for and
// answered C, the settings folder made where missing, the settings file
// read and written back, the printer question answered Yes - in the default
// event (argument 0) and the event ten times as large (argument 1). The
// application is made once per process and the screens are registered once
// with it, so neither is in the timing. Beside it the start's data work
// alone (the setup load's plain functions in the screen's order, without
// the screen), and the plain read and durable rewrite of the settings file,
// the one file the start moves.
#include <benchmark/benchmark.h>

#include <QString>

#include "bench_event.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/files.h"
#include "plain_read.h"
#include "screen_event.h"
#include "setup/screens/setup_dialogs.h"
#include "setup/setup_load.h"
#include "ui/screen_manager.h"

namespace {

using qv::bench::EventSize;
using qv::bench::ScreenEvent;
using qv::ui::ScreenManager;

// The event of the benchmark's size, with the program's state fresh on it:
// no settings drive known yet, as at the start, and its boxes answered.
ScreenEvent& freshStart(benchmark::State& st)
{
    ScreenEvent& e = ScreenEvent::of(static_cast<EventSize>(st.range(0)));
    ScreenManager::unloadAll();
    qv::bench::settle();
    qv::platform::Drives::setRoot(e.root());
    qv::resetState();
    qv::platform::setDialogsBackend(&e.dialogs);
    qv::platform::setPrinterBackend(&e.printer);
    // The settings drive asked for at the start.
    e.dialogs.inputAnswer = QStringLiteral("C");
    return e;
}

// The settings file's path on this computer, the event's files written.
QString settingsHostPath(benchmark::State& st)
{
    const ScreenEvent& e = ScreenEvent::of(static_cast<EventSize>(st.range(0)));
    qv::platform::Drives::setRoot(e.root());
    return qv::platform::Drives::hostPath(QStringLiteral("C:") + qv::names::SettingsFolder + u'\\' +
                                          qv::names::Init);
}

void BM_ProgramStart(benchmark::State& st)
{
    int shown = 0;
    for (auto _ : st) {
        st.PauseTiming();
        freshStart(st);
        st.ResumeTiming();
        if (ScreenManager::show(qv::ui::ScreenId::Setup)) ++shown;
        qv::bench::settle();
    }
    ScreenEvent::of(static_cast<EventSize>(st.range(0))).dialogs.inputAnswer.clear();
    ScreenManager::unloadAll();
    qv::bench::settle();
    if (shown != st.iterations()) st.SkipWithError("the setup screen was not shown");
}
BENCHMARK(BM_ProgramStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ProgramStartData(benchmark::State& st)
{
    int loaded = 0;
    for (auto _ : st) {
        st.PauseTiming();
        freshStart(st);
        st.ResumeTiming();
        qv::ProgramState& s = qv::state();
        qv::prepareSetupLoad(s);
        QString storedDirectory;
        if (qv::readSetupSettings(s, s, s, s, qv::setupDialogs(), &storedDirectory).isComplete()) ++loaded;
        qv::setSetupPrinterFont();
        qv::askPrinterAttached(s, qv::setupDialogs());
        qv::finishSetupLoad(s);
    }
    ScreenEvent::of(static_cast<EventSize>(st.range(0))).dialogs.inputAnswer.clear();
    if (loaded != st.iterations()) st.SkipWithError("the settings were not read");
}
BENCHMARK(BM_ProgramStartData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ProgramStartPlain(benchmark::State& st)
{
    const QString path = settingsHostPath(st);
    for (auto _ : st) {
        benchmark::DoNotOptimize(bench::plainRead(path));
        if (!bench::plainRewrite(path)) st.SkipWithError("rewrite");
    }
}
BENCHMARK(BM_ProgramStartPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
