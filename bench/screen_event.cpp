/*
 * Builds the events the screen benchmarks run on and drives the program's screens over them. of()
 * keeps one event per size for the whole process, each with its files in a temporary folder of its
 * own. enter() clears every loaded screen, starts the event, installs counting dialogs, printer,
 * error and exit hooks, then clicks from setup to the menu. The destructor removes those hooks.
 * settle() runs after every show or click so that queued work and screen deletions finish before
 * the next step.
 */
#include "screen_event.h"

#include <QAbstractButton>
#include <QApplication>
#include <memory>
#include <sys/resource.h>

#include "bench_event.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace qv::bench {

ScreenEvent::ScreenEvent(EventSize size) : shape_(eventShape(size))
{
    writeEventFiles(root_.path(), size);
}

ScreenEvent::~ScreenEvent()
{
    // The hooks set by enter() point at this object's dialogs, printer and counters, so they are
    // removed before its members are destroyed.
    ui::ScreenManager::unloadAll();
    platform::setDialogsBackend(nullptr);
    platform::setPrinterBackend(nullptr);
    ui::setErrorReporter({});
    ui::ScreenManager::setExitHandler({});
}

ScreenEvent& ScreenEvent::of(EventSize size)
{
    // The application and the screen manager first: statics made before the
    // events are ended after them, so an event unloading its screens at the
    // process's end still finds both.
    application();
    ui::ScreenManager::current();
    static std::unique_ptr<ScreenEvent> events[3];
    // The size's integer value indexes the three slots, so each size is built only on its first
    // call.
    std::unique_ptr<ScreenEvent>& e = events[static_cast<int>(size)];
    if (!e) e = std::make_unique<ScreenEvent>(size);
    return *e;
}

bool ScreenEvent::enter()
{
    application();
    // Screens left by an earlier enter() are unloaded, and settle() then deletes them, before the
    // event restarts.
    ui::ScreenManager::unloadAll();
    settle();
    startEvent(root_.path(), shape_.maxBets, shape_.maxBettors);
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
    // processEvents() does not run deferred deletions, so they are sent here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
void clickOn(ui::ScreenId on, const char* control)
{
    ui::Screen* screen = ui::ScreenManager::loaded(on);
    auto* button = screen ? screen->findChild<QAbstractButton*>(QString::fromLatin1(control)) : nullptr;
    // A missing screen or button is skipped, but settle() still runs.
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
    // For example, 204800 kilobytes gives 200 MB; a failed call gives 0.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace qv::bench
