/*
 * Implements the real-display fixture: startSession starts a private desktop, points this
 * process's display and session bus at it and opens the accessibility bus, and startProgram
 * launches the program there and waits until it shows up on that bus. Every wait loops the same
 * way: check that the program still lives, probe, compare against a deadline, then pause for 20 ms
 * and pump the bus. Failures throw DisplayFailure carrying failureText, which gathers the showing
 * windows, the focus, a screenshot and the program's output. TearDown ends the tree reader and the
 * program before the session and prints the step timings.
 */
#include "display/display_test.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

namespace qv::display {

namespace {

using Clock = std::chrono::steady_clock;

// Fractional seconds on the steady clock, used for the step timings.
double secondsSince(Clock::time_point t)
{
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Outside a running test the name is "display"; '/' and ' ' become '_' so that the name can be
// part of a screenshot's file name.
std::string currentTestName()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "display";
    for (char& c : name)
        if (c == '/' || c == ' ') c = '_';
    return name;
}

// Counts the desktops this process has started; startSession refuses a second one because the
// accessibility client keeps the first bus it connected to.
int sessionsStarted = 0;

// QV_DISPLAY_TRACE=1 prints every key, click and focus change as it happens.
void trace(const std::string& line)
{
    // The variable is read only once, on the first trace, so setting it later in the run changes
    // nothing.
    static const bool on = std::getenv("QV_DISPLAY_TRACE") != nullptr;
    if (on) std::cout << "[ trace ] " << line << std::endl;
}

}  // namespace

// ------------------------------------------------------------ the session

void DisplayTest::startSession(const SessionOptions& options)
{
    // Both clocks restart here, so the first step measures the desktop's start-up.
    testStart_ = stepStart_ = Clock::now();
    options_ = options;
    // The accessibility library keeps to the session bus it first met.
    if (sessionsStarted > 0)
        GTEST_SKIP() << "one desktop per test process: run the display tests one to a process, as ctest does "
                        "(or pick one with --gtest_filter)";
    // The screenshots of an earlier run of this test go.
    std::error_code ignored;
    // `rfind(prefix, 0) == 0` is a prefix test: only files named "<test>-..." are removed. The
    // error_code keeps a missing folder from throwing.
    for (const auto& entry : std::filesystem::directory_iterator(QV_DISPLAY_SHOTS, ignored))
        if (entry.path().filename().string().rfind(currentTestName() + "-", 0) == 0)
            std::filesystem::remove(entry.path(), ignored);
    std::string skipReason;
    try {
        // start returns null with a reason when no X server can run, and throws when the server
        // runs but the rest fails. That becomes a failure here, while the null case below becomes
        // a skip.
        session_ = DisplaySession::start(options, &skipReason);
    } catch (const std::exception& e) {
        FAIL() << "the desktop " << options.describe() << " did not start: " << e.what();
    }
    if (!session_) GTEST_SKIP() << skipReason;

    // This process's own accessibility client talks to the session's bus.
    setenv("DISPLAY", session_->display().c_str(), 1);
    // Both variables must be set before AccessBus::open so that its client connects to the
    // session's bus and not the test's own.
    setenv("DBUS_SESSION_BUS_ADDRESS", session_->busAddress().c_str(), 1);
    // An inherited accessibility bus address would take precedence over the session bus, so it is
    // removed.
    unsetenv("AT_SPI_BUS_ADDRESS");
    // Counted before the bus opens, so even a failed open still blocks a second desktop in this
    // process.
    ++sessionsStarted;
    try {
        bus_ = &AccessBus::open();
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << session_->logs();
    }
    step("desktop " + options.describe());
}

void DisplayTest::TearDown()
{
    // A screenshot is taken only when the test failed and none was taken yet; fail() already takes
    // one through failureText and bumps shots_.
    if (session_ && HasFailure() && shots_ == 0) {
        const std::string shot = screenshot("end");
        if (!shot.empty()) std::cout << "[ screenshot ] the display at the end of the failed test: " << shot << "\n";
    }
    // The order matters: the tree reader and the program run on the session's display and bus, so
    // they end before session_.reset() stops the X server and the bus.
    treeReader_.reset();
    program_.reset();
    app_ = Node();
    if (bus_) bus_->pump();
    session_.reset();

    // Prints one line, for instance "[ timing ] program start 3.4 s; whole test 9.0 s".
    if (!steps_.empty()) {
        std::ostringstream s;
        s << std::fixed << std::setprecision(1) << "[ timing ] ";
        for (const auto& [name, seconds] : steps_) s << name << " " << seconds << " s; ";
        s << "whole test " << secondsSince(testStart_) << " s";
        std::cout << s.str() << "\n";
    }
}

void DisplayTest::step(const std::string& name)
{
    // Each step records the time since the previous step ended, not since the test began.
    steps_.emplace_back(name, secondsSince(stepStart_));
    stepStart_ = Clock::now();
}

// ------------------------------------------------------------ files

std::string DisplayTest::dataFolder() const
{
    return session_->drivesFolder() + "/C/Quintavel";
}

void DisplayTest::writeFile(const std::string& name, const std::string& bytes) const
{
    // The stream error check catches a failed open or write; it throws DisplayFailure directly,
    // without a screenshot or the program's output.
    std::filesystem::create_directories(dataFolder());
    std::ofstream out(dataFolder() + "/" + name, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw DisplayFailure("cannot write " + dataFolder() + "/" + name);
}

std::string DisplayTest::readFile(const std::string& name) const
{
    std::ifstream in(dataFolder() + "/" + name, std::ios::binary);
    // A missing file gives a marker text instead of throwing, so a comparison against it fails
    // with a readable value.
    if (!in) return "(no file " + name + ")";
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// ------------------------------------------------------------ the program

void DisplayTest::startProgram()
{
    Environment env = session_->environment();
    env["QT_QPA_PLATFORM"] = "xcb";
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1";
    env["QUINTAVEL_DRIVES"] = session_->drivesFolder();
    // Drive C must exist as a folder before the program starts.
    std::filesystem::create_directories(session_->drivesFolder() + "/C");
    ChildProcess::Options o;
    o.argv = {QV_PROGRAM};
    o.env = env;
    o.outputFile = session_->folder() + "/program.log";
    program_ = std::make_unique<ChildProcess>(o);
    const int pid = program_->pid();
    // Because waitFor runs checkAlive on each poll, a crash during start-up fails at once instead
    // of running out the time limit.
    app_ = waitFor<Node>("the program on the accessibility bus", [&]() -> std::optional<Node> {
        Node a = bus_->applicationOf(pid);
        return a ? std::optional<Node>(a) : std::nullopt;
    });
    step("program start");
}

void DisplayTest::startTreeReader()
{
    ChildProcess::Options o;
    // Runs this same test binary, found through /proc/self/exe, as a separate assistive client of
    // the program's pid.
    o.argv = {std::filesystem::read_symlink("/proc/self/exe").string(), "--read-tree-of",
              std::to_string(program_->pid())};
    o.env = session_->environment();
    o.outputFile = session_->folder() + "/tree-reader.log";
    treeReader_ = std::make_unique<ChildProcess>(o);
}

long DisplayTest::treeReads()
{
    if (!treeReader_) return 0;
    const std::string out = treeReader_->output(200);
    const auto at = out.rfind("walks ");
    // Reads the number after the last "walks " in the reader's output; for "... walks 17" this
    // gives 17, with +6 skipping "walks ". When there is no such text the result is 0.
    return at == std::string::npos ? 0 : std::atol(out.c_str() + at + 6);
}

void DisplayTest::endProgram()
{
    // Checking first means a crash that already happened fails the test and is not hidden by
    // ending the process.
    checkAlive("the end of the test");
    treeReader_.reset();
    program_->end();
    program_.reset();
    app_ = Node();
}

bool DisplayTest::programRunning()
{
    return program_ && program_->running();
}

long DisplayTest::programPid()
{
    // fail throws, so program_ is not used when it is null.
    if (!program_) fail("no program runs");
    checkAlive("the program's process id");
    return program_->pid();
}

void DisplayTest::signalProgram(int signal)
{
    checkAlive("a signal to the program");
    trace("signal " + std::to_string(signal));
    if (!program_->signal(signal)) fail("the signal " + std::to_string(signal) + " could not be sent");
}

Ending DisplayTest::waitForProgramEnd(const std::string& what, int ms)
{
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // No checkAlive in this loop, since an ending is what it waits for. app_ is cleared
        // because the node belongs to the ended process.
        if (const std::optional<Ending> ending = program_->ending()) {
            app_ = Node();
            return *ending;
        }
        // The message uses whole seconds: 2500 ms prints as "2 s".
        if (Clock::now() > until) fail("waited " + std::to_string(ms / 1000) + " s in vain for " + what);
        pause();
    }
}

Node DisplayTest::app()
{
    return app_;
}

// ------------------------------------------------------------ waits and failures

void DisplayTest::pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Pumping the bus between probes lets focus and name events arrive while a wait is in
    // progress.
    if (bus_) bus_->pump();
}

void DisplayTest::checkAlive(const std::string& what)
{
    if (!program_) return;
    if (const std::optional<Ending> ending = program_->ending())
        fail("the program " + ending->describe() + " (while waiting for " + what + ")");
}

void DisplayTest::waitUntil(const std::string& what, const std::function<bool()>& probe, int ms)
{
    // A false probe maps to nullopt, which keeps waitFor polling.
    waitFor<bool>(what, [&]() -> std::optional<bool> { return probe() ? std::optional<bool>(true) : std::nullopt; },
                  ms);
}

void DisplayTest::waitUntil(const std::function<bool()>& probe, const std::function<std::string()>& failure, int ms)
{
    // Works like waitFor, but the failure text is built only on a timeout, so it can describe what
    // was found at that moment.
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        checkAlive("the end of a wait");
        if (probe()) return;
        if (Clock::now() > until) fail(failure());
        pause();
    }
}

std::string DisplayTest::screenshot(const std::string& label)
{
    if (!session_) return {};
    std::filesystem::create_directories(QV_DISPLAY_SHOTS);
    std::string path = std::string(QV_DISPLAY_SHOTS) + "/" + currentTestName();
    if (!label.empty()) path += "-" + label;
    // The number grows even when saving fails, so TearDown will not add an "end" shot after a
    // failed one. Example name: "Suite.Test-failure-2.png".
    path += "-" + std::to_string(++shots_) + ".png";
    try {
        // Capture errors are swallowed and "" is returned, so that building a failure's text never
        // throws a second exception.
        if (session_->x().capture(screen()).savePng(path)) return path;
    } catch (const std::exception&) {
    }
    return {};
}

std::string DisplayTest::failureText(const std::string& message)
{
    std::ostringstream s;
    s << message << "\n  display " << options_.describe();
    if (program_) {
        if (const std::optional<Ending> ending = program_->ending()) s << "; the program " << ending->describe();
    }
    // Windows and focus are listed only while the program is known on the bus.
    if (app_) {
        s << "\n  windows showing: ";
        for (const std::string& w : windowNames()) s << "'" << w << "' ";
        const Node f = focus();
        s << "\n  focus: " << (f ? f.describe() : "(none)");
    }
    const std::string shot = screenshot("failure");
    s << "\n  screenshot: " << (shot.empty() ? "(could not be taken)" : shot);
    if (program_) s << "\n  the program's output:\n" << program_->output(3000);
    return s.str();
}

void DisplayTest::fail(const std::string& message)
{
    throw DisplayFailure(failureText(message));
}

// ------------------------------------------------------------ windows and controls

Node DisplayTest::findWindow(const std::string& title)
{
    // The application's children are its top-level windows; the first showing one with the exact
    // name is returned, and hidden ones are skipped.
    for (const Node& w : app_.children())
        if (w.name() == title && w.showing()) return w;
    return {};
}

Node DisplayTest::window(const std::string& title, int ms)
{
    return waitFor<Node>(
        "the window '" + title + "'",
        [&]() -> std::optional<Node> {
            Node w = findWindow(title);
            return w ? std::optional<Node>(w) : std::nullopt;
        },
        ms);
}

Node DisplayTest::activeWindow(const std::string& title, int ms)
{
    return waitFor<Node>(
        "the window '" + title + "' to be active",
        [&]() -> std::optional<Node> {
            Node w = findWindow(title);
            // ACTIVE is the state of the window that receives the keys.
            return w && w.has(ATSPI_STATE_ACTIVE) ? std::optional<Node>(w) : std::nullopt;
        },
        ms);
}

std::vector<std::string> DisplayTest::windowNames()
{
    std::vector<std::string> names;
    for (const Node& w : app_.children())
        if (w.showing()) names.push_back(w.name());
    return names;
}

Node DisplayTest::control(const Node& window, AtspiRole role, const std::string& name, int ms)
{
    return waitFor<Node>(
        "the " + std::string(atspi_role_get_name(role)) + " '" + name + "' in '" + window.name() + "'",
        [&]() -> std::optional<Node> {
            Node c = findIn(window, role, name);
            return c ? std::optional<Node>(c) : std::nullopt;
        },
        ms);
}

TopWindow DisplayTest::xWindow(const std::string& title, int ms)
{
    return waitFor<TopWindow>(
        "the X window '" + title + "'",
        [&]() -> std::optional<TopWindow> {
            // Matches on the exact title among the X windows the server attributes to the
            // program's pid.
            for (const TopWindow& w : x().windowsOf(program_->pid()))
                if (w.title == title) return w;
            return std::nullopt;
        },
        ms);
}

// ------------------------------------------------------------ focus

Node DisplayTest::focus()
{
    if (!bus_) return {};
    bus_->pump();
    Node n = bus_->lastFocus();
    // The last reported focus may be stale, so it counts only if the node still reports the
    // focused state.
    return n && n.focused() ? n : Node();
}

bool DisplayTest::isOrIsIn(const Node& n, const std::string& name)
{
    if (!n) return false;
    if (n.name() == name) return true;
    // For item roles, only the direct parent's name is checked, so a focused cell counts as focus
    // on its named grid.
    switch (n.role()) {
    case ATSPI_ROLE_LIST_ITEM:
    case ATSPI_ROLE_TABLE_CELL:
    case ATSPI_ROLE_TREE_ITEM:
    case ATSPI_ROLE_COLUMN_HEADER:
    case ATSPI_ROLE_ROW_HEADER: return n.parent().name() == name;
    default: return false;
    }
}

Node DisplayTest::waitFocus(const std::string& name, int ms)
{
    return waitFor<Node>(
        "the focus on '" + name + "'",
        [&]() -> std::optional<Node> {
            Node f = focus();
            return isOrIsIn(f, name) ? std::optional<Node>(f) : std::nullopt;
        },
        ms);
}

Node DisplayTest::tabTo(const std::string& name, bool back, int most)
{
    const char* keyName = back ? "Shift+Tab" : "Tab";
    // Focus is checked before each press, so a control that already has the focus returns with no
    // key sent; the loop allows at most `most` presses.
    for (int presses = 0; presses <= most; ++presses) {
        Node now = focus();
        if (isOrIsIn(now, name)) return now;
        // Each Tab must raise the focus-change count within 5 s; a press that moves nothing fails
        // there rather than after all the presses.
        const long before = bus_->focusChanges();
        trace(std::string(keyName) + " from " + now.describe());
        key(XK_Tab, back ? Shift : NoModifier);
        waitUntil(std::string(keyName) + " to move the focus on from " + now.describe() + " (on the way to '" + name +
                      "')",
                  [&] { return bus_->focusChanges() != before; }, 5000);
    }
    fail(std::string(keyName) + " pressed " + std::to_string(most) + " times never reached '" + name + "'");
}

// ------------------------------------------------------------ input

void DisplayTest::key(unsigned long keysym, unsigned modifiers)
{
    checkAlive("a key press");
    trace("key " + XClient::keyName(keysym) + (modifiers ? " with modifiers" : ""));
    x().key(keysym, modifiers);
}

void DisplayTest::type(const std::string& text)
{
    checkAlive("typing");
    trace("type '" + text + "'");
    x().type(text);
}

void DisplayTest::click(const Node& control)
{
    // Only the part on the display is clicked: extents running from x -100 to 100 clip to 0–100,
    // so the click lands at x 50.
    const Rect shown = control.extents().intersected(screen());
    if (shown.empty()) fail("cannot click " + control.describe() + ": no part of it is on the display");
    clickAt(shown.centreX(), shown.centreY());
}

void DisplayTest::clickAt(int px, int py)
{
    checkAlive("a click");
    trace("click at " + std::to_string(px) + "," + std::to_string(py));
    x().click(px, py);
}

}  // namespace qv::display
