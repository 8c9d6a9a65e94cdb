#include "ui/screen_manager.h"

#include <QCoreApplication>

#include <QPointer>

#include "ui/guard.h"

namespace qv::ui {

namespace {

struct State {
    QPointer<Screen> current;
    QList<QPointer<Screen>> windows;
    // Unloaded, waiting for the event loop to delete them.
    QList<QPointer<Screen>> retired;
    std::function<void(Screen*)> showHook;
};

State& state()
{
    static State s;
    return s;
}

void prune(QList<QPointer<Screen>>& list)
{
    list.removeIf([](const QPointer<Screen>& p) { return p.isNull(); });
}

void retire(Screen* s)
{
    s->hide();
    s->deleteLater();
    prune(state().retired);
    state().retired.append(s);
}

// Takes a screen or window out of the manager and retires it.
void discard(Screen* s)
{
    State& st = state();
    if (st.current == s)
        st.current = nullptr;
    st.windows.removeAll(s);
    retire(s);
}

}  // namespace

void ScreenManager::unloadCurrent()
{
    if (Screen* s = state().current) {
        state().current = nullptr;
        retire(s);
    }
}

void ScreenManager::load(Screen* screen, bool window, bool visible)
{
    State& st = state();
    if (window) {
        prune(st.windows);
        st.windows.append(screen);
        // Closed from its title bar, a window goes away like closeWindow().
        screen->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        st.current = screen;
    }

    try {
        screen->Form_Load();
    } catch (...) {
        discard(screen);
        throw;
    }

    // Form_Load may already have moved on or closed the window.
    const bool stillLoaded = window ? st.windows.contains(screen) : st.current == screen;
    if (!stillLoaded || !visible)
        return;
    if (window && st.current && !screen->testAttribute(Qt::WA_Moved)) {
        QRect r = screen->geometry();
        r.moveCenter(st.current->geometry().center());
        screen->setGeometry(r);
    }
    screen->show();
    if (window)
        screen->activateWindow();
    if (st.showHook)
        st.showHook(screen);
}

void ScreenManager::closeWindow(Screen* window)
{
    if (!window || !state().windows.contains(window))
        return;
    discard(window);
}

Screen* ScreenManager::current()
{
    return state().current;
}

QList<Screen*> ScreenManager::windows()
{
    QList<Screen*> open;
    for (const QPointer<Screen>& w : state().windows)
        if (w)
            open.append(w);
    return open;
}

void ScreenManager::unloadAll()
{
    State& st = state();
    QList<QPointer<Screen>> all = st.windows;
    all.append(st.current);
    all.append(st.retired);
    st.windows.clear();
    st.retired.clear();
    st.current = nullptr;

    const bool deleteNow = !insideHandler();
    for (const QPointer<Screen>& s : all) {
        if (!s)
            continue;
        s->hide();
        if (deleteNow)
            delete s.data();
        else
            retire(s);
    }
}

namespace {
std::function<void()>& exitHandler()
{
    static std::function<void()> handler;
    return handler;
}
}  // namespace

void ScreenManager::exitProgram()
{
    if (exitHandler()) {
        exitHandler()();
        return;
    }
    unloadAll();
    QCoreApplication::exit(0);
}

void ScreenManager::setExitHandler(std::function<void()> handler)
{
    exitHandler() = std::move(handler);
}

void ScreenManager::setShowHook(std::function<void(Screen*)> hook)
{
    state().showHook = std::move(hook);
}

}  // namespace qv::ui
