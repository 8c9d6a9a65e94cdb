#pragma once
// The files of an event, written as the program would find them on its
// drives: what the benchmarks start from, and the event the screen
// benchmarks, the peak memory probe and the real-display click timing
// (tests/display) run the program on. Qt Core and the program's own file
// writers only, so that a test that starts the real program can write its
// event without a screen of its own.
#include <QString>

namespace qv::bench {

// The sizes an event comes in: the program's default capacities filled
// (20000 bets and 20000 exotic bets a race, 2000 bettors), ten times that
// with the capacities raised to fit, and the default event with the largest
// capacities the program takes (MaxBets 1000000, MaxBettors 32767).
enum class EventSize { Default = 0, TenTimes = 1, DefaultRaisedCapacity = 2 };
const char* sizeName(EventSize size);

// What an event of a size holds, and the capacities its settings give.
struct EventShape {
    int betsPerRace = 0;  // win, place and show bets; as many exotic bets
    int bettors = 0;
    double maxBets = 0;
    double maxBettors = 0;
};
EventShape eventShape(EventSize size);

// Points the drives at `root` (a folder holding one folder per drive
// letter) and starts a fresh program state on it: settings drive C:, data
// directory C:\Quintavel\, race 1 current, the race suffixes, and the tables
// sized for these capacities.
void startEvent(const QString& root, double maxBets, double maxBettors);

// Writes the data directory's roster: bettors 1 to `count`, named
// "BETTOR <number>".
void writeNumberedRoster(int count);

// Writes the event of this size under `root` (made when missing) and leaves
// the program state started on it: the settings file (banner "Derby",
// receipts on, the size's capacities), a numbered roster, and twelve races,
// each with a full field and its backup, its bets pair and its exotic bets
// pair (the same bets in every race).
void writeEventFiles(const QString& root, EventSize size);

}  // namespace qv::bench
