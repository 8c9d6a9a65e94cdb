#include "screen_event.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <memory>
#include <random>
#include <sys/resource.h>

#include "bench_event.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/init_record.h"
#include "common/records.h"
#include "common/state.h"
#include "exotics/multibets_file.h"
#include "platform/files.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace qv::bench {

namespace {

constexpr int DefaultBets = 20000;
constexpr int DefaultBettors = 2000;

// The exotic bets of a race: every kind, each combination of posts that
// differ, bettors all over the roster.
QByteArray exoticBets(int count, int bettors, std::mt19937& rng)
{
    static const QString types[] = {ExoticBetType::Exacta, ExoticBetType::Quinela, ExoticBetType::Trifecta,
                                    ExoticBetType::DailyDouble, ExoticBetType::Pick3};
    std::uniform_int_distribution<int> bettor(1, bettors), post(1, PostCount), type(0, 4), dollars(1, 20);
    QByteArray bytes;
    bytes.reserve(count * 24);
    for (int r = 0; r < count; ++r) {
        const QString& t = types[type(rng)];
        const int first = post(rng);
        const int second = first % PostCount + 1;
        const bool three = t == ExoticBetType::Trifecta || t == ExoticBetType::Pick3;
        const int third = three ? second % PostCount + 1 : 0;
        bytes += multibetRecordLine(
            {double(first), double(second), double(third), t, double(dollars(rng)), double(bettor(rng))});
    }
    return bytes;
}

QByteArray winPlaceShowBets(int count, int bettors, std::mt19937& rng)
{
    std::uniform_int_distribution<int> bettor(1, bettors), post(1, PostCount), kind(1, 3), dollars(1, 40);
    QByteArray bytes;
    bytes.reserve(count * 16);
    for (int r = 0; r < count; ++r) {
        const float amount = static_cast<float>(dollars(rng)) / (r % 5 == 0 ? 2.0f : 1.0f);
        bytes += betRecordLine({static_cast<float>(bettor(rng)), static_cast<float>(post(rng)),
                                static_cast<float>(kind(rng)), amount});
    }
    return bytes;
}

}  // namespace

const char* sizeName(EventSize size)
{
    switch (size) {
    case EventSize::Default: return "default";
    case EventSize::TenTimes: return "ten_times";
    case EventSize::DefaultRaisedCapacity: return "default_raised_capacity";
    }
    return "?";
}

ScreenEvent::ScreenEvent(EventSize size)
{
    const bool ten = size == EventSize::TenTimes;
    bets_ = ten ? 10 * DefaultBets : DefaultBets;
    bettors_ = ten ? 10 * DefaultBettors : DefaultBettors;
    maxBets_ = size == EventSize::DefaultRaisedCapacity ? 1000000 : bets_;
    maxBettors_ = size == EventSize::DefaultRaisedCapacity ? 32767 : bettors_;
    QDir(root_.path()).mkpath(QStringLiteral("C/Quintavel"));
    writeFiles();
}

ScreenEvent::~ScreenEvent()
{
    ui::ScreenManager::unloadAll();
    platform::setDialogsBackend(nullptr);
    platform::setPrinterBackend(nullptr);
    ui::setErrorReporter({});
    ui::ScreenManager::setExitHandler({});
}

ScreenEvent& ScreenEvent::of(EventSize size)
{
    // The application first, so that it outlives the events' screens.
    application();
    static std::unique_ptr<ScreenEvent> events[3];
    std::unique_ptr<ScreenEvent>& e = events[static_cast<int>(size)];
    if (!e) e = std::make_unique<ScreenEvent>(size);
    return *e;
}

void ScreenEvent::writeFiles()
{
    startEvent(root_.path(), maxBets_, maxBettors_);
    ProgramState& s = state();
    s.Banner = FieldValue::text(QStringLiteral("Derby"));
    s.PrintReceipts = FieldValue::text(QStringLiteral("yes"));
    rewriteInitFile(s, s.DataPath, InitReserved::Constants);
    writeNumberedRoster(bettors_);

    std::mt19937 rng(17);
    const QByteArray bets = winPlaceShowBets(bets_, bettors_, rng);
    const QByteArray exotics = exoticBets(bets_, bettors_, rng);
    for (int race = 1; race <= RaceCount; ++race) {
        HorseRecords field;
        for (int post = 1; post <= PostCount; ++post)
            field[post - 1] = {FieldValue::text(QString::number(post)),
                               FieldValue::text(post % 4 == 0 ? QStringLiteral("1") : QStringLiteral("0")),
                               FieldValue::text(QString::number(post)),
                               FieldValue::text(QStringLiteral("HORSE %1 OF RACE %2").arg(post).arg(race))};
        WriteHorsesFile(raceFilePath(state(), names::Horses, race), field, HorseWriter::Screen);
        WriteHorsesFile(raceFilePath(state(), names::HorsesBackup, race), field, HorseWriter::Screen);
        platform::Files::replaceWhole(raceFilePath(state(), names::Bets, race), bets);
        platform::Files::replaceWhole(raceFilePath(state(), names::BetsBackup, race), bets);
        platform::Files::replaceWhole(raceFilePath(state(), names::Multibets, race), exotics);
        platform::Files::replaceWhole(raceFilePath(state(), names::MultibetsBackup, race), exotics);
    }
}

bool ScreenEvent::enter()
{
    application();
    ui::ScreenManager::unloadAll();
    settle();
    startEvent(root_.path(), maxBets_, maxBettors_);
    platform::setDialogsBackend(&dialogs);
    platform::setPrinterBackend(&printer);
    ui::setErrorReporter([this](const RuntimeError&) { ++errors; });
    ui::ScreenManager::setExitHandler([this] { ++exits; });
    ui::Screen* setup = ui::ScreenManager::show(ui::ScreenId::Setup);
    auto* goToMenu = setup ? setup->findChild<QAbstractButton*>(QStringLiteral("cmdok")) : nullptr;
    if (!goToMenu) return false;
    goToMenu->click();
    settle();
    return ui::ScreenManager::isCurrent(ui::ScreenId::Menu);
}

void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
void clickOn(ui::ScreenId on, const char* control)
{
    ui::Screen* screen = ui::ScreenManager::loaded(on);
    auto* button = screen ? screen->findChild<QAbstractButton*>(QString::fromLatin1(control)) : nullptr;
    if (button) button->click();
    settle();
}
}  // namespace

void walkBusiestScreens()
{
    using ui::ScreenId;
    for (ScreenId id : {ScreenId::BetSheet, ScreenId::RaceSummary, ScreenId::ExoticSheet, ScreenId::PayWinners,
                        ScreenId::ExoticPayoffs, ScreenId::FixFiles}) {
        ui::ScreenManager::show(id);
        settle();
        clickOn(id, "optrace_2");
        clickOn(id, "optrace_1");
        if (id == ScreenId::RaceSummary) {
            clickOn(id, "cmdbettorall");
            clickOn(id, "cmdbettorsumm");
        }
        if (id == ScreenId::ExoticSheet) clickOn(id, "cmdsummary");
    }
}

double peakResidentMegabytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace qv::bench
