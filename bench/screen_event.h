#pragma once
// The event the screen benchmarks and the peak memory probe visit the
// program's screens in: twelve races, each with a full field, its bets pair
// and its exotic bets pair, a numbered roster and a settings file, on a
// folder of drives of its own. Every box is answered (Yes, OK, an input
// box's default) and counted, print jobs are dropped and counted, reported
// errors are counted and EXIT PROGRAM only counts.
#include <QString>
#include <QTemporaryDir>

#include "bench_event.h"

namespace qv::bench {

class ScreenEvent {
public:
    explicit ScreenEvent(EventSize size);
    ~ScreenEvent();
    ScreenEvent(const ScreenEvent&) = delete;
    ScreenEvent& operator=(const ScreenEvent&) = delete;

    // The event of this size, its files written at the first call.
    static ScreenEvent& of(EventSize size);

    // Starts the program on this event as a person does: the drives, the
    // boxes and the printer installed, the setup screen shown and GO TO MENU
    // clicked. False when the menu is not the current screen after it.
    bool enter();

    // The folder holding the event's drives.
    QString root() const { return root_.path(); }
    int betsPerRace() const { return shape_.betsPerRace; }
    int bettors() const { return shape_.bettors; }

    AnsweringDialogs dialogs;
    DroppingPrinter printer;
    int errors = 0;
    int exits = 0;

private:
    QTemporaryDir root_;
    EventShape shape_;
};

// Runs what the event loop would run after a click: posted events, paints
// and the deletion of unloaded screens.
void settle();

// Visits the busiest screens as a cashier's day does, from the menu: the bet
// sheet, the summary with both its listings, the exotic sheet with its
// summary, both payoff screens and the file viewer, each on races 2 and 1.
// The peak memory probe measures after it; a benchmark run after it meets
// the heap the real program has by then, not a fresh one.
void walkBusiestScreens();

// The peak resident size of the process so far, in megabytes.
double peakResidentMegabytes();

}  // namespace qv::bench
