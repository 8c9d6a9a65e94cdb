#pragma once
// A private desktop for one test process: an X server (Xvfb) that picks a
// free display number itself, a session bus of its own (which starts the
// accessibility bus and its registry when they are first asked for), and,
// when asked, openbox as the window manager. Everything lives in a
// temporary folder and is ended and removed with the session.
#include <memory>
#include <string>

#include "display/child_process.h"
#include "display/x_display.h"

namespace qv::display {

struct SessionOptions {
    int width = 1024;
    int height = 768;
    bool windowManager = true;

    std::string describe() const;
};

class DisplaySession {
public:
    // Starts the session. Returns nullptr with `skipReason` said when no X
    // server can start here; throws std::runtime_error when the X server
    // starts but the rest does not.
    static std::unique_ptr<DisplaySession> start(const SessionOptions& options, std::string* skipReason);
    ~DisplaySession();

    const SessionOptions& options() const { return options_; }
    const std::string& display() const { return display_; }
    const std::string& busAddress() const { return busAddress_; }
    // The session's temporary folder: home/, run/, drives/C/, the logs.
    const std::string& folder() const { return folder_; }
    std::string drivesFolder() const { return folder_ + "/drives"; }
    XClient& x() { return *x_; }

    // The environment a program of the session runs in: nothing of the
    // test's own but PATH and the language.
    Environment environment() const;

    // The logs of the X server, the bus and the window manager, for a
    // failure's message.
    std::string logs() const;

private:
    DisplaySession() = default;
    void startServer();
    void startBus();
    void startWindowManager();

    SessionOptions options_;
    std::string folder_;
    std::string display_;
    std::string busAddress_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> bus_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::unique_ptr<XClient> x_;
};

}  // namespace qv::display
