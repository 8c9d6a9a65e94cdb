#include "platform/gui/end_signals.h"

#include <QSocketNotifier>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace qv::platform {

namespace {

// What the handler reads: lock-free atomics, which a handler may use.
std::atomic<int> writeEnd{-1};
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onEndSignal(int signal)
{
    const int savedErrno = errno;
    if (received.fetch_add(1) + 1 >= EndSignals::EndsAtOnce) {
        // Asked often enough: the way the signal ends a program, now. The
        // signal is blocked while its handler runs and comes again as
        // soon as the handler returns.
        struct sigaction byDefault = {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        sigaction(signal, &byDefault, nullptr);
        raise(signal);
    }
    // A full pipe holds bytes the event loop has still to read: nothing is
    // lost when this one is not written.
    const char byte = 1;
    const int fd = writeEnd.load();
    if (fd >= 0) {
        const ssize_t written = write(fd, &byte, 1);
        static_cast<void>(written);
    }
    errno = savedErrno;
}

}  // namespace

EndSignals::EndSignals(std::function<void()> close, std::function<void()> endNow)
    : close_(std::move(close)), endNow_(std::move(endNow))
{
    if (writeEnd.load() >= 0) {
        qWarning("The end signals are caught already");
        return;
    }
    if (pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) {
        qWarning("The end signals cannot be caught: no pipe (%s)", std::strerror(errno));
        return;
    }
    received.store(0);
    writeEnd.store(pipe_[1]);
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { takeUp(); });

    struct sigaction catching = {};
    catching.sa_handler = onEndSignal;
    // The calls a signal comes in the middle of go on; the other end
    // signals wait until the handler is done.
    catching.sa_flags = SA_RESTART;
    sigemptyset(&catching.sa_mask);
    for (const int s : Caught) sigaddset(&catching.sa_mask, s);
    int installed = 0;
    for (const int s : Caught) {
        if (sigaction(s, &catching, &before_[installed]) != 0) {
            qWarning("The end signal %d cannot be caught (%s)", s, std::strerror(errno));
            break;
        }
        ++installed;
    }
    catching_ = installed == int(std::size(Caught));
    if (!catching_) {
        // All or none: put back the ones caught so far.
        for (int i = 0; i < installed; ++i) sigaction(Caught[i], &before_[i], nullptr);
    }
}

EndSignals::~EndSignals()
{
    if (catching_) {
        for (int i = 0; i < int(std::size(Caught)); ++i) {
            if (sigaction(Caught[i], &before_[i], nullptr) != 0)
                qWarning("The end signal %d is still caught (%s)", Caught[i], std::strerror(errno));
        }
    }
    if (pipe_[1] < 0) return;
    writeEnd.store(-1);
    notifier_.reset();
    for (const int fd : pipe_) {
        if (::close(fd) != 0) qWarning("The pipe of the end signals did not close (%s)", std::strerror(errno));
    }
}

void EndSignals::takeUp()
{
    // Every byte there now: signals that came together are one request.
    char bytes[64];
    bool any = false;
    for (;;) {
        const ssize_t n = read(pipe_[0], bytes, sizeof bytes);
        if (n > 0) {
            any = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            qWarning("The end signals cannot be read (%s)", std::strerror(errno));
        break;
    }
    if (!any) return;
    if (!asked_) {
        asked_ = true;
        close_();
    } else {
        endNow_();
    }
}

}  // namespace qv::platform
