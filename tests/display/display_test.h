#pragma once
// The fixture of the real-display tests: a private desktop (see
// DisplaySession), the real program started on it with the xcb platform and
// the accessibility bridge on, real input through XTest, and what the
// program shows read through the accessibility bus and the X server.
//
// Every wait polls for what must follow an action, up to a time limit, and
// stops the test with a message naming what it waited for, a screenshot of
// the display and the program's output; it stops at once when the program
// has crashed. The waits throw DisplayFailure, which Google Test reports as
// the test's failure, so that a helper several calls deep ends the test.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/access_bus.h"
#include "display/child_process.h"
#include "display/display_session.h"
#include "display/x_display.h"

namespace qv::display {

struct DisplayFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How long a wait lasts before it fails.
constexpr int WaitMs = 20000;

class DisplayTest : public testing::Test {
protected:
    // Starts the desktop; skips the test when no X server can start here.
    void startSession(const SessionOptions& options);
    void TearDown() override;

    DisplaySession& session() { return *session_; }
    XClient& x() { return session_->x(); }
    AccessBus& bus() { return *bus_; }
    Rect screen() const { return {0, 0, options_.width, options_.height}; }

    // ---------------------------------------------------------- the event's files
    // The folder of the settings file and the event's files on drive C.
    std::string dataFolder() const;
    void writeFile(const std::string& name, const std::string& bytes) const;
    std::string readFile(const std::string& name) const;

    // ---------------------------------------------------------- the program
    // Starts the program and waits until it is on the accessibility bus.
    void startProgram();
    // Ends it; it must still be running (a crash fails the test).
    void endProgram();
    bool programRunning();
    // The program's process id; fails the test when it has ended.
    long programPid();
    // Sends the program a signal (kill -<signal>); fails the test when it
    // has ended already.
    void signalProgram(int signal);
    // Waits for the program to end by itself and tells how it ended; fails
    // naming `what` after `ms`.
    Ending waitForProgramEnd(const std::string& what, int ms = WaitMs);
    Node app();
    // Starts an assistive client in a process of its own that reads the
    // program's whole accessibility tree over and over, until the program
    // is ended; treeReads() tells how many times it has read it so far.
    void startTreeReader();
    long treeReads();

    // ---------------------------------------------------------- waits
    // Polls `probe` until it gives a value; fails naming `what` after `ms`.
    template <class T>
    T waitFor(const std::string& what, const std::function<std::optional<T>()>& probe, int ms = WaitMs)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            checkAlive(what);
            if (std::optional<T> got = probe()) return *got;
            if (std::chrono::steady_clock::now() > until)
                fail("waited " + std::to_string(ms / 1000) + " s for " + what + " in vain");
            pause();
        }
    }
    void waitUntil(const std::string& what, const std::function<bool()>& probe, int ms = WaitMs);
    // The same, with the failure's message made when the wait fails (to
    // tell what was found instead).
    void waitUntil(const std::function<bool()>& probe, const std::function<std::string()>& failure, int ms = WaitMs);
    // Stops the test with this message, a screenshot and the program's output.
    [[noreturn]] void fail(const std::string& message);
    // Saves a screenshot of the whole display into the build folder's
    // Testing/display/ and returns its path ("" when it could not).
    std::string screenshot(const std::string& label = {});

    // ---------------------------------------------------------- windows and controls
    // The program's window (a screen, a box) of this name that shows, or
    // an empty node.
    Node findWindow(const std::string& title);
    Node window(const std::string& title, int ms = WaitMs);
    // The window of this name once it is also the active one, the one the
    // keys go to.
    Node activeWindow(const std::string& title, int ms = WaitMs);
    // The showing windows of the program, by name.
    std::vector<std::string> windowNames();
    // The control of this role and name in the window, waited for.
    Node control(const Node& window, AtspiRole role, const std::string& name, int ms = WaitMs);
    // The program's top-level X window of this title, waited for.
    TopWindow xWindow(const std::string& title, int ms = WaitMs);

    // ---------------------------------------------------------- focus
    // The control that has the focus now, as the focus events tell it
    // (checked against its state); empty when none does.
    Node focus();
    // Whether `n` is, or is an item of, the control named `name`.
    static bool isOrIsIn(const Node& n, const std::string& name);
    // Waits until the focus is on the control named `name` (or an item of it).
    Node waitFocus(const std::string& name, int ms = WaitMs);
    // Presses Tab (Shift+Tab when `back`) until the control named `name`
    // has the focus; each press must move the focus.
    Node tabTo(const std::string& name, bool back = false, int most = 300);

    // ---------------------------------------------------------- input
    // A key by its keysym, with the modifiers held down around it.
    void key(unsigned long keysym, unsigned modifiers = NoModifier);
    void type(const std::string& text);
    // A click at the middle of the control's part that shows on the display.
    void click(const Node& control);
    void clickAt(int x, int y);

    // Prints how long each step took, at the end of the test.
    void step(const std::string& name);

private:
    void checkAlive(const std::string& what);
    void pause();
    std::string failureText(const std::string& message);

    SessionOptions options_;
    std::unique_ptr<DisplaySession> session_;
    AccessBus* bus_ = nullptr;
    std::unique_ptr<ChildProcess> program_;
    std::unique_ptr<ChildProcess> treeReader_;
    Node app_;
    int shots_ = 0;
    std::vector<std::pair<std::string, double>> steps_;
    std::chrono::steady_clock::time_point stepStart_;
    std::chrono::steady_clock::time_point testStart_;
};

}  // namespace qv::display
