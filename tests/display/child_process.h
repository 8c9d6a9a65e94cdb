#pragma once
// A program the display tests start: in a process group of its own, with the
// whole environment given (nothing of the test's own), its output kept in a
// file, and killed with everything it started when the object goes or the
// test process itself dies.
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv::display {

using Environment = std::map<std::string, std::string>;

// How a child ended: its exit code, or the signal that ended it.
struct Ending {
    bool signalled = false;
    int code = 0;    // exit code when it exited
    int signal = 0;  // the signal when signalled
    std::string describe() const;
};

// The full path of a program on the PATH, "" when there is none.
std::string findProgram(const std::string& name);

class ChildProcess {
public:
    struct Options {
        std::vector<std::string> argv;  // argv[0] a full path
        Environment env;                // the child's whole environment
        std::string outputFile;         // standard output and error go here
        std::vector<int> keepFds;       // descriptors handed on under the same number
    };

    // Starts the program; throws std::runtime_error when it cannot be.
    explicit ChildProcess(const Options& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    const std::string& name() const { return name_; }
    // Whether it still runs (an ended child is reaped here).
    bool running();
    // How it ended, once it has.
    std::optional<Ending> ending();
    // Sends the child alone this signal (not its process group); false
    // when it has ended already or the signal could not be sent.
    bool signal(int signal);
    // Ends the whole process group: SIGTERM, then SIGKILL after `graceMs`.
    // Returns how the child ended (a signal it was sent counts as its end).
    std::optional<Ending> end(int graceMs = 1500);
    // What it wrote so far (the last `most` bytes).
    std::string output(size_t most = 6000) const;

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string outputFile_;
    std::optional<Ending> ending_;
};

// Kills and reaps every child process still left to this test process,
// with the orphans handed to it (see adoptOrphans).
void reapOrphans();
// Makes this process the one that inherits the orphans of the processes it
// starts (daemons that detach), so that reapOrphans finds them.
void adoptOrphans();

}  // namespace qv::display
