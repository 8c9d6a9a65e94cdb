// The screens whose cost the capacities drive, with the same event at the
// default capacities (20000 bets, 2000 bettors; argument 0) and at the
// largest (1000000 bets, 32767 bettors; argument 1): the setup screen shown,
// GO TO MENU, the bet sheet's load; each as its data work and as the screen
// work. Besides, GO TO MENU creating a new event's files and "Clear ALL Bet
// Files", each against a plain write and sync of the same files.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <random>
#include <vector>

#include "bench_event.h"
#include "plain_read.h"
#include "betting/bet_sheet.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/init_record.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "setup/go_to_menu.h"
#include "setup/screens/frminitb.h"
#include "setup/setup_commands.h"
#include "setup/setup_load.h"
#include "ui/error_report.h"
#include "ui/screen_id.h"
#include "ui/screen_manager.h"

namespace {

using qv::bench::AnsweringDialogs;
using qv::bench::DroppingPrinter;

using qv::platform::Files;

constexpr int Bets = 20000;
constexpr int Bettors = 2000;

struct Capacities {
    double bets;
    double bettors;
};
constexpr Capacities Default{20000, 2000};
constexpr Capacities Largest{1000000, 32767};

Capacities capacitiesOf(const benchmark::State& st) { return st.range(0) == 0 ? Default : Largest; }

qv::SetupQuestions answeringQuestions()
{
    return {[](const QString&, const QString&) { return true; }, [](const QString&, const QString&) { return true; },
            [](const QString&, const QString&, const QString& offered) { return offered; }, [](const QString&) {}};
}

// An event of 2000 bettors, a full field in race 1 and 20000 bets in race 1;
// every other file of the event exists (empty bets, empty fields).
struct CapacityFixture {
    QTemporaryDir root;
    AnsweringDialogs dialogs;
    DroppingPrinter printer;
    qv::platform::DialogsBackend* previousDialogs = nullptr;
    qv::platform::PrinterBackend* previousPrinter = nullptr;
    QByteArray betsBytes;

    CapacityFixture()
    {
        QDir(root.path()).mkpath(QStringLiteral("C/Quintavel"));
        activate(Default);
        qv::GoToMenu(qv::state(), qv::state(), qv::state().DataPath);
        qv::bench::writeNumberedRoster(Bettors);
        qv::bench::writeNumberedField(1, true);
        std::mt19937 rng(3);
        std::uniform_int_distribution<int> bettor(1, Bettors), post(1, qv::PostCount), kind(1, 3), dollars(1, 40);
        for (int r = 0; r < Bets; ++r)
            betsBytes += qv::betRecordLine({static_cast<float>(bettor(rng)), static_cast<float>(post(rng)),
                                            static_cast<float>(kind(rng)), static_cast<float>(dollars(rng))});
        qv::closeBetJournals();
        Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::Bets, 1), betsBytes);
        Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::BetsBackup, 1), betsBytes);
    }
    ~CapacityFixture()
    {
        qv::closeBetJournals();
        qv::platform::Drives::setRoot(QString());
    }

    // The program-wide state at these capacities, the tables sized for
    // them, and the settings file saying so.
    void activate(Capacities c)
    {
        qv::closeBetJournals();
        qv::bench::startEvent(root.path(), c.bets, c.bettors);
        qv::ProgramState& s = qv::state();
        s.PrintReceipts = qv::FieldValue::text(QStringLiteral("no"));
        s.RoundIndex = qv::FieldValue::number(1);
        s.ReceiptFontIndex = qv::FieldValue::number(8);
        qv::rewriteInitFile(s, s.DataPath, qv::InitReserved::Constants);
    }
    void answerBoxes()
    {
        previousDialogs = qv::platform::dialogsBackend();
        qv::platform::setDialogsBackend(&dialogs);
        previousPrinter = qv::platform::printerBackend();
        qv::platform::setPrinterBackend(&printer);
        dialogs.boxes = 0;
    }
    void restoreBoxes()
    {
        qv::platform::setDialogsBackend(previousDialogs);
        qv::platform::setPrinterBackend(previousPrinter);
    }
};

CapacityFixture& capacityFixture(Capacities c)
{
    static CapacityFixture f;
    f.activate(c);
    return f;
}

void unloadScreens()
{
    qv::ui::ScreenManager::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The setup screen's data work: the settings read and the tables sized from
// the capacities it holds, the settings written back.
void BM_SetupLoad(benchmark::State& st)
{
    CapacityFixture& f = capacityFixture(capacitiesOf(st));
    const qv::SetupQuestions ask = answeringQuestions();
    for (auto _ : st) {
        qv::prepareSetupLoad(qv::state());
        if (qv::readSetupSettings(qv::state(), qv::state(), qv::state(), qv::state(), ask, nullptr).isFailed()) {
            st.SkipWithError("the settings load failed");
            break;
        }
        qv::finishSetupLoad(qv::state());
    }
    if (qv::state().MaxBets.toNumber() != capacitiesOf(st).bets) st.SkipWithError("the capacities were not read");
    (void)f;
}

// The setup screen shown (built and loaded) and left again.
void BM_SetupScreen(benchmark::State& st)
{
    qv::bench::application();
    CapacityFixture& f = capacityFixture(capacitiesOf(st));
    f.answerBoxes();
    int reported = 0;
    qv::ui::setErrorReporter([&reported](const qv::RuntimeError&) { ++reported; });
    for (auto _ : st) {
        qv::ui::ScreenManager::show<qv::frminitb>();
        st.PauseTiming();
        unloadScreens();
        st.ResumeTiming();
    }
    if (reported != 0) st.SkipWithError("the setup load reported a failure");
    qv::ui::setErrorReporter({});
    f.restoreBoxes();
}

// GO TO MENU on an event whose files all exist.
void BM_GoToMenu(benchmark::State& st)
{
    CapacityFixture& f = capacityFixture(capacitiesOf(st));
    const QString directory = qv::state().DataPath;
    for (auto _ : st) qv::GoToMenu(qv::state(), qv::state(), directory);
    (void)f;
}

// The click on GO TO MENU: the command and the menu screen shown.
void BM_GoToMenuScreen(benchmark::State& st)
{
    qv::bench::application();
    CapacityFixture& f = capacityFixture(capacitiesOf(st));
    f.answerBoxes();
    int reported = 0;
    qv::ui::setErrorReporter([&reported](const qv::RuntimeError&) { ++reported; });
    for (auto _ : st) {
        st.PauseTiming();
        qv::ui::Screen* setup = qv::ui::ScreenManager::show<qv::frminitb>();
        auto* ok = setup->findChild<QAbstractButton*>(QStringLiteral("cmdok"));
        st.ResumeTiming();
        if (!ok) {
            st.SkipWithError("no GO TO MENU button");
            break;
        }
        ok->click();
        st.PauseTiming();
        const bool onMenu = qv::ui::ScreenManager::current() != setup;
        unloadScreens();
        st.ResumeTiming();
        if (!onMenu) {
            st.SkipWithError("the menu was not shown");
            break;
        }
    }
    if (reported != 0) st.SkipWithError("GO TO MENU reported a failure");
    qv::ui::setErrorReporter({});
    f.restoreBoxes();
}

// The bet sheet's data work: the settings, the roster and race 1 with its
// 20000 bets and the odds.
void BM_SheetLoadAtCapacity(benchmark::State& st)
{
    CapacityFixture& f = capacityFixture(capacitiesOf(st));
    for (auto _ : st) {
        if (qv::rereadSettingsFile(qv::state()).isFailed() ||
            qv::readRoster(qv::state(), qv::state(), qv::MissingRoster::Fail).isFailed()) {
            st.SkipWithError("a load failed");
            break;
        }
        qv::state().sizeRefundTables();
        const qv::SheetRace race = qv::LoadSheetRace(qv::state(), qv::state());
        if (race.status.isFailed()) {
            st.SkipWithError("the race load failed");
            break;
        }
    }
    (void)f;
}

// The bet sheet shown (built and loaded) and left again.
void BM_SheetScreenAtCapacity(benchmark::State& st)
{
    qv::bench::application();
    CapacityFixture& f = capacityFixture(capacitiesOf(st));
    f.answerBoxes();
    int reported = 0;
    qv::ui::setErrorReporter([&reported](const qv::RuntimeError&) { ++reported; });
    for (auto _ : st) {
        qv::ui::ScreenManager::show(qv::ui::ScreenId::BetSheet);
        st.PauseTiming();
        unloadScreens();
        st.ResumeTiming();
    }
    if (reported != 0 || f.dialogs.boxes != 0) st.SkipWithError("the sheet's load asked or reported");
    qv::ui::setErrorReporter({});
    f.restoreBoxes();
}

// The files GO TO MENU creates for a new event, by drive path, with their
// bytes as the first GO TO MENU wrote them.
std::vector<std::pair<QString, QByteArray>> newEventFiles(const QString& directory)
{
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString& name : Files::files(directory)) {
        const QString path = directory + QLatin1Char('\\') + name;
        QFile file(qv::platform::Drives::hostPath(path));
        if (!file.open(QIODevice::ReadOnly)) return {};
        files.emplace_back(path, file.readAll());
    }
    return files;
}

const QString NewEvent = QStringLiteral("C:\\Quintavel\\NEWEVENT");

void removeNewEvent()
{
    qv::closeBetJournals();
    QDir(qv::platform::Drives::hostPath(NewEvent)).removeRecursively();
}

// GO TO MENU making every file of a new event in a new folder.
void BM_CreateEventFiles(benchmark::State& st)
{
    CapacityFixture& f = capacityFixture(Default);
    for (auto _ : st) {
        st.PauseTiming();
        removeNewEvent();
        st.ResumeTiming();
        qv::GoToMenu(qv::state(), qv::state(), NewEvent);
    }
    removeNewEvent();
    f.activate(Default);
}

// The yardstick: the same files written and synced in a new folder.
void BM_CreateEventFilesPlain(benchmark::State& st)
{
    CapacityFixture& f = capacityFixture(Default);
    removeNewEvent();
    qv::GoToMenu(qv::state(), qv::state(), NewEvent);
    const auto files = newEventFiles(NewEvent);
    const QString settings = qv::settingsFilePath(qv::state());
    QFile settingsFile(qv::platform::Drives::hostPath(settings));
    const QByteArray settingsBytes = settingsFile.open(QIODevice::ReadOnly) ? settingsFile.readAll() : QByteArray();
    if (files.empty()) st.SkipWithError("no files were made");
    for (auto _ : st) {
        st.PauseTiming();
        removeNewEvent();
        st.ResumeTiming();
        QDir().mkpath(qv::platform::Drives::hostPath(NewEvent));
        bool written = true;
        const auto write = [&written](const QString& drivePath, const QByteArray& bytes) {
            QSaveFile out(qv::platform::Drives::hostPath(drivePath));
            written = written && out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
        };
        write(settings, settingsBytes);
        for (const auto& [path, bytes] : files) write(path, bytes);
        if (!written) {
            st.SkipWithError("a plain write failed");
            break;
        }
    }
    removeNewEvent();
    f.activate(Default);
}

// "Clear ALL Bet Files" on the event (the bets of race 1 put back outside
// the timing).
void BM_ClearAllBetFiles(benchmark::State& st)
{
    CapacityFixture& f = capacityFixture(capacitiesOf(st));
    const qv::SetupQuestions ask = answeringQuestions();
    for (auto _ : st) {
        const qv::ClearingOutcome outcome = qv::ClearAllBetFiles(qv::state(), qv::state(), ask);
        st.PauseTiming();
        qv::closeBetJournals();
        Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::Bets, 1), f.betsBytes);
        Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::BetsBackup, 1), f.betsBytes);
        st.ResumeTiming();
        if (outcome.failure) {
            st.SkipWithError("the clearing failed");
            break;
        }
    }
}

// The yardstick: the 24 bets files replaced by empty ones as durably as the
// clearing replaces them (a new file synced, renamed over the old one, and
// the folder synced).
void BM_ClearAllBetFilesPlain(benchmark::State& st)
{
    capacityFixture(Default);
    QStringList paths;
    for (int race = 1; race <= qv::RaceCount; ++race)
        paths << qv::platform::Drives::hostPath(qv::raceFilePath(qv::state(), qv::names::Bets, race))
              << qv::platform::Drives::hostPath(qv::raceFilePath(qv::state(), qv::names::BetsBackup, race));
    for (auto _ : st) {
        for (const QString& path : paths) {
            if (!bench::plainReplace(path, QByteArray())) {
                st.SkipWithError("a plain write failed");
                return;
            }
        }
    }
}

}  // namespace

BENCHMARK(BM_SetupLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetupScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoToMenu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoToMenuScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetLoadAtCapacity)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetScreenAtCapacity)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateEventFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateEventFilesPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearAllBetFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearAllBetFilesPlain)->Unit(benchmark::kMillisecond);
