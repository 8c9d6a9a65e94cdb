// The peak resident size of the program after it visits its busiest screens
// in an event: quintavel_peak_memory [default|ten_times|default_raised_capacity].
// Each size runs in a process of its own, since the peak only grows.
#include <QAbstractButton>
#include <QRadioButton>
#include <cstdio>
#include <cstring>

#include "../screen_event.h"
#include "ui/screen_manager.h"

namespace {

using qv::bench::EventSize;
using qv::ui::ScreenId;
using qv::ui::ScreenManager;

void click(ScreenId on, const char* control)
{
    qv::ui::Screen* screen = ScreenManager::loaded(on);
    auto* button = screen ? screen->findChild<QAbstractButton*>(QString::fromLatin1(control)) : nullptr;
    if (button) button->click();
    qv::bench::settle();
}

}  // namespace

int main(int argc, char** argv)
{
    EventSize size = EventSize::Default;
    if (argc > 1 && std::strcmp(argv[1], "ten_times") == 0) size = EventSize::TenTimes;
    if (argc > 1 && std::strcmp(argv[1], "default_raised_capacity") == 0) size = EventSize::DefaultRaisedCapacity;

    qv::bench::ScreenEvent& event = qv::bench::ScreenEvent::of(size);
    if (!event.enter()) {
        std::fprintf(stderr, "the menu could not be reached\n");
        return 1;
    }
    const double atMenu = qv::bench::peakResidentMegabytes();
    // The bet sheet and the summary with its listings, the exotic sheet with
    // its summary, and both payoff screens, each on two races.
    for (ScreenId id : {ScreenId::BetSheet, ScreenId::RaceSummary, ScreenId::ExoticSheet, ScreenId::PayWinners,
                        ScreenId::ExoticPayoffs, ScreenId::FixFiles}) {
        ScreenManager::show(id);
        qv::bench::settle();
        click(id, "optrace_2");
        click(id, "optrace_1");
        if (id == ScreenId::RaceSummary) {
            click(id, "cmdbettorall");
            click(id, "cmdbettorsumm");
        }
        if (id == ScreenId::ExoticSheet) click(id, "cmdsummary");
    }
    const double peak = qv::bench::peakResidentMegabytes();
    ScreenManager::unloadAll();
    qv::bench::settle();
    std::printf("event %s: %d bets and %d exotic bets a race, %d bettors\n", qv::bench::sizeName(size),
                event.betsPerRace(), event.betsPerRace(), event.bettors());
    std::printf("peak resident size at the menu: %.1f MB\n", atMenu);
    std::printf("peak resident size after the busiest screens: %.1f MB\n", peak);
    std::printf("errors reported: %d, boxes answered: %d\n", event.errors, event.dialogs.boxes);
    return 0;
}
