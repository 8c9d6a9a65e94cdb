#include "ui/guard.h"

#include <QDebug>

#include "platform/busy.h"
#include <exception>
#include <vector>

namespace qv::ui {

namespace {

ErrorReporter& reporter()
{
    static ErrorReporter r;
    return r;
}

int handlerDepth = 0;

// Work waiting for the outermost handler to end (whenNoHandler).
std::vector<std::function<void()>>& waiting()
{
    static std::vector<std::function<void()>> w;
    return w;
}

void runWaiting()
{
    while (handlerDepth == 0 && !waiting().empty()) {
        const std::function<void()> work = std::move(waiting().front());
        waiting().erase(waiting().begin());
        guarded(work);
    }
}

void report(const qv::RuntimeError& e)
{
    if (reporter())
        reporter()(e);
    else
        qWarning("Run-time error %d: %s", e.number(), qPrintable(e.text()));
}

}  // namespace

void setErrorReporter(ErrorReporter r)
{
    reporter() = std::move(r);
}

bool insideHandler()
{
    return handlerDepth > 0;
}

void whenNoHandler(std::function<void()> work)
{
    waiting().push_back(std::move(work));
    runWaiting();
}

void guarded(const std::function<void()>& body)
{
    {
        struct Depth {
            Depth() { ++handlerDepth; }
            ~Depth() { --handlerDepth; }
        } depth;
        // Work that ticks shows the busy cursor once it takes longer than a moment.
        const platform::BusyWork work;
        try {
            try {
                body();
            } catch (const qv::RuntimeError& e) {
                // The reporter asks through the dialogs, which may throw in
                // tests; that must not escape either.
                report(e);
            }
        } catch (const std::exception& e) {
            qWarning("Handler ended by an exception: %s", e.what());
        } catch (...) {
            qWarning("Handler ended by an unknown exception");
        }
    }
    runWaiting();
}

}  // namespace qv::ui
