#include "ui/guard.h"

#include <QDebug>

#include "platform/busy.h"
#include <exception>

namespace qv::ui {

namespace {

ErrorReporter& reporter()
{
    static ErrorReporter r;
    return r;
}

int handlerDepth = 0;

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

void guarded(const std::function<void()>& body)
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

}  // namespace qv::ui
