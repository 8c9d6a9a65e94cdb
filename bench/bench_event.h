#pragma once
// What the benchmarks' events start from.
#include <QApplication>
#include <QString>

namespace qv::bench {

// Points the drives at `root` (a folder holding one folder per drive
// letter) and starts a fresh program state on it: settings drive C:, data
// directory C:\Quintavel\, race 1 current, the race suffixes, and the tables
// sized for these capacities.
void startEvent(const QString& root, double maxBets, double maxBettors);

// Writes the data directory's roster: bettors 1 to `count`, named
// "BETTOR <number>".
void writeNumberedRoster(int count);

// The application the screen benchmarks drive offscreen, with every screen
// registered; made at the first call.
QApplication& application();

}  // namespace qv::bench
