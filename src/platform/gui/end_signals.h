#pragma once
// The signals by which the system asks the program to end: SIGTERM (a
// logout, a shutdown), SIGHUP (its terminal or session gone) and SIGINT
// (Ctrl+C). Caught, they no longer end the program in the middle of
// whatever it does: their handler only writes a byte to a pipe, the one
// thing a handler may safely do, and the event loop takes the signal up
// from there and calls the program's own closing.
//
// Signals that come together (a logout sends SIGTERM and SIGHUP at once)
// are one request. A request while the first is still being carried out
// (the closing waits on a box) ends the program now. A third signal ends
// it at once, as a signal it did not catch would, even when its event loop
// cannot run.
#include <functional>
#include <iterator>
#include <memory>
#include <signal.h>

class QSocketNotifier;

namespace qv::platform {

class EndSignals {
public:
    // Catches the signals from now on: the first request calls `close`,
    // every later one `endNow`, both from the event loop. One object at a
    // time. When the signals cannot be caught, it says so on the console
    // and they end the program as before.
    EndSignals(std::function<void()> close, std::function<void()> endNow);
    // The signals are handled again as they were before.
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Whether the signals are caught.
    bool catching() const { return catching_; }

    // The signals it catches.
    static constexpr int Caught[] = {SIGTERM, SIGHUP, SIGINT};
    // The signal that ends the program at once, counted from the first.
    static constexpr int EndsAtOnce = 3;

private:
    void takeUp();

    std::function<void()> close_;
    std::function<void()> endNow_;
    int pipe_[2] = {-1, -1};
    struct sigaction before_[std::size(Caught)] = {};
    std::unique_ptr<QSocketNotifier> notifier_;
    bool catching_ = false;
    bool asked_ = false;
};

}  // namespace qv::platform
