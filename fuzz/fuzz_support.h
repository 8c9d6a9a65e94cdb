#pragma once
// What every fuzz target shares: a temporary drive C: (in memory where the
// system offers /dev/shm) holding the data directory C:\Quintavel\, a
// dialogs backend that answers every box as a cashier who always agrees
// would, a printer that prints nothing, and the program state started afresh
// for each input.
//
// A qv::RuntimeError is an outcome the program expects (a file it cannot
// read, a number out of range) and ends an input quietly. Anything else
// (another exception, a crash, a sanitizer report, a broken promise checked
// with require) is a finding.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "platform/errors.h"

namespace qv::fuzz {

// Before each input: every file closed, the data directory emptied, the
// program state empty with InitDrive "C:", DataPath "C:\Quintavel\", the
// race suffixes filled, current race 1 and no box asked yet. The drives and
// the dialogs backend are set up on the first call.
void startInput();

// The input's bytes.
QByteArray bytesOf(const std::uint8_t* data, std::size_t size);

// Writes bytes to a file of the data directory and returns its drive path.
QString writeDataFile(const QString& name, const QByteArray& bytes);

// Whether the data directory holds a file of exactly this name (looked up
// on the host, not through the program's file layer).
bool dataFileExists(const QString& name);

// The bytes of a file of the data directory ("" when there is none).
QByteArray readDataFile(const QString& name);

// MaxBets and MaxBettors for this input, the tables sized to them.
void sizeTables(int maxBets, int maxBettors);

// A transfer medium for the input: the folder `folder` below the data
// directory holding the input as its "Bettors", "Horses Race1" and
// "Bets Race1". Returns the folder's drive path.
QString writeTransferFolder(const QString& folder, const QByteArray& bytes);

// Requires every record of race 1's bets file to be a bet fit to be added:
// bettor 1 to maxBettors, post 1 to 21, kind 1 to 3, amount 0.01 to 1000.
void requireRaceOneBetsInRange(int maxBettors, const char* what);

// Aborts with the message when a promise of the program does not hold.
void require(bool condition, const char* what);

// Runs f; a qv::RuntimeError ends it as an expected outcome.
template <class F>
void allowingRuntimeErrors(F&& f)
{
    try {
        f();
    } catch (const RuntimeError&) {
    }
}

}  // namespace qv::fuzz
