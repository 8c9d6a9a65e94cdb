// The file viewer's removals at full capacity: "Remove Selected Bet" on a
// race whose bets pair holds 20000 records (argument 1) or 200000 (argument
// 10), against a roster of 2000 or 20000 bettors, and "Remove Selected
// MultiBet" on an exotic bets pair of the same sizes. The data work (the
// removal over the shown list: the pair rewritten whole and the live file
// listed again) apart from the screen work (frmfixb offscreen, the file
// displayed and a row in the middle made current outside the timing, the
// click on the remove button timed; a second argument of 1 times it on the
// heap the program has after a walk through its busiest screens, a third of
// 1 with what the event loop runs after it, the grid's paint included). The pairs
// are put back between iterations, outside the timing. The yardstick is the plain read of both
// files of the pair and their rewrite, each synced.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <random>
#include <tuple>
#include <unistd.h>

#include "bench_event.h"
#include "plain_read.h"
#include "screen_event.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/records.h"
#include "common/state.h"
#include "exotics/multibets_file.h"
#include "maintenance/bets_list.h"
#include "maintenance/bettors_list.h"
#include "maintenance/multibets_list.h"
#include "maintenance/screens/frmfixb.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace {

using qv::bench::AnsweringDialogs;
using qv::bench::DroppingPrinter;

constexpr int Bets = 20000;
constexpr int Bettors = 2000;
constexpr int Race = 1;

// An event of `size` times the capacity: the roster, a full field in race 1
// and both pairs of the race filled with random records.
struct RemovalFixture {
    QTemporaryDir root;
    AnsweringDialogs dialogs;
    DroppingPrinter printer;
    int size = 0;
    QByteArray betBytes;
    QByteArray multibetBytes;

    explicit RemovalFixture(int times) : size(times)
    {
        QDir(root.path()).mkpath(QStringLiteral("C/Quintavel"));
        activate();
        qv::bench::writeNumberedRoster(Bettors * size);
        qv::bench::writeNumberedField(Race, false);

        std::mt19937 rng(5);
        std::uniform_int_distribution<int> bettor(1, Bettors * size), post(1, qv::PostCount), kind(1, 3),
            dollars(1, 40);
        for (int r = 0; r < Bets * size; ++r)
            betBytes += qv::betRecordLine({static_cast<float>(bettor(rng)), static_cast<float>(post(rng)),
                                           static_cast<float>(kind(rng)), static_cast<float>(dollars(rng))});
        for (int r = 0; r < Bets * size; ++r) {
            const int first = post(rng);
            multibetBytes += qv::multibetRecordLine({double(first), double(first % qv::PostCount + 1), 0,
                                                     qv::ExoticBetType::Exacta, double(dollars(rng)),
                                                     double(bettor(rng))});
        }
        restore();
    }
    ~RemovalFixture()
    {
        qv::bench::endEvent();
    }
    void activate()
    {
        qv::bench::startEvent(root.path(), Bets * size + 1000, Bettors * size + 100);
        qv::ProgramState& s = qv::state();
        s.Banner = qv::FieldValue::text(QStringLiteral("Derby"));
        s.CurrentRace = qv::FieldValue::number(Race);
        s.PrintReceipts = qv::FieldValue::text(QStringLiteral("yes"));
        qv::platform::setDialogsBackend(&dialogs);
        qv::platform::setPrinterBackend(&printer);
    }
    // Both pairs back to their records.
    void restore()
    {
        qv::closeBetJournals();
        for (const auto& [live, backup, bytes] :
             {std::tuple{qv::names::Bets, qv::names::BetsBackup, &betBytes},
              std::tuple{qv::names::Multibets, qv::names::MultibetsBackup, &multibetBytes}}) {
            qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), live, Race), *bytes);
            qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), backup, Race), *bytes);
        }
    }
    QString host(const QString& base) const
    {
        return qv::platform::Drives::hostPath(qv::raceFilePath(qv::state(), base, Race));
    }
};

RemovalFixture& removalFixture(int size)
{
    static RemovalFixture one(1);
    static RemovalFixture ten(10);
    RemovalFixture& f = size == 10 ? ten : one;
    f.activate();
    return f;
}

// The yardstick: both files of the pair read whole and replaced whole
// again, as the program replaces them.
void plainPairRewrite(benchmark::State& st, const QString& liveBase, const QString& backupBase)
{
    RemovalFixture& f = removalFixture(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        if (!bench::plainPairRewrite(f.host(liveBase), f.host(backupBase))) {
            st.SkipWithError("cannot rewrite the pair");
            return;
        }
    }
}

void BM_ViewerBetsPlainRewrite(benchmark::State& st)
{
    plainPairRewrite(st, qv::names::Bets, qv::names::BetsBackup);
}
BENCHMARK(BM_ViewerBetsPlainRewrite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ViewerMultibetsPlainRewrite(benchmark::State& st)
{
    plainPairRewrite(st, qv::names::Multibets, qv::names::MultibetsBackup);
}
BENCHMARK(BM_ViewerMultibetsPlainRewrite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The data work: the bets file displayed outside the timing, then the
// removal of the record in its middle.
void BM_ViewerRemoveBet(benchmark::State& st)
{
    RemovalFixture& f = removalFixture(static_cast<int>(st.range(0)));
    qv::ProgramState& s = qv::state();
    qv::DisplayBettorFile(s, s, qv::ViewerFile::Bettors);
    // The lists of the last iteration go outside the timing.
    qv::ViewerList shown;
    qv::ViewerRemoval removal;
    for (auto _ : st) {
        st.PauseTiming();
        shown = {};
        removal = {};
        f.restore();
        shown = qv::DisplayBetFile(s, s, s, qv::ViewerFile::Bets);
        st.ResumeTiming();
        removal =
            qv::RemoveSelectedBet(s, s, s, shown, static_cast<int>(shown.bets.size() / 2));
        if (removal.outcome != qv::ViewerRemoval::Outcome::Done || removal.list.bets.size() + 1 != shown.bets.size()) {
            st.SkipWithError("the bet was not removed");
            break;
        }
    }
    f.restore();
}
BENCHMARK(BM_ViewerRemoveBet)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ViewerRemoveMultibet(benchmark::State& st)
{
    RemovalFixture& f = removalFixture(static_cast<int>(st.range(0)));
    qv::ProgramState& s = qv::state();
    qv::DisplayBettorFile(s, s, qv::ViewerFile::Bettors);
    // The lists of the last iteration go outside the timing.
    qv::ViewerList shown;
    qv::ViewerRemoval removal;
    for (auto _ : st) {
        st.PauseTiming();
        shown = {};
        removal = {};
        f.restore();
        shown = qv::DisplayMultibetFile(s, s, s);
        st.ResumeTiming();
        removal =
            qv::RemoveSelectedMultibet(s, s, s, shown, static_cast<int>(shown.multibets.size() / 2));
        if (removal.outcome != qv::ViewerRemoval::Outcome::Done ||
            removal.list.multibets.size() + 1 != shown.multibets.size()) {
            st.SkipWithError("the exotic bet was not removed");
            break;
        }
    }
    f.restore();
}
BENCHMARK(BM_ViewerRemoveMultibet)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The screen work: the viewer loaded, the file displayed and the middle
// record's row made current outside the timing; the click on the remove
// button timed.
void removalScreen(benchmark::State& st, const char* display, const char* remove)
{
    qv::bench::application();
    if (st.range(1) != 0) {
        // Warmed once per size and run: the walk runs in an event of its own.
        static bool warmed[2] = {false, false};
        bool& done = warmed[st.range(0) == 10 ? 1 : 0];
        qv::bench::ScreenEvent& e = qv::bench::ScreenEvent::of(st.range(0) == 10 ? qv::bench::EventSize::TenTimes
                                                                                 : qv::bench::EventSize::Default);
        if (!done && e.enter()) qv::bench::walkBusiestScreens();
        qv::ui::ScreenManager::unloadAll();
        qv::bench::settle();
        done = true;
    }
    RemovalFixture& f = removalFixture(static_cast<int>(st.range(0)));
    int reported = 0;
    qv::ui::setErrorReporter([&reported](const qv::RuntimeError&) { ++reported; });
    f.dialogs.boxes = 0;
    qv::ui::Screen* screen = qv::ui::ScreenManager::show<qv::frmfixb>();
    auto* grid = screen->findChild<QTableView*>(QStringLiteral("grdfix"));
    auto* show = screen->findChild<QAbstractButton*>(QString::fromLatin1(display));
    auto* button = screen->findChild<QAbstractButton*>(QString::fromLatin1(remove));
    if (!grid || !show || !button) st.SkipWithError("the viewer lacks its controls");
    for (auto _ : st) {
        if (!grid || !show || !button) break;
        st.PauseTiming();
        f.restore();
        show->click();
        const int rows = grid->model()->rowCount();
        grid->setCurrentIndex(grid->model()->index(rows / 2, 0));
        if (st.range(2) != 0) qv::bench::settle();
        st.ResumeTiming();
        button->click();
        if (st.range(2) != 0) qv::bench::settle();
        if (grid->model()->rowCount() != rows - 1 || reported != 0 || f.dialogs.boxes != 0) {
            st.SkipWithError("the row was not removed without a box");
            break;
        }
    }
    f.restore();
    qv::ui::ScreenManager::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qv::ui::setErrorReporter({});
}

void BM_ViewerRemoveBetScreen(benchmark::State& st)
{
    removalScreen(st, "cmdbets", "cmdupdate");
}
BENCHMARK(BM_ViewerRemoveBetScreen)->ArgsProduct({{1, 10}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_ViewerRemoveMultibetScreen(benchmark::State& st)
{
    removalScreen(st, "cmdmulti", "cmdremmulti");
}
BENCHMARK(BM_ViewerRemoveMultibetScreen)->ArgsProduct({{1, 10}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
