// Refunds and payoffs at full capacity: a race whose bets pair holds 20000
// records (argument 1) or 200000 (argument 10), whose exotic bets pair holds
// as many, against a roster of 2000 or 20000 bettors. The data work of each
// action: the exotic refund of one bettor's prior bets ("Clear Selected
// Prior Bets"), the scratch of a post with its refund list, "Clear/Refund
// RaceN Bets", and CALCULATE PAYOFF with its winners list. The files are
// put back between iterations, outside the timing; every question is
// answered Yes and every print job is dropped. The yardstick is the plain
// read of both files of a pair and their rewrite, each synced.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <random>
#include <tuple>
#include <unistd.h>

#include "bench_event.h"
#include "plain_read.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/race_bets.h"
#include "common/records.h"
#include "common/state.h"
#include "exotics/exotic_refund.h"
#include "exotics/multibets_file.h"
#include "exotics/prior_exotic_bets.h"
#include "maintenance/clear_race.h"
#include "payoffs/payoff_run.h"
#include "exotics/screens/frmmulti.h"
#include "payoffs/screens/frmpaywinnersb.h"
#include "roster/screens/frmhorsesb.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "roster/refunds.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"
#include "ui/screen.h"

namespace {

using qv::bench::AnsweringDialogs;
using qv::bench::DroppingPrinter;

constexpr int Bets = 20000;
constexpr int Bettors = 2000;
constexpr int Race = 1;

struct RefundFixture {
    QTemporaryDir root;
    DroppingPrinter printer;
    AnsweringDialogs dialogs;
    int size = 0;
    QByteArray betBytes;
    QByteArray multibetBytes;
    QByteArray horseBytes;

    explicit RefundFixture(int times) : size(times)
    {
        QDir(root.path()).mkpath(QStringLiteral("C/Quintavel"));
        activate();
        qv::bench::writeNumberedRoster(Bettors * size);
        qv::HorseRecords field;
        for (int post = 1; post <= qv::PostCount; ++post) {
            const qv::ProgramState& s = qv::state();
            field[post - 1] = {s.HorseTable(post, 1), s.HorseTable(post, 2), s.HorseTable(post, 3),
                               s.HorseTable(post, 4)};
        }
        qv::WriteHorsesFile(qv::raceFilePath(qv::state(), qv::names::Horses, Race), field, qv::HorseWriter::Screen);
        horseBytes = qv::horsesFileBytes(field, qv::HorseWriter::Screen);
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> bettor(1, Bettors * size), post(1, qv::PostCount), kind(1, 3),
            dollars(1, 40), type(0, 2);
        for (int r = 0; r < Bets * size; ++r)
            betBytes += qv::betRecordLine({static_cast<float>(bettor(rng)), static_cast<float>(post(rng)),
                                           static_cast<float>(kind(rng)), static_cast<float>(dollars(rng))});
        const QString types[] = {qv::ExoticBetType::Exacta, qv::ExoticBetType::Quinela,
                                 qv::ExoticBetType::Trifecta};
        for (int r = 0; r < Bets * size; ++r) {
            const int first = post(rng);
            const QString t = types[type(rng)];
            multibetBytes += qv::multibetRecordLine(
                {double(first), double(first % qv::PostCount + 1),
                 t == qv::ExoticBetType::Trifecta ? double((first + 1) % qv::PostCount + 1) : 0.0, t,
                 double(dollars(rng)), double(bettor(rng))});
        }
        restore();
    }
    ~RefundFixture()
    {
        qv::bench::endEvent();
    }
    // A fresh state on this event: the field of race 1 with two coupled
    // entries (posts 2 and 9, posts 5, 12 and 17), receipts printed.
    void activate()
    {
        qv::bench::startEvent(root.path(), Bets * size + 1000, Bettors * size + 100);
        qv::ProgramState& s = qv::state();
        s.Banner = qv::FieldValue::text(QStringLiteral("Derby"));
        s.CurrentRace = qv::FieldValue::number(Race);
        s.PrintReceipts = qv::FieldValue::text(QStringLiteral("yes"));
        for (int post = 1; post <= qv::PostCount; ++post) {
            const char* pool = (post == 2 || post == 9) ? "1" : (post == 5 || post == 12 || post == 17) ? "2" : "0";
            s.HorseTable(post, 1) = qv::FieldValue::text(QString::number(post));
            s.HorseTable(post, 2) = qv::FieldValue::text(QString::fromLatin1(pool));
            s.HorseTable(post, 3) = qv::FieldValue::text(QString::number(post));
            s.HorseTable(post, 4) = qv::FieldValue::text(QStringLiteral("HORSE %1").arg(post));
        }
        qv::platform::setPrinterBackend(&printer);
        qv::platform::setDialogsBackend(&dialogs);
    }
    // Both pairs of the race back to their records.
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

RefundFixture& refundFixture(int size)
{
    static RefundFixture one(1);
    static RefundFixture ten(10);
    RefundFixture& f = size == 10 ? ten : one;
    f.activate();
    return f;
}

int sizeOf(const benchmark::State& st)
{
    return static_cast<int>(st.range(0));
}

// The yardstick: both files of the pair read whole and replaced whole
// again, as the program replaces them.
void plainPairRewrite(benchmark::State& st, const QString& liveBase, const QString& backupBase)
{
    RefundFixture& f = refundFixture(sizeOf(st));
    for (auto _ : st) {
        if (!bench::plainPairRewrite(f.host(liveBase), f.host(backupBase))) {
            st.SkipWithError("cannot rewrite the pair");
            return;
        }
    }
}

void BM_RefundBetsPlainRewrite(benchmark::State& st)
{
    plainPairRewrite(st, qv::names::Bets, qv::names::BetsBackup);
}
BENCHMARK(BM_RefundBetsPlainRewrite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_RefundMultibetsPlainRewrite(benchmark::State& st)
{
    plainPairRewrite(st, qv::names::Multibets, qv::names::MultibetsBackup);
}
BENCHMARK(BM_RefundMultibetsPlainRewrite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// "Clear Selected Prior Bets": bettor 7's prior exotic bets listed outside
// the timing, all selected and refunded; the remaining list read again.
void BM_RefundExoticBets(benchmark::State& st)
{
    RefundFixture& f = refundFixture(sizeOf(st));
    qv::ProgramState& s = qv::state();
    s.SelectedBettorNumber = qv::FieldValue::number(7);
    s.SelectedBettorName = QStringLiteral("BETTOR 7");
    qv::PriorExoticList remaining;
    for (auto _ : st) {
        st.PauseTiming();
        f.restore();
        const qv::PriorExoticList listed = qv::ListPriorExoticBetsOfSelectedBettor(s, s, s);
        st.ResumeTiming();
        const qv::ExoticRefundResult r = qv::RefundSelectedExoticBets(s, s, s, listed.lines, &remaining);
        if (r.outcome != qv::ExoticRefundResult::Outcome::Done || listed.lines.empty() || !remaining.lines.empty()) {
            st.SkipWithError("the exotic bets were not refunded");
            break;
        }
    }
    f.restore();
}
BENCHMARK(BM_RefundExoticBets)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Scratching post 3: the roster and bets read, the refund list made and
// printed, the pair rewritten and the pools reloaded.
void BM_RefundScratch(benchmark::State& st)
{
    RefundFixture& f = refundFixture(sizeOf(st));
    qv::ProgramState& s = qv::state();
    for (auto _ : st) {
        st.PauseTiming();
        f.restore();
        st.ResumeTiming();
        const qv::RefundResult r = qv::ScratchPostBets(s, s, s, 3, QStringLiteral("HORSE 3"));
        if (r.outcome != qv::RefundResult::Outcome::Done || r.backupWarning || r.reloadWarning || r.printWarning) {
            st.SkipWithError("the scratch did not complete");
            break;
        }
    }
    f.restore();
}
BENCHMARK(BM_RefundScratch)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// "Clear/Refund RaceN Bets" with its refunds printed: both lists, and both
// pairs deleted.
void BM_RefundClearRace(benchmark::State& st)
{
    RefundFixture& f = refundFixture(sizeOf(st));
    qv::ProgramState& s = qv::state();
    const qv::MaintenanceQuestions ask{[](const QString&, const QString&) { return true; },
                                       [](const QString&, const QString&) {}};
    for (auto _ : st) {
        st.PauseTiming();
        f.restore();
        st.ResumeTiming();
        try {
            qv::ClearAndRefundRace(s, s, s, ask);
        } catch (const qv::RuntimeError&) {
            st.SkipWithError("the race was not cleared");
            break;
        }
    }
    f.restore();
}
BENCHMARK(BM_RefundClearRace)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// CALCULATE PAYOFF after its checks: the winning tickets, the rates, the
// winners list and its printout, over the roster by bettor number.
void BM_RefundPayoffCalculation(benchmark::State& st)
{
    RefundFixture& f = refundFixture(sizeOf(st));
    qv::ProgramState& s = qv::state();
    s.RoundIndex = qv::FieldValue::number(3);
    s.TrackPayoffs = QStringLiteral("no");
    for (int n = 1; n <= Bettors * f.size; ++n) {
        s.BettorTable(n, 1) = qv::FieldValue::number(n);
        s.BettorTable(n, 2) = qv::FieldValue::text(QStringLiteral("BETTOR %1").arg(n));
    }
    if (qv::LoadRaceBets(s, s).isFailed()) {
        st.SkipWithError("the bets could not be loaded");
        return;
    }
    qv::closeBetJournals();
    s.WinPost = 5;
    s.PlacePost = 9;
    s.ShowPost = 14;
    const QString house = QStringLiteral("10");
    if (!qv::CheckPayoffStart(s, s, house).accepted()) {
        st.SkipWithError("the finish was refused");
        return;
    }
    qv::PayoffRun run;
    for (auto _ : st) {
        st.PauseTiming();
        run = {};
        st.ResumeTiming();
        run = qv::RunPayoffCalculation(s, s, s, s, house);
        if (run.outcome != qv::PayoffRun::Outcome::Done) {
            st.SkipWithError("the calculation did not complete");
            break;
        }
    }
    st.counters["winners"] = static_cast<double>(run.winners.winners.size());
}
BENCHMARK(BM_RefundPayoffCalculation)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The payoff screen offscreen: race 1 clicked and the finish 5, 9, 14
// entered through the finish buttons, as the cashier does.
struct PayoffScreen {
    qv::ui::Screen* screen = nullptr;
    QListWidget* list = nullptr;
    QAbstractButton* payoff = nullptr;
    QAbstractButton* pay = nullptr;

    bool open()
    {
        qv::bench::application();
        screen = qv::ui::ScreenManager::show<qv::frmpaywinnersb>();
        list = screen->findChild<QListWidget*>(QStringLiteral("lstwinners"));
        payoff = screen->findChild<QAbstractButton*>(QStringLiteral("cmdpayoff"));
        pay = screen->findChild<QAbstractButton*>(QStringLiteral("cmdpay"));
        return list && payoff && pay;
    }
    bool startRace()
    {
        auto* race = screen->findChild<QAbstractButton*>(qv::ui::controlName("optrace", Race));
        if (!race) return false;
        race->click();
        for (const auto& [post, name] : {std::pair{5, "cmdwinner"}, std::pair{9, "cmdplace"}, std::pair{14, "cmdshow"}}) {
            auto* button = screen->findChild<QAbstractButton*>(QString::fromLatin1(name));
            if (!button || list->count() < post) return false;
            list->setCurrentRow(post - 1);
            button->click();
        }
        return true;
    }
    ~PayoffScreen()
    {
        qv::ui::ScreenManager::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qv::ui::setErrorReporter({});
    }
};

// CALCULATE PAYOFF clicked: the calculation, the boxes, the winners list
// filled and the grid opened.
void BM_RefundPayoffScreen(benchmark::State& st)
{
    RefundFixture& f = refundFixture(sizeOf(st));
    int reported = 0;
    qv::ui::setErrorReporter([&reported](const qv::RuntimeError&) { ++reported; });
    PayoffScreen p;
    if (!p.open()) st.SkipWithError("the payoff screen lacks its controls");
    for (auto _ : st) {
        if (!p.list) break;
        st.PauseTiming();
        const bool started = p.startRace();
        f.dialogs.boxes = 0;
        st.ResumeTiming();
        p.payoff->click();
        if (!started || reported != 0 || f.dialogs.boxes != 0 || p.list->count() < 100) {
            st.SkipWithError("the payoff was not listed without a box");
            break;
        }
    }
    st.counters["lines"] = p.list ? p.list->count() : 0;
}
BENCHMARK(BM_RefundPayoffScreen)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// PAY WINNER clicked on the line in the middle of the winners list, its
// block printed (the question answered Yes once per calculation).
void BM_RefundPayWinnerScreen(benchmark::State& st)
{
    refundFixture(sizeOf(st));
    int reported = 0;
    qv::ui::setErrorReporter([&reported](const qv::RuntimeError&) { ++reported; });
    PayoffScreen p;
    if (!p.open()) st.SkipWithError("the payoff screen lacks its controls");
    int full = 0;
    for (auto _ : st) {
        if (!p.list) break;
        st.PauseTiming();
        // A fresh calculation once half the winners were paid.
        if (p.list->count() <= full / 2) {
            if (!p.startRace()) {
                st.SkipWithError("the race could not be started");
                break;
            }
            p.payoff->click();
            full = p.list->count();
        }
        const int lines = p.list->count();
        p.list->setCurrentRow(lines / 2);
        st.ResumeTiming();
        p.pay->click();
        if (reported != 0 || p.list->count() != lines - 1) {
            st.SkipWithError("the winner was not paid");
            break;
        }
    }
}
BENCHMARK(BM_RefundPayWinnerScreen)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// "Clear Selected Prior Bets" on the exotic bet screen: bettor 7 picked and
// race 1 clicked outside the timing, every prior bet selected; the click
// refunds them and lists what is left.
void BM_RefundExoticBetsScreen(benchmark::State& st)
{
    RefundFixture& f = refundFixture(sizeOf(st));
    qv::bench::application();
    int reported = 0;
    qv::ui::setErrorReporter([&reported](const qv::RuntimeError&) { ++reported; });
    qv::ui::Screen* screen = qv::ui::ScreenManager::show<qv::frmmulti>();
    auto* race = screen->findChild<QAbstractButton*>(qv::ui::controlName("optrace", Race));
    auto* prior = screen->findChild<QListWidget*>(QStringLiteral("lstpriorbets"));
    auto* clear = screen->findChild<QAbstractButton*>(QStringLiteral("cmdclearprior"));
    if (!race || !prior || !clear) st.SkipWithError("the exotic bet screen lacks its controls");
    for (auto _ : st) {
        if (!race || !prior || !clear) break;
        st.PauseTiming();
        f.restore();
        qv::state().SelectedBettorNumber = qv::FieldValue::number(7);
        qv::state().SelectedBettorName = QStringLiteral("BETTOR 7");
        race->click();
        prior->selectAll();
        const int listed = prior->count();
        f.dialogs.boxes = 0;
        st.ResumeTiming();
        clear->click();
        if (listed == 0 || prior->count() != 0 || reported != 0 || f.dialogs.boxes != 0) {
            st.SkipWithError("the prior bets were not refunded without a box");
            break;
        }
    }
    f.restore();
    qv::ui::ScreenManager::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qv::ui::setErrorReporter({});
}
BENCHMARK(BM_RefundExoticBetsScreen)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// SCRATCH A HORSE on the horses screen, post 3, its questions answered: the
// refund, the row emptied and the horses file rewritten. The files and the
// screen's race are put back outside the timing.
void BM_RefundScratchScreen(benchmark::State& st)
{
    RefundFixture& f = refundFixture(sizeOf(st));
    qv::bench::application();
    const QByteArray& horses = f.horseBytes;
    int reported = 0;
    qv::ui::setErrorReporter([&reported](const qv::RuntimeError&) { ++reported; });
    f.dialogs.inputAnswer = QStringLiteral("3");
    qv::ui::Screen* screen = qv::ui::ScreenManager::show<qv::frmhorsesb>();
    auto* race = screen->findChild<QAbstractButton*>(qv::ui::controlName("optrace", Race));
    auto* scratch = screen->findChild<QAbstractButton*>(QStringLiteral("cmdscratch"));
    if (!race || !scratch) st.SkipWithError("the horses screen lacks its controls");
    for (auto _ : st) {
        if (!race || !scratch) break;
        st.PauseTiming();
        f.restore();
        qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::Horses, Race), horses);
        race->click();
        f.dialogs.boxes = 0;
        st.ResumeTiming();
        scratch->click();
        // The two questions, the post and the closing note.
        if (reported != 0 || f.dialogs.boxes != 4) {
            st.SkipWithError("the scratch did not complete without a report");
            break;
        }
    }
    f.dialogs.inputAnswer.clear();
    f.restore();
    qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::Horses, Race), horses);
    qv::ui::ScreenManager::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qv::ui::setErrorReporter({});
}
BENCHMARK(BM_RefundScratchScreen)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
