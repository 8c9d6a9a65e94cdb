#pragma once
// What the program leaves in a folder when a run is stopped in the middle of
// a step (a crash, a kill, a power cut): the new file of a whole-file
// replace ("<name>.qvnew-XXXXXX", Files::replaceWhole) and the files that
// stand beside a lock file for a moment, its probes and the files taken off
// its name ("<lock>.<unique>.probe" and ".gone", LockFile). In a run that
// goes on each lasts a moment only, so one older than the lock's stale age
// by its folder's own clock is nobody's any more. Each has a name of its
// own that no other file ever takes again, so the file judged old is the
// file removed. The lock file and its key are never leftovers: the lock
// breaks those itself.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/errors.h"

namespace qv::platform {

// True for the name of such a file, whatever its age: no list of files the
// program shows holds one (Files::files).
bool isLeftover(const QString& fileName);

// What a sweep of a folder did.
struct LeftoverSweep {
    QStringList removed;                  // the names removed
    std::optional<RuntimeError> failure;  // the first failure; what it stopped stays
};

// Removes the leftovers older than `staleMs` from the folder of the lock
// file `lockDrivePath` (whether or not a lock is ever taken there), judged
// by the folder's clock: a file another computer is writing now is never
// touched. Only files are removed, never a folder. A folder without
// leftovers is only listed. Throws nothing: a failure (the folder cannot be
// listed, its clock cannot be read, a leftover cannot be removed) is in the
// result, and the other leftovers are removed all the same.
LeftoverSweep removeLeftovers(const QString& lockDrivePath, int staleMs);

}  // namespace qv::platform
