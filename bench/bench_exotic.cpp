// "MAKE THE BET" on the exotic bet screen with the largest preview, 400
// combinations (a daily double of posts 1 to 20 over posts 1 to 20), on a race
// whose exotic bets pair holds no record, 20000 (the capacity) or 200000
// (ten times it): the data work (MakeExoticBet: the appends to the live file
// and its backup, the prior-bets lines and the receipt) and the screen work
// (frmmulti offscreen, the click on MAKE THE BET through its button). Every
// box is answered and counted, print jobs are dropped. The pair is cut back
// to its records between iterations, outside the timing. The yardstick is a
// plain append of the same 400 lines to both files, each opened once and
// synced once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QAbstractButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_event.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/init_record.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "exotics/combination_expander.h"
#include "exotics/make_exotic_bet.h"
#include "exotics/multibets_file.h"
#include "exotics/post_grid.h"
#include "exotics/screens/frmmulti.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace {

using qv::bench::AnsweringDialogs;
using qv::bench::DroppingPrinter;

constexpr int Bettors = 2000;
constexpr int Race = 1;
constexpr int PickedBettor = 7;

// The 400 combinations of the preview: a daily double of posts 1 to 20 in
// the first leg over posts 1 to 20 in the second, $1 each for the picked
// bettor.
constexpr int LegPosts = 20;
std::vector<qv::MultibetRecord> fullPreview()
{
    std::vector<qv::MultibetRecord> combinations;
    for (int first = 1; first <= LegPosts; ++first)
        for (int second = 1; second <= LegPosts; ++second)
            combinations.push_back({double(first), double(second), 0, qv::ExoticBetType::DailyDouble, 1,
                                    double(PickedBettor)});
    return combinations;
}

// An event of 2000 bettors with a full field in race 1, whose exotic bets
// pair is made to hold a given number of records.
struct ExoticFixture {
    QTemporaryDir root;
    AnsweringDialogs dialogs;
    DroppingPrinter printer;
    QString livePath;
    QString backupPath;
    int records = -1;
    qint64 length = 0;

    ExoticFixture()
    {
        QDir(root.path()).mkpath(QStringLiteral("C/Quintavel"));
        activate();
        livePath = qv::raceFilePath(qv::state(), qv::names::Multibets, Race);
        backupPath = qv::raceFilePath(qv::state(), qv::names::MultibetsBackup, Race);
        qv::rewriteInitFile(qv::state(), qv::state().DataPath, qv::InitReserved::Constants);

        qv::bench::writeNumberedRoster(Bettors);

        qv::bench::writeNumberedField(Race, false);
    }
    ~ExoticFixture()
    {
        qv::bench::endEvent();
    }
    // The drives, the boxes, the printer and the program-wide state of this
    // event (other benchmarks set their own).
    void activate()
    {
        qv::bench::startEvent(root.path(), records > 20000 ? 10 * 20000 + 1000 : 20000 + 1000, Bettors);
        qv::ProgramState& s = qv::state();
        s.Banner = qv::FieldValue::text(QStringLiteral("Derby"));
        s.CurrentRace = qv::FieldValue::number(Race);
        s.PrintReceipts = qv::FieldValue::text(QStringLiteral("yes"));
        qv::platform::setDialogsBackend(&dialogs);
        qv::platform::setPrinterBackend(&printer);
    }
    // Both files hold `count` random exotic bets of bettors up to 2000.
    void fill(int count)
    {
        if (count == records) return;
        std::mt19937 rng(3);
        std::uniform_int_distribution<int> bettor(1, Bettors), post(1, qv::PostCount), dollars(1, 20);
        QByteArray bytes;
        for (int r = 0; r < count; ++r) {
            const int first = post(rng);
            const int second = first % qv::PostCount + 1;
            bytes += qv::multibetRecordLine(
                {double(first), double(second), 0, qv::ExoticBetType::Exacta, double(dollars(rng)), double(bettor(rng))});
        }
        qv::closeBetJournals();
        qv::platform::Files::replaceWhole(livePath, bytes);
        qv::platform::Files::replaceWhole(backupPath, bytes);
        records = count;
        length = bytes.size();
        activate();
    }
    // The pair back to the records `fill` left.
    void cutBack()
    {
        qv::platform::Files::cutBack(livePath, length);
        qv::platform::Files::cutBack(backupPath, length);
    }
    QString host(const QString& drivePath) const { return qv::platform::Drives::hostPath(drivePath); }
};

ExoticFixture& exoticFixture(int records)
{
    static ExoticFixture f;
    f.activate();
    f.fill(records);
    return f;
}

// The yardstick: the 400 lines appended to the live file and then to the
// backup, each file opened once, written line by line and synced once.
void BM_ExoticPlainAppend(benchmark::State& st)
{
    ExoticFixture& f = exoticFixture(static_cast<int>(st.range(0)));
    QList<QByteArray> lines;
    for (const qv::MultibetRecord& r : fullPreview()) lines << qv::multibetRecordLine(r);
    for (auto _ : st) {
        for (const QString& path : {f.livePath, f.backupPath}) {
            QFile file(f.host(path));
            if (!file.open(QIODevice::Append)) {
                st.SkipWithError("cannot open the file");
                return;
            }
            for (const QByteArray& line : lines) {
                file.write(line);
                file.flush();
            }
            if (!file.flush() || ::fsync(file.handle()) != 0) {
                st.SkipWithError("cannot sync the file");
                return;
            }
        }
        st.PauseTiming();
        f.cutBack();
        st.ResumeTiming();
    }
}

// The data work of the click: MakeExoticBet over the program-wide state.
void BM_MakeExoticBet(benchmark::State& st)
{
    ExoticFixture& f = exoticFixture(static_cast<int>(st.range(0)));
    const std::vector<qv::MultibetRecord> combinations = fullPreview();
    qv::ProgramState& s = qv::state();
    for (auto _ : st) {
        st.PauseTiming();
        f.cutBack();
        s.PreviewTotal = static_cast<double>(combinations.size());
        s.NextBet = f.records + 1;
        s.PriorBetTotal = 0;
        s.PriorBetCount = 0;
        s.SelectedBettorName = QStringLiteral("BETTOR 7");
        st.ResumeTiming();
        const qv::MadeExoticBet made = qv::MakeExoticBet(s, s, s, combinations, QStringList());
        if (made.outcome != qv::MadeExoticBet::Outcome::Done || made.added.size() != combinations.size() ||
            !made.printed) {
            const std::optional<qv::RuntimeError>& error = made.failure ? made.failure : made.warning;
            st.SkipWithError(("the bet was not made: outcome " + std::to_string(int(made.outcome)) + " error " +
                              std::to_string(error ? error->number() : 0))
                                 .c_str());
            break;
        }
    }
    f.cutBack();
}


template <class T>
T* controlOf(qv::ui::Screen* screen, const QString& name)
{
    return screen ? screen->findChild<T*>(name) : nullptr;
}

bool click(qv::ui::Screen* screen, const QString& name)
{
    auto* button = controlOf<QAbstractButton>(screen, name);
    if (button) {
        button->click();
        return true;
    }
    auto* w = controlOf<QWidget>(screen, name);
    if (!w) return false;
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
    return true;
}

// The screen work: frmmulti loaded, bettor 7 picked from the finder list
// (a read of the race's exotic bets); every iteration picks the bettor
// again, composes the daily double on the post grid and previews it outside the
// timing, and times the click on MAKE THE BET.
void BM_MakeExoticBetScreen(benchmark::State& st)
{
    qv::bench::application();
    ExoticFixture& f = exoticFixture(static_cast<int>(st.range(0)));
    int reported = 0;
    qv::ui::setErrorReporter([&reported](const qv::RuntimeError&) { ++reported; });
    f.dialogs.boxes = 0;
    qv::ui::Screen* screen = qv::ui::ScreenManager::show<qv::frmmulti>();
    auto* finder = controlOf<QListWidget>(screen, QStringLiteral("lstentries"));
    // Picks the bettor in the finder list, as the cashier does; false when
    // the list does not show the bettor.
    const auto pick = [finder] {
        const QList<QListWidgetItem*> found =
            finder ? finder->findItems(QStringLiteral("BETTOR %1").arg(PickedBettor), Qt::MatchExactly)
                   : QList<QListWidgetItem*>();
        if (found.isEmpty()) return false;
        finder->setCurrentItem(found.first());
        emit finder->itemClicked(found.first());
        return true;
    };
    auto* preview = controlOf<QListWidget>(screen, QStringLiteral("lstbets"));
    auto* prior = controlOf<QListWidget>(screen, QStringLiteral("lstpriorbets"));
    const bool pickedFirst = prior && pick();
    if (!pickedFirst) st.SkipWithError("no bettor to pick");
    const int priorBefore = prior ? prior->count() : 0;
    for (auto _ : st) {
        st.PauseTiming();
        // The pair and the screen back to what the pick found.
        f.cutBack();
        const bool picked = pick();
        click(screen, QStringLiteral("cmdclearentries"));
        click(screen, QStringLiteral("cmddouble"));
        for (int line = 1; line <= 2; ++line)
            for (int post = 1; post <= LegPosts; ++post)
                click(screen, qv::ui::controlName("txtnum", qv::exotic::gridBox(line, post)));
        click(screen, QStringLiteral("cmdplacebet"));
        const bool ready =
            picked && preview && preview->count() == qv::MaxCombinations && prior->count() == priorBefore;
        st.ResumeTiming();
        if (!ready) {
            st.SkipWithError("the preview does not hold 400 combinations");
            break;
        }
        click(screen, QStringLiteral("cmdmake"));
        if (prior->count() != priorBefore + qv::MaxCombinations || reported != 0 || f.dialogs.boxes != 0) {
            st.SkipWithError("the bet was not made without a box");
            break;
        }
    }
    f.cutBack();
    qv::ui::ScreenManager::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qv::ui::setErrorReporter({});
}

}  // namespace

BENCHMARK(BM_ExoticPlainAppend)->Arg(0)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeExoticBet)->Arg(0)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeExoticBetScreen)->Arg(0)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
