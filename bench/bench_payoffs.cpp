// The win, place and show payoff of a race at capacity: 2000 bettors, a
// field of 21 horses with two coupled entries and a bets file of 20000
// records. CALCULATE PAYOFF after the screen's switch: the winning tickets
// read from the bets file, the pools and rates, PayoffList and the winners
// list, and the printed list; and the part after the read on its own.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <random>
#include <stdexcept>
#include <vector>

#include "bench_event.h"
#include "common/bet_journals.h"
#include "common/numbers.h"
#include "common/file_names.h"
#include "common/race_bets.h"
#include "common/records.h"
#include "common/state.h"
#include "payoffs/payoff_grid.h"
#include "payoffs/payoff_run.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "plain_read.h"

namespace {

using qv::bench::DroppingPrinter;

constexpr int Bettors = 2000;
constexpr int Bets = 20000;

struct PayoffFixture {
    QTemporaryDir root;
    DroppingPrinter printer;

    PayoffFixture()
    {
        QDir(root.path()).mkpath(QStringLiteral("C/Quintavel"));
        qv::bench::startEvent(root.path(), Bets, Bettors);
        qv::ProgramState& s = qv::state();
        s.RoundIndex = qv::FieldValue::number(3);
        s.TrackPayoffs = QStringLiteral("no");

        // The roster by bettor number, as the payoff screen fills it.
        for (int n = 1; n <= Bettors; ++n) {
            s.BettorTable(n, 1) = qv::FieldValue::number(n);
            s.BettorTable(n, 2) = qv::FieldValue::text(QStringLiteral("BETTOR %1").arg(n));
        }
        // Posts 2 and 9 are one entry, 5, 12 and 17 another.
        for (int post = 1; post <= qv::PostCount; ++post) {
            const char* pool = (post == 2 || post == 9) ? "1" : (post == 5 || post == 12 || post == 17) ? "2" : "0";
            s.HorseTable(post, 1) = qv::FieldValue::text(QString::number(post));
            s.HorseTable(post, 2) = qv::FieldValue::text(QString::fromLatin1(pool));
            s.HorseTable(post, 3) = qv::FieldValue::text(QString::number(post));
            s.HorseTable(post, 4) = qv::FieldValue::text(QStringLiteral("HORSE %1").arg(post));
        }

        std::mt19937 rng(17);
        std::uniform_int_distribution<int> bettor(1, Bettors), post(1, qv::PostCount), kind(1, 3), dollars(1, 40);
        QByteArray bytes;
        for (int r = 0; r < Bets; ++r)
            bytes += qv::betRecordLine({static_cast<float>(bettor(rng)), static_cast<float>(post(rng)),
                                        static_cast<float>(kind(rng)), static_cast<float>(dollars(rng))});
        qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::Bets, 1), bytes);
        qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::BetsBackup, 1), bytes);
        // The race button's load of the pools.
        if (qv::LoadRaceBets(qv::state(), qv::state()).isFailed())
            throw std::runtime_error("the bets could not be loaded");
        qv::closeBetJournals();

        s.WinPost = 5;
        s.PlacePost = 9;
        s.ShowPost = 14;
        qv::platform::setPrinterBackend(&printer);
    }
    ~PayoffFixture()
    {
        qv::platform::setPrinterBackend(nullptr);
        qv::closeBetJournals();
        qv::platform::Drives::setRoot(QString());
    }
    void activate() { qv::platform::Drives::setRoot(root.path()); }
};

PayoffFixture& payoffFixture()
{
    static PayoffFixture f;
    f.activate();
    qv::platform::setPrinterBackend(&f.printer);
    return f;
}

const QString HousePercent = QStringLiteral("10");

// The yardstick: a plain read of the bets file.
void BM_PayoffPlainRead(benchmark::State& st)
{
    payoffFixture();
    const QString bets = qv::platform::Drives::hostPath(qv::raceFilePath(qv::state(), qv::names::Bets, 1));
    for (auto _ : st) benchmark::DoNotOptimize(bench::plainRead(bets));
}
BENCHMARK(BM_PayoffPlainRead)->Unit(benchmark::kMillisecond);

// CALCULATE PAYOFF after its checks: tickets, rates, PayoffList, the list
// and its printout.
void BM_PayoffCalculation(benchmark::State& st)
{
    payoffFixture();
    if (!qv::CheckPayoffStart(qv::state(), qv::state(), HousePercent).accepted()) {
        st.SkipWithError("the finish was refused");
        return;
    }
    size_t winners = 0;
    for (auto _ : st) {
        const qv::PayoffRun run =
            qv::RunPayoffCalculation(qv::state(), qv::state(), qv::state(), qv::state(), HousePercent);
        if (run.outcome != qv::PayoffRun::Outcome::Done) {
            st.SkipWithError("the calculation did not complete");
            break;
        }
        winners = run.winners.winners.size();
    }
    st.counters["winners"] = static_cast<double>(winners);
}
BENCHMARK(BM_PayoffCalculation)->Unit(benchmark::kMillisecond);

// The part after the read: pools and rates, PayoffList and the list.
void BM_PayoffRatesAndList(benchmark::State& st)
{
    payoffFixture();
    const qv::TicketRead tickets = qv::ReadRaceWinningTickets(qv::state(), qv::state(), qv::state());
    if (tickets.failure) {
        st.SkipWithError("the tickets could not be read");
        return;
    }
    for (auto _ : st) {
        const qv::RateResult rates = qv::ComputeRacePayoffRates(qv::state(), qv::state(), tickets.totals, HousePercent);
        const qv::WinnersList list = qv::ListRaceWinners(qv::state(), qv::state(), qv::state());
        benchmark::DoNotOptimize(rates.rates.WinRate);
        benchmark::DoNotOptimize(list.total);
    }
}
BENCHMARK(BM_PayoffRatesAndList)->Unit(benchmark::kMillisecond);

// The payoff list grid's sorts over the winners of a race at capacity: a
// blank row, 2000 winners (argument 1) or 20000 (argument 10) in bettor
// order, and the total row. The names repeat, so the amount breaks many
// ties; some are typed with blanks around them, some are numbers. The rows
// are copied back outside the timing.
std::vector<qv::PayoffGridRow> winnerRows(int size)
{
    const QString surnames[] = {QStringLiteral("SMITH"), QStringLiteral("JONES"), QStringLiteral("BROWN"),
                                QStringLiteral("GREEN"), QStringLiteral("WHITE"), QStringLiteral("BLACK"),
                                QStringLiteral(" KING"), QStringLiteral("LEE "),  QStringLiteral("12"),
                                QStringLiteral("AnyBettor")};
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> surname(0, 9), initial(0, 25), cents(1, 500000);
    std::vector<qv::PayoffGridRow> rows;
    rows.push_back({});
    double total = 0;
    for (int n = 1; n <= Bettors * size; ++n) {
        const QString name = surnames[surname(rng)] + (n % 3 ? QString(QChar(u'A' + initial(rng))) : QString());
        const double amount = cents(rng) / 100.0;
        rows.push_back({QString::number(n), name, qv::formatPicture(amount, QStringLiteral("###0.00"))});
        total += amount;
    }
    rows.push_back({QString(), qv::payoffgrid::TotalName, qv::formatPicture(total, QStringLiteral("###0.00"))});
    return rows;
}

template <void (*Sort)(std::vector<qv::PayoffGridRow>&)>
void gridSortBench(benchmark::State& st)
{
    const std::vector<qv::PayoffGridRow> rows = winnerRows(static_cast<int>(st.range(0)));
    // The rows of the last sort go when the next copy takes their place,
    // outside the timing as the copy itself.
    std::vector<qv::PayoffGridRow> sorted;
    for (auto _ : st) {
        st.PauseTiming();
        sorted = rows;
        st.ResumeTiming();
        Sort(sorted);
        benchmark::DoNotOptimize(sorted.data());
    }
    st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(rows.size()));
}

void BM_PayoffGridSortByName(benchmark::State& st)
{
    gridSortBench<qv::sortGridByName>(st);
}
BENCHMARK(BM_PayoffGridSortByName)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_PayoffGridSortByAmount(benchmark::State& st)
{
    gridSortBench<qv::sortGridByAmount>(st);
}
BENCHMARK(BM_PayoffGridSortByAmount)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
