// The long lists of the screens: the bettor finder of the bet sheet and of
// the exotic bet screen at 2000 bettors (the capacity) and at 20000 (ten
// times it), with race 1 holding 20000 or 200000 win/place/show bets and as
// many exotic bets. A keystroke in the name box (the roster sorted again and
// listed from the text) and a pick in the finder list (the list rebuilt from
// the picked name and the bettor's prior bets listed), each as data work
// (the plain functions) and as screen work (the screen offscreen, driven
// through its controls, every box answered). The screen is put back to its
// full list between iterations, outside the timing. Besides, a list filled
// with 16000 or 160000 listing lines of varying width in the default font.
// A scale argument of 0 runs the default event with MaxBets and MaxBettors
// raised to 1000000 and 32767.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <random>
#include <vector>

#include "bench_event.h"
#include "betting/bettor_sort.h"
#include "betting/prior_bets.h"
#include "betting/screens/frmsheetb.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/init_record.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "exotics/multibets_file.h"
#include "exotics/prior_exotic_bets.h"
#include "exotics/screens/frmmulti.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "shared_screens/bettor_list.h"
#include "ui/guard.h"
#include "ui/line_list.h"
#include "ui/screen_manager.h"
#include "ui/text_cell.h"

namespace {

using qv::bench::AnsweringDialogs;
using qv::bench::DroppingPrinter;

constexpr int DefaultBettors = 2000;
constexpr int DefaultBets = 20000;
constexpr int Race = 1;
// The text typed in the name box: the list runs from the first name at or
// after it, about half the roster.
const QString Typed = QStringLiteral("M");

// An event of `scale` times the capacity: a roster of random names of
// varying length (some equal), a full field in race 1 and its bets.
struct ListsFixture {
    QTemporaryDir root;
    AnsweringDialogs dialogs;
    DroppingPrinter printer;
    int bettors;
    int bets;
    // MaxBets and MaxBettors raised to 1000000 and 32767 for the same event.
    bool raised = false;

    explicit ListsFixture(int scale) : bettors(DefaultBettors * scale), bets(DefaultBets * scale)
    {
        QDir(root.path()).mkpath(QStringLiteral("C/Quintavel"));
        activate();

        std::mt19937 rng(17);
        std::uniform_int_distribution<int> letter('A', 'Z'), length(4, 22), percent(0, 99);
        std::vector<qv::BettorRecord> roster;
        for (int row = 1; row <= bettors; ++row) {
            QString name;
            for (int i = length(rng); i > 0; --i) name += QChar(letter(rng));
            if (percent(rng) < 3) name = QStringLiteral("SMITH");
            roster.push_back({qv::FieldValue::number(row), qv::FieldValue::text(name)});
        }
        qv::writeRosterFile(qv::dataFilePath(qv::state(), qv::names::Bettors), roster);

        qv::bench::writeNumberedField(Race, false);

        std::uniform_int_distribution<int> bettor(1, bettors), post(1, qv::PostCount), kind(1, 3), dollars(1, 40);
        QByteArray betBytes;
        QByteArray exoticBytes;
        for (int r = 0; r < bets; ++r) {
            betBytes += qv::betRecordLine({static_cast<float>(bettor(rng)), static_cast<float>(post(rng)),
                                           static_cast<float>(kind(rng)), static_cast<float>(dollars(rng))});
            const int first = post(rng);
            exoticBytes += qv::multibetRecordLine({double(first), double(first % qv::PostCount + 1), 0,
                                                   qv::ExoticBetType::Exacta, double(dollars(rng)),
                                                   double(bettor(rng))});
        }
        qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::Bets, Race), betBytes);
        qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::BetsBackup, Race), betBytes);
        qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::Multibets, Race), exoticBytes);
        qv::platform::Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::MultibetsBackup, Race), exoticBytes);
    }
    ~ListsFixture()
    {
        qv::bench::endEvent();
    }
    // The drives, the boxes, the printer and the program-wide state of this
    // event (other benchmarks set their own).
    void activate()
    {
        qv::closeBetJournals();
        if (raised)
            qv::bench::startEvent(root.path(), 1000000, 32767);
        else
            qv::bench::startEvent(root.path(), bets + 1000, bettors);
        qv::ProgramState& s = qv::state();
        s.Banner = qv::FieldValue::text(QStringLiteral("Derby"));
        s.PrintReceipts = qv::FieldValue::text(QStringLiteral("no"));
        qv::platform::setDialogsBackend(&dialogs);
        qv::platform::setPrinterBackend(&printer);
        // The screens read the capacities from the settings file.
        qv::rewriteInitFile(s, s.DataPath, qv::InitReserved::Constants);
    }
};

ListsFixture& listsFixture(int scale, bool raised = false)
{
    static std::unique_ptr<ListsFixture> f;
    if (!f || f->bettors != DefaultBettors * scale) {
        f.reset();
        f = std::make_unique<ListsFixture>(scale);
    }
    f->raised = raised;
    f->activate();
    return *f;
}

// Argument 0 is the scale, 1 or 10; a scale of 0 stands for the default
// event with MaxBets and MaxBettors raised.
int scaleOf(const benchmark::State& st)
{
    return st.range(0) == 0 ? 1 : static_cast<int>(st.range(0));
}
bool raisedOf(const benchmark::State& st)
{
    return st.range(0) == 0;
}

// The roster read into the program-wide state; false when it failed.
bool readRoster()
{
    return !qv::readRoster(qv::state(), qv::state(), qv::MissingRoster::Fail).isFailed();
}

// The data work of a keystroke: the roster sorted again and listed from the
// text typed.
void BM_FinderKeystrokeData(benchmark::State& st)
{
    listsFixture(scaleOf(st), raisedOf(st));
    if (!readRoster()) {
        st.SkipWithError("the roster could not be read");
        return;
    }
    for (auto _ : st) {
        qv::SortBettorsByName(qv::state(), qv::state());
        const qv::BettorListing listing = qv::ListBettorsFrom(qv::state(), qv::state(), Typed);
        benchmark::DoNotOptimize(listing.items.size());
    }
}

// The data work of a pick: the bettor taken from the line, the list from
// the picked name (the sort again) and the bettor's prior bets, of the bet
// sheet (0) or of the exotic bet screen (1).
void BM_PickBettorData(benchmark::State& st)
{
    listsFixture(scaleOf(st), raisedOf(st));
    if (!readRoster() || qv::ReadHorsesFile(qv::state(), qv::state(), Race).isFailed()) {
        st.SkipWithError("a load failed");
        return;
    }
    qv::SortBettorsByName(qv::state(), qv::state());
    const qv::BettorListing all = qv::ListBettorsFrom(qv::state(), qv::state(), QString());
    QListWidgetItem line(all.items[10].name);
    line.setData(Qt::UserRole, static_cast<qlonglong>(all.items[10].number));
    const bool exotic = st.range(1) == 1;
    for (auto _ : st) {
        const QString name = qv::pickBettorOfLine(line);
        qv::SortBettorsByName(qv::state(), qv::state());
        const qv::BettorListing listing = qv::ListBettorsFrom(qv::state(), qv::state(), name);
        if (exotic) {
            const qv::PriorExoticList prior = qv::ListPriorExoticBetsOfSelectedBettor(qv::state(), qv::state(), qv::state());
            benchmark::DoNotOptimize(prior.total);
        } else {
            const qv::PriorBetList prior = qv::ListPriorBetsOfSelectedBettor(qv::state(), qv::state(), qv::state());
            benchmark::DoNotOptimize(prior.total);
        }
        benchmark::DoNotOptimize(listing.items.size());
    }
}

// The bet sheet (0) or the exotic bet screen (1) shown offscreen with its
// finder, and put away at the end.
class FinderScreen {
public:
    FinderScreen(benchmark::State& st, ListsFixture& f) : f_(f)
    {
        qv::bench::application();
        qv::ui::setErrorReporter([this](const qv::RuntimeError&) { ++reported_; });
        f_.dialogs.boxes = 0;
        screen_ = st.range(1) == 1 ? static_cast<qv::ui::Screen*>(qv::ui::ScreenManager::show<qv::frmmulti>())
                                   : static_cast<qv::ui::Screen*>(qv::ui::ScreenManager::show<qv::frmsheetb>());
        QApplication::processEvents();
        list_ = screen_ ? screen_->findChild<QListWidget*>(QStringLiteral("lstentries")) : nullptr;
        box_ = screen_ ? screen_->findChild<qv::ui::TextCell*>(QStringLiteral("txtname")) : nullptr;
        reset_ = screen_ ? screen_->findChild<QPushButton*>(QStringLiteral("cmdreset")) : nullptr;
    }
    ~FinderScreen()
    {
        qv::ui::ScreenManager::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qv::ui::setErrorReporter({});
    }
    bool ready() const { return list_ && box_ && reset_ && list_->count() == f_.bettors; }
    bool quiet() const { return reported_ == 0 && f_.dialogs.boxes == 0; }
    QListWidget* list() const { return list_; }
    // The list back to the whole roster and an empty box.
    void reset()
    {
        reset_->click();
        box_->setText(QString());
        QApplication::processEvents();
    }
    void type(QChar key)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QString(key));
        QApplication::sendEvent(box_, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_M, Qt::NoModifier, QString(key));
        QApplication::sendEvent(box_, &release);
    }

private:
    ListsFixture& f_;
    int reported_ = 0;
    qv::ui::Screen* screen_ = nullptr;
    QListWidget* list_ = nullptr;
    qv::ui::TextCell* box_ = nullptr;
    QPushButton* reset_ = nullptr;
};

// The screen work of a keystroke: "M" typed in the finder's name box and
// the list laid out again.
void BM_FinderKeystrokeScreen(benchmark::State& st)
{
    ListsFixture& f = listsFixture(scaleOf(st), raisedOf(st));
    FinderScreen screen(st, f);
    if (!screen.ready()) {
        st.SkipWithError("the finder does not list the roster");
        return;
    }
    for (auto _ : st) {
        st.PauseTiming();
        screen.reset();
        st.ResumeTiming();
        screen.type(Typed.front());
        QApplication::processEvents();
        if (screen.list()->count() >= f.bettors || screen.list()->count() == 0 || !screen.quiet()) {
            st.SkipWithError("the keystroke did not list from M");
            break;
        }
    }
}

// The screen work of a pick: a line of the finder clicked, the list rebuilt
// from its name, the prior bets listed and everything laid out again.
void BM_PickBettorScreen(benchmark::State& st)
{
    ListsFixture& f = listsFixture(scaleOf(st), raisedOf(st));
    FinderScreen screen(st, f);
    if (!screen.ready()) {
        st.SkipWithError("the finder does not list the roster");
        return;
    }
    constexpr int PickedRow = 10;
    for (auto _ : st) {
        st.PauseTiming();
        screen.reset();
        QListWidgetItem* line = screen.list()->item(PickedRow);
        screen.list()->setCurrentItem(line);
        st.ResumeTiming();
        emit screen.list()->itemClicked(line);
        QApplication::processEvents();
        if (screen.list()->count() != f.bettors - PickedRow || !screen.quiet()) {
            st.SkipWithError("the pick did not list from the picked bettor");
            break;
        }
    }
}

// Lines like those of the listings: a name, amounts and horses, of varying
// width in a font of varying pitch.
QStringList listingLines(int count)
{
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> letter('A', 'Z'), length(4, 22), post(1, qv::PostCount), dollars(1, 400);
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString name;
        for (int n = length(rng); n > 0; --n) name += QChar(letter(rng));
        lines << QStringLiteral("%1  HORSE %2  WIN $%3.00  PLACE $%4.00")
                     .arg(name)
                     .arg(post(rng))
                     .arg(dollars(rng))
                     .arg(dollars(rng));
    }
    return lines;
}

// A list of the listing window's size filled with the lines and laid out,
// through the line list (1) or, as the line list did before its widest line
// was bounded, with every line measured for the widest (0).
void BM_LongListFill(benchmark::State& st)
{
    qv::bench::application();
    const QStringList lines = listingLines(16000 * static_cast<int>(st.range(1)));
    QListWidget list;
    list.resize(740, 530);
    list.show();
    for (auto _ : st) {
        if (st.range(0) == 1) {
            qv::ui::fillLineList(&list, lines);
        } else {
            const QFontMetrics metrics(list.font());
            qsizetype widest = 0;
            int widestAdvance = -1;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const int advance = metrics.horizontalAdvance(lines[i]);
                if (advance > widestAdvance) {
                    widestAdvance = advance;
                    widest = i;
                }
            }
            list.clear();
            list.setGridSize(QSize());
            list.addItem(lines[widest]);
            const QSize row = list.sizeHintForIndex(list.model()->index(0, 0));
            list.clear();
            list.setGridSize(row);
            list.addItems(lines);
        }
        QApplication::processEvents();
    }
}

}  // namespace

BENCHMARK(BM_LongListFill)->Args({0, 1})->Args({1, 1})->Args({0, 10})->Args({1, 10})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinderKeystrokeData)->Arg(1)->Arg(10)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinderKeystrokeScreen)->Args({1, 0})->Args({10, 0})->Args({0, 0})->Args({1, 1})->Args({10, 1})->Args({0, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickBettorData)->Args({1, 0})->Args({10, 0})->Args({0, 0})->Args({1, 1})->Args({10, 1})->Args({0, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickBettorScreen)->Args({1, 0})->Args({10, 0})->Args({0, 0})->Args({1, 1})->Args({10, 1})->Args({0, 1})->Unit(benchmark::kMillisecond);
