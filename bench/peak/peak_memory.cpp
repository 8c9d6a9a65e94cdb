// The peak resident size of the program after it visits its busiest screens
// in an event: quintavel_peak_memory [default|ten_times|default_raised_capacity].
// Each size runs in a process of its own, since the peak only grows.
#include <cstdio>
#include <cstring>

#include "../screen_event.h"
#include "ui/screen_manager.h"

using qv::bench::EventSize;
using qv::ui::ScreenManager;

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
    qv::bench::walkBusiestScreens();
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
