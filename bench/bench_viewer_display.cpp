// The file viewer's bets display as the operator starts it: frmfixb
// offscreen, a click on "Display Bet File" timed, for a race of 20000 bets
// (argument 1) or 200000 (argument 10) against a roster of 2000 or 20000
// bettors. The click reads the file, checks every record, fills the grid and
// fits each column to its title and texts.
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
#include "maintenance/screens/frmfixb.h"
#include "platform/files.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace {

using qv::bench::AnsweringDialogs;
using qv::bench::DroppingPrinter;

constexpr int Bets = 20000;
constexpr int Bettors = 2000;
constexpr int Race = 1;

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
            cents(100, 400000);
        QByteArray bytes;
        for (int r = 0; r < Bets * times; ++r)
            bytes += qv::betRecordLine({static_cast<float>(bettor(rng)), static_cast<float>(post(rng)),
                                        static_cast<float>(kind(rng)), static_cast<float>(cents(rng)) / 100.0f});
        qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::Bets, Race), bytes);
    }
    ~DisplayFixture() { qv::bench::endEvent(); }
};

void BM_ViewerBetsDisplayScreen(benchmark::State& st)
{
    qv::bench::application();
    DisplayFixture f(static_cast<int>(st.range(0)));
    int reported = 0;
    qv::ui::setErrorReporter([&reported](const qv::RuntimeError&) { ++reported; });
    qv::ui::Screen* screen = qv::ui::ScreenManager::show<qv::frmfixb>();
    auto* grid = screen->findChild<QTableView*>(QStringLiteral("grdfix"));
    auto* show = screen->findChild<QAbstractButton*>(QStringLiteral("cmdbets"));
    if (!grid || !show) st.SkipWithError("the viewer lacks its controls");
    for (auto _ : st) {
        if (!grid || !show) break;
        show->click();
        if (grid->model()->rowCount() < Bets || reported != 0 || f.dialogs.boxes != 0) {
            st.SkipWithError("the bets were not displayed without a box");
            break;
        }
    }
    qv::closeBetJournals();
    qv::ui::ScreenManager::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qv::ui::setErrorReporter({});
}
BENCHMARK(BM_ViewerBetsDisplayScreen)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
