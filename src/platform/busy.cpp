#include "platform/busy.h"

#include <vector>

namespace qv::platform {

namespace {

BusyBackend* g_backend = nullptr;
// The backend the open work began on: it alone hears of that work, up to
// its end, even if another is installed meanwhile.
BusyBackend* g_working = nullptr;
// The open scopes, outermost first: each one's step text, "" for an unnamed
// scope.
std::vector<QString> g_scopes;
int g_pauses = 0;

// The text of the innermost named scope, "" when none is open.
QString currentStep()
{
    for (auto it = g_scopes.rbegin(); it != g_scopes.rend(); ++it)
        if (!it->isEmpty()) return *it;
    return QString();
}

void open(const QString& step)
{
    g_scopes.push_back(step);
    if (g_scopes.size() == 1) {
        g_working = g_backend;
        if (g_working) g_working->begin();
    }
    // An inner unnamed scope leaves the step as it is.
    if (g_working && !step.isEmpty()) g_working->step(step);
}

void close()
{
    const QString closed = g_scopes.back();
    g_scopes.pop_back();
    if (!g_working) return;
    if (g_scopes.empty()) {
        BusyBackend* const working = g_working;
        g_working = nullptr;
        working->end();
        return;
    }
    const QString now = currentStep();
    if (!closed.isEmpty() && now != closed) g_working->step(now);
}

}  // namespace

void setBusyBackend(BusyBackend* backend)
{
    if (g_working && g_working != backend) g_working = nullptr;
    g_backend = backend;
}

BusyBackend* busyBackend()
{
    return g_backend;
}

BusyWork::BusyWork()
{
    open(QString());
}

BusyWork::BusyWork(const QString& step)
{
    open(step);
}

BusyWork::~BusyWork()
{
    close();
}

int busyDepth()
{
    return static_cast<int>(g_scopes.size());
}

void busyTick()
{
    if (g_working) g_working->tick();
}

BusyPause::BusyPause()
{
    if (!g_working) return;
    paused_ = true;
    if (g_pauses++ == 0) g_working->pause();
}

BusyPause::~BusyPause()
{
    if (!paused_) return;
    if (--g_pauses == 0 && g_working) g_working->resume();
}

}  // namespace qv::platform
