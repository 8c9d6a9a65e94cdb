#pragma once
// The sign that the cashier is waiting: a busy cursor during work that takes
// longer than a moment, and for the long steps (a floppy merge, a transfer,
// clearing all bet files) a box that names the step. The work opens a
// BusyWork scope and calls busyTick() from its loops; the backend decides
// when a sign is due and shows it. The program installs the real backend; a
// test installs a recording one; with none installed everything here does
// nothing. None of it changes what the work does: the signs cannot be
// cancelled and take no input from the cashier.
#include <QString>

namespace qv::platform {

class BusyBackend {
public:
    virtual ~BusyBackend() = default;
    // The outermost scope opened: the work starts now.
    virtual void begin() = 0;
    // The step the work is in changed: the text of the innermost named
    // scope open, "" while none is.
    virtual void step(const QString& text) = 0;
    // The work goes on (busyTick() inside a scope).
    virtual void tick() = 0;
    // A box asks the cashier something while the work is under way: no busy
    // sign may stand over it. resume() follows when the box is answered.
    virtual void pause() = 0;
    virtual void resume() = 0;
    // The outermost scope closed: the work is over.
    virtual void end() = 0;
};

// Installs the backend (not owned); nullptr uninstalls. Change it only while
// no scope is open.
void setBusyBackend(BusyBackend* backend);
BusyBackend* busyBackend();

// A piece of work of a handler, open for the scope's life. An unnamed scope
// asks for the busy cursor only; a named one also for the box naming its
// step, once the work has gone on for a while. Scopes nest: the outermost
// one's start is when the work began, and the innermost named one gives the
// step's text.
class BusyWork {
public:
    BusyWork();
    explicit BusyWork(const QString& step);
    ~BusyWork();
    BusyWork(const BusyWork&) = delete;
    BusyWork& operator=(const BusyWork&) = delete;
};

// The number of scopes open now.
int busyDepth();

// Called from the loops of long work, between two of its pieces: the
// backend may show a sign and let the screen paint. It does nothing outside
// a scope.
void busyTick();

// busyTick() for every BusyTickRecords-th record of a loop over records:
// called with each record's index (from 0), it ticks at the first record
// and every BusyTickRecords after it.
inline constexpr long long BusyTickRecords = 1024;
inline void busyTickEvery(long long recordIndex)
{
    if (recordIndex % BusyTickRecords == 0) busyTick();
}

// While a box waits for the cashier: the busy signs are taken down, and the
// work's timing starts again when the box is answered. The dialog boxes
// (dialogs.h) open one around every box they ask.
class BusyPause {
public:
    BusyPause();
    ~BusyPause();
    BusyPause(const BusyPause&) = delete;
    BusyPause& operator=(const BusyPause&) = delete;

private:
    bool paused_ = false;
};

}  // namespace qv::platform
