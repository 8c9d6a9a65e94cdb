/*
 * Brings up a private X display for the tests: an Xvfb server, a session D-Bus daemon and, when
 * asked, openbox, each a ChildProcess logging into a fresh temporary folder. start() makes the
 * folder and then starts server, bus and window manager in that order; each gets environment(),
 * which carries only the display and bus address already stored, so the order matters. Xvfb and
 * dbus-daemon report their display number and address as one line on a pipe descriptor handed on
 * to them, which firstLine reads. The destructor ends them in reverse order, reaps adopted orphans
 * and removes the folder. No Xvfb, or one that cannot start, gives a skip reason and null; other
 * failures throw.
 */
#include "display/display_session.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace qv::display {

namespace {

using Clock = std::chrono::steady_clock;

// Bounds both the wait for a first line on a pipe and the wait for openbox.
constexpr auto StartTimeout = std::chrono::seconds(15);

// A pipe whose ends close on exec but for the one handed on by number.
struct Pipe {
    // -1 marks an end that is closed.
    int read = -1;
    int write = -1;
    Pipe()
    {
        int fds[2];
        // Both ends close on exec; the child clears the flag only on the write end listed in
        // keepFds.
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        read = fds[0];
        write = fds[1];
    }
    ~Pipe()
    {
        closeWrite();
        if (read >= 0) close(read);
    }
    void closeWrite()
    {
        if (write >= 0) close(write);
        write = -1;
    }
};

// Reads the first line the child writes to the pipe; "" when it ends first
// or says nothing in time.
std::string firstLine(Pipe& p, ChildProcess& child)
{
    // The parent's write end is closed first, so a read returns 0 once the child's copy is gone
    // rather than waiting on the parent's own.
    p.closeWrite();
    std::string line;
    const auto until = Clock::now() + StartTimeout;
    while (Clock::now() < until) {
        pollfd fd{p.read, POLLIN, 0};
        // Polls every 50 ms; between polls a child that has ended stops the wait before the
        // timeout. A line can arrive in pieces: reads of "5" and then "7\n" give "57".
        if (poll(&fd, 1, 50) > 0) {
            char buffer[256];
            const ssize_t n = ::read(p.read, buffer, sizeof buffer);
            // 0 means every writer is closed, the child ended or closed it without a newline.
            if (n <= 0) return {};
            line.append(buffer, static_cast<size_t>(n));
            if (const auto end = line.find('\n'); end != std::string::npos) return line.substr(0, end);
        } else if (!child.running()) {
            return {};
        }
    }
    return {};
}

std::string temporaryRoot()
{
    const char* tmp = std::getenv("TMPDIR");
    // Socket paths must stay short: a long TMPDIR is not used.
    if (tmp && *tmp && std::string(tmp).size() < 40) return tmp;
    return "/tmp";
}

// The folders of sessions whose test process was killed (and so could not
// remove them): each holds the number of the process that made it.
void removeAbandonedFolders(const std::string& root)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(root, ignored)) {
        // Folders with no owner file, or no positive number in it, are left as they are.
        if (entry.path().filename().string().rfind("qv-display-", 0) != 0) continue;
        std::ifstream owner(entry.path() / "owner");
        pid_t pid = 0;
        if (!(owner >> pid) || pid <= 0) continue;
        // kill with signal 0 only probes; only ESRCH removes the folder, while EPERM means the
        // process exists under another user and the folder stays.
        if (kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ignored);
    }
}

}  // namespace

std::string SessionOptions::describe() const
{
    return std::to_string(width) + " x " + std::to_string(height) +
           (windowManager ? " with a window manager" : " without a window manager");
}

std::unique_ptr<DisplaySession> DisplaySession::start(const SessionOptions& options, std::string* skipReason)
{
    const std::string server = findProgram("Xvfb");
    if (server.empty()) {
        *skipReason = "no X server: Xvfb is not installed (the Debian package xvfb; tools/setup.sh installs it)";
        return nullptr;
    }
    std::unique_ptr<DisplaySession> s(new DisplaySession);
    s->options_ = options;
    removeAbandonedFolders(temporaryRoot());
    std::string pattern = temporaryRoot() + "/qv-display-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so pattern then holds the new folder's path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder in " + temporaryRoot());
    s->folder_ = pattern;
    // Lets a later run tell whether this process is still alive before removing the folder.
    std::ofstream(s->folder_ + "/owner") << getpid() << "\n";
    // Errors from mkdir are not checked; each folder is private to the user.
    for (const char* sub : {"/home", "/run", "/drives", "/drives/C"}) mkdir((s->folder_ + sub).c_str(), 0700);
    // Done before any child starts, so daemons they detach come back to this process.
    adoptOrphans();

    try {
        s->startServer();
    } catch (const std::exception& e) {
        *skipReason = std::string("no X server could start: ") + e.what();
        return nullptr;
    }
    s->startBus();
    if (options.windowManager) s->startWindowManager();
    return s;
}

DisplaySession::~DisplaySession()
{
    // The window manager and the bus (with the accessibility bus and
    // registry it started) before the server they are clients of.
    x_.reset();
    windowManager_.reset();
    bus_.reset();
    server_.reset();
    // After the children have ended, descendants reparented here by adoptOrphans are still killed
    // and reaped.
    reapOrphans();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

Environment DisplaySession::environment() const
{
    Environment env;
    // PATH is passed on; nothing else of the test's own environment is.
    const char* path = std::getenv("PATH");
    env["PATH"] = path ? path : "/usr/local/bin:/usr/bin:/bin";
    env["LANG"] = "C.UTF-8";
    env["HOME"] = folder_ + "/home";
    env["XDG_RUNTIME_DIR"] = folder_ + "/run";
    // Set only once stored, so Xvfb gets neither DISPLAY nor the bus address, and dbus-daemon gets
    // DISPLAY but not the address.
    if (!display_.empty()) env["DISPLAY"] = display_;
    if (!busAddress_.empty()) env["DBUS_SESSION_BUS_ADDRESS"] = busAddress_;
    return env;
}

void DisplaySession::startServer()
{
    Pipe numberPipe;
    const std::string size =
        std::to_string(options_.width) + "x" + std::to_string(options_.height) + "x24";
    ChildProcess::Options o;
    // -displayfd makes Xvfb pick a free display number and write it to that descriptor; -noreset
    // stops it resetting when its last client leaves.
    o.argv = {findProgram("Xvfb"), "-displayfd", std::to_string(numberPipe.write), "-screen", "0", size,
              "-nolisten", "tcp", "-noreset"};
    o.env = environment();
    o.outputFile = folder_ + "/xvfb.log";
    o.keepFds = {numberPipe.write};
    server_ = std::make_unique<ChildProcess>(o);
    const std::string number = firstLine(numberPipe, *server_);
    if (number.empty()) {
        // Ended first so the message can say how it ended.
        const std::optional<Ending> ending = server_->end();
        throw std::runtime_error("Xvfb gave no display number" +
                                 (ending ? " and " + ending->describe() : std::string()) + ": " + server_->output(1500));
    }
    display_ = ":" + number;
    // Needed by startWindowManager; a throw here is turned into a skip by start().
    x_ = std::make_unique<XClient>(display_);
    if (!x_->hasXTest()) throw std::runtime_error("the X server " + display_ + " has no XTest extension");
}

void DisplaySession::startBus()
{
    const std::string daemon = findProgram("dbus-daemon");
    if (daemon.empty())
        throw std::runtime_error("dbus-daemon is not installed (the Debian package dbus; tools/setup.sh installs it)");
    Pipe addressPipe;
    ChildProcess::Options o;
    // --nofork keeps the daemon as the tracked child so end() reaches it; --print-address writes
    // its address as a line to the descriptor.
    o.argv = {daemon, "--session", "--nofork", "--nopidfile", "--address=unix:path=" + folder_ + "/bus",
              "--print-address=" + std::to_string(addressPipe.write)};
    o.env = environment();
    o.outputFile = folder_ + "/dbus.log";
    o.keepFds = {addressPipe.write};
    bus_ = std::make_unique<ChildProcess>(o);
    busAddress_ = firstLine(addressPipe, *bus_);
    if (busAddress_.empty()) throw std::runtime_error("the session bus did not start: " + bus_->output(1500));
}

void DisplaySession::startWindowManager()
{
    const std::string openbox = findProgram("openbox");
    if (openbox.empty())
        throw std::runtime_error("openbox is not installed (the Debian package openbox; tools/setup.sh installs it)");
    ChildProcess::Options o;
    o.argv = {openbox, "--sm-disable"};
    o.env = environment();
    o.outputFile = folder_ + "/openbox.log";
    windowManager_ = std::make_unique<ChildProcess>(o);
    const auto until = Clock::now() + StartTimeout;
    // Polls every 20 ms until the server reports a window manager, failing if openbox ends or
    // StartTimeout passes.
    while (!x_->windowManagerRuns()) {
        if (!windowManager_->running() || Clock::now() > until)
            throw std::runtime_error("openbox did not come up on " + display_ + ": " + windowManager_->output(1500));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string DisplaySession::logs() const
{
    std::string all;
    // Each log is cut to its last 1500 bytes; a process never started is left out.
    if (server_) all += "--- Xvfb:\n" + server_->output(1500) + "\n";
    if (bus_) all += "--- session bus:\n" + bus_->output(1500) + "\n";
    if (windowManager_) all += "--- openbox:\n" + windowManager_->output(1500) + "\n";
    return all;
}

}  // namespace qv::display
