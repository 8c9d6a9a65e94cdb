/*
 * Starts a program in a forked child with a prepared argument list, environment and output file,
 * then follows it through waitpid until it ends. The constructor builds every buffer before fork,
 * so the child only calls dup2, fcntl, close, sigprocmask and execve. running() is where a child
 * that has ended is reaped; ending() and signal() go through it, and end() reaps through it or
 * through its own blocking wait, so ending_ is set once and then kept. The child leads its own
 * process group, which running() and end() kill whole. adoptOrphans and reapOrphans cover
 * descendants that leave the group: they are handed to this process and killed by scanning /proc
 * for processes whose parent it is.
 */
#include "display/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace qv::display {

std::string Ending::describe() const
{
    if (!signalled) return "exited with code " + std::to_string(code);
    // strsignal can give null for a number it does not know, and "?" is printed then.
    const char* what = strsignal(signal);
    return "was ended by signal " + std::to_string(signal) + " (" + (what ? what : "?") + ")";
}

std::string findProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // Empty PATH entries are skipped rather than read as the current folder.
        if (dir.empty()) continue;
        const std::string full = dir + "/" + name;
        // The first folder in PATH order whose entry the real user may execute wins: with PATH
        // "/opt/x:/usr/bin" and name "Xvfb", /opt/x/Xvfb is tried first.
        if (access(full.c_str(), X_OK) == 0) return full;
    }
    return {};
}

namespace {

// Any status not ended by a signal is read as an exit code.
Ending endingOf(int status)
{
    Ending e;
    if (WIFSIGNALED(status)) {
        e.signalled = true;
        e.signal = WTERMSIG(status);
    } else {
        e.code = WEXITSTATUS(status);
    }
    return e;
}

}  // namespace

ChildProcess::ChildProcess(const Options& options) : outputFile_(options.outputFile)
{
    if (options.argv.empty()) throw std::runtime_error("no program to start");
    // Text after the last '/'; with no '/' rfind gives npos, and npos + 1 wraps to 0, so
    // "/usr/bin/Xvfb" gives "Xvfb" and "Xvfb" stays "Xvfb".
    name_ = options.argv[0].substr(options.argv[0].rfind('/') + 1);

    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in a child of a threaded process.
    std::vector<char*> argv;
    // These pointers point into options.argv and envText, which stay alive in the child's copy of
    // memory until execve.
    for (const std::string& a : options.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (const auto& [key, value] : options.env) envText.push_back(key + "=" + value);
    std::vector<char*> envp;
    for (const std::string& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // The file is appended to, so earlier text in it stays; O_CLOEXEC keeps it out of exec'd
    // programs, and the child gets it only as 1 and 2 through dup2, which clears that flag on the
    // copy.
    const int out = open(outputFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out < 0) throw std::runtime_error("cannot write " + outputFile_ + ": " + strerror(errno));
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Read before the fork so the child can tell whether its parent died before the death signal
    // was set up.
    const pid_t parent = getpid();

    pid_ = fork();
    if (pid_ < 0) {
        close(out);
        close(devNull);
        throw std::runtime_error("fork failed: " + std::string(strerror(errno)));
    }
    if (pid_ == 0) {
        // Its own group, numbered with its own pid, so kill(-pid_) reaches it and everything it
        // starts in that group.
        setpgid(0, 0);
        // Killed when the test process goes, however it goes.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent gone between fork and prctl would never send the death signal, so the child
        // gives up with 127.
        if (getppid() != parent) _exit(127);
        dup2(devNull, 0);
        dup2(out, 1);
        dup2(out, 2);
        // Descriptors 3 to 1023 are closed except those in keepFds, which lose FD_CLOEXEC so they
        // survive execve under the same number.
        for (int fd = 3; fd < 1024; ++fd) {
            if (std::find(options.keepFds.begin(), options.keepFds.end(), fd) != options.keepFds.end()) {
                const int flags = fcntl(fd, F_GETFD);
                if (flags >= 0) fcntl(fd, F_SETFD, flags & ~FD_CLOEXEC);
            } else {
                close(fd);
            }
        }
        // Signals the test ignores or blocks are the child's defaults.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // argv[0] is used as the path with no PATH search; _exit on failure skips the parent's
        // atexit handlers and stdio buffers.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // Also from this side, so that a kill of the group right after the fork
    // finds it.
    setpgid(pid_, pid_);
    // The child holds its own copies; the parent's are no longer needed.
    close(out);
    close(devNull);
}

ChildProcess::~ChildProcess()
{
    // A 300 ms grace before SIGKILL.
    end(300);
}

bool ChildProcess::running()
{
    if (ending_ || pid_ <= 0) return false;
    int status = 0;
    // WNOHANG gives 0 while it runs and pid_ once it has ended; -1 gives false without setting
    // ending_.
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        ending_ = endingOf(status);
        // What it started goes with it.
        kill(-pid_, SIGKILL);
        return false;
    }
    return r == 0;
}

std::optional<Ending> ChildProcess::ending()
{
    running();
    return ending_;
}

bool ChildProcess::signal(int signal)
{
    // Sent to pid_ only, not the group, and only while running() still finds it alive.
    return running() && kill(pid_, signal) == 0;
}

std::optional<Ending> ChildProcess::end(int graceMs)
{
    if (pid_ <= 0) return ending_;
    if (running()) {
        // SIGTERM to the whole group, then polls every 10 ms until the child is reaped or graceMs
        // passes, so 1500 ms allows about 150 polls.
        kill(-pid_, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
        while (running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The group too: anything the child started and left behind.
    kill(-pid_, SIGKILL);
    // When running() did not reap it, the blocking waitpid after SIGKILL collects the status,
    // which then reports SIGKILL.
    if (!ending_) {
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_) ending_ = endingOf(status);
    }
    return ending_;
}

std::string ChildProcess::output(size_t most) const
{
    std::ifstream in(outputFile_, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // Keeps only the tail: a 10000-byte file with most 6000 gives "..." followed by the bytes from
    // offset 4000, 6003 characters in all.
    if (text.size() > most) text = "..." + text.substr(text.size() - most);
    return text;
}

void adoptOrphans()
{
    // Orphaned descendants are reparented to this process instead of to init, so reapOrphans sees
    // them as its children.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}

void reapOrphans()
{
    const pid_t self = getpid();
    // Up to 20 rounds, because killing one process can orphan its children, which are reparented
    // here and found by the next scan; returns as soon as a scan finds none.
    for (int round = 0; round < 20; ++round) {
        std::vector<pid_t> children;
        if (DIR* proc = opendir("/proc")) {
            while (dirent* entry = readdir(proc)) {
                // atoi gives 0 for ".", ".." and other non-numeric entries, which are skipped.
                const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
                if (pid <= 0) continue;
                std::ifstream status("/proc/" + std::string(entry->d_name) + "/status");
                std::string line;
                while (std::getline(status, line)) {
                    // Only the PPid line counts; atoi skips the whitespace after the colon.
                    if (line.rfind("PPid:", 0) == 0) {
                        if (std::atoi(line.c_str() + 5) == self) children.push_back(pid);
                        break;
                    }
                }
            }
            closedir(proc);
        }
        if (children.empty()) return;
        for (const pid_t pid : children) {
            kill(pid, SIGKILL);
            // Waited for one by one so that none is left as a zombie.
            waitpid(pid, nullptr, 0);
        }
    }
}

}  // namespace qv::display
