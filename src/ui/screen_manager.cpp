/*
 * Keeps the program's one current screen and the windows open over it, builds screens from
 * factories registered under a ScreenId, and retires unloaded ones by hiding them and deleting
 * them from the event loop. Every call by id resolves a factory that stamps the id on what it
 * builds, then passes through one of the *Built methods, which all end in load. load records the
 * screen as current or as a window, runs Form_Load, and only if the screen is still loaded shows
 * it, brings it forward and calls the show hook. All the static methods share one function-local
 * State. exitProgram runs each Form_QueryUnload, newest window first and the screen last, then
 * unloads everything and leaves the event loop.
 */
#include "ui/screen_manager.h"

#include <QApplication>
#include <QCoreApplication>

#include <QPointer>
#include <map>
#include <stdexcept>
#include <string>

#include "ui/guard.h"
#include "ui/screen_frame.h"

namespace qv::ui {

namespace {

// QPointer entries turn null when a screen is deleted some other way, so the lists are pruned
// before appending and windows() skips the null ones.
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

// The screen is hidden at once and deleted from the event loop; it is kept in retired so that
// unloadAll can delete at once any screen still waiting.
void retire(Screen* s)
{
    hideFromDisplay(s);
    deleteScreenLater(s);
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

std::map<ScreenId, ScreenManager::Factory>& registry()
{
    static std::map<ScreenId, ScreenManager::Factory> factories;
    return factories;
}

// Shows a screen, or a window over the current screen, and brings it
// forward.
void bringForward(Screen* s, bool window)
{
    if (window)
        bringToFront(s, ShowAs::Window, state().current);
    else
        bringToFront(s, ShowAs::Screen);
}

// Brings a screen or window that is loaded already forward.
Screen* bringForward(Screen* s)
{
    bringForward(s, state().current != s);
    return s;
}

}  // namespace

void ScreenManager::registerScreen(ScreenId id, Factory build)
{
    // An empty factory unregisters the id; registering an id again replaces its factory.
    if (build)
        registry()[id] = std::move(build);
    else
        registry().erase(id);
}

bool ScreenManager::isRegistered(ScreenId id)
{
    return registry().count(id) != 0;
}

ScreenManager::Factory ScreenManager::factoryOf(ScreenId id)
{
    const auto found = registry().find(id);
    if (found == registry().end())
        throw std::logic_error("no screen registered under id " + std::to_string(static_cast<int>(id)));
    // The wrapper holds its own copy of the factory, so registering the id again later does not
    // change a factory already handed out. A build that gives nullptr throws logic_error. The
    // stamped id is what matchOf, isCurrent and loaded look for.
    return [id, build = found->second] {
        Screen* screen = build();
        if (!screen)
            throw std::logic_error("the screen registered under id " + std::to_string(static_cast<int>(id)) +
                                   " was not built");
        screen->id_ = id;
        return screen;
    };
}

ScreenManager::Match ScreenManager::matchOf(ScreenId id)
{
    // A screen built without an id has none, so it never matches.
    return [id](const Screen* s) { return s->id() == id; };
}

Screen* ScreenManager::show(ScreenId id)
{
    return showBuilt(factoryOf(id), id);
}

Screen* ScreenManager::openWindow(ScreenId id)
{
    return openBuilt(factoryOf(id));
}

Screen* ScreenManager::showWindow(ScreenId id)
{
    return showWindowBuilt(matchOf(id), factoryOf(id));
}

Screen* ScreenManager::showLoaded(ScreenId id)
{
    return showLoadedBuilt(matchOf(id), factoryOf(id), id);
}

Screen* ScreenManager::loadHidden(ScreenId id)
{
    return loadHiddenBuilt(matchOf(id), factoryOf(id));
}

bool ScreenManager::isCurrent(ScreenId id)
{
    const Screen* s = current();
    return s && s->id() == id;
}

Screen* ScreenManager::loaded(ScreenId id)
{
    // The current screen is checked first, then the windows in the order they were loaded; the
    // first match is returned.
    if (isCurrent(id))
        return current();
    for (Screen* w : windows())
        if (w->id() == id)
            return w;
    return nullptr;
}

Screen* ScreenManager::showBuilt(const Factory& build, std::optional<ScreenId> id)
{
    // The windows go before the current screen is unloaded, and they are told the next id so that
    // one may stay open over the new screen.
    closeWindowsLeaving(id);
    unloadCurrent();
    Screen* screen = build();
    load(screen, false);
    return screen;
}

Screen* ScreenManager::openBuilt(const Factory& build)
{
    Screen* window = build();
    load(window, true);
    return window;
}

Screen* ScreenManager::showWindowBuilt(const Match& match, const Factory& build)
{
    // A window already loaded under the match is brought forward instead of being opened a second
    // time.
    for (Screen* w : windows())
        if (match(w))
            return bringForward(w);
    return openBuilt(build);
}

Screen* ScreenManager::showLoadedBuilt(const Match& match, const Factory& build, std::optional<ScreenId> id)
{
    // Only the current screen is reused; a matching screen in the windows list is not, and a new
    // instance replaces the current one.
    if (Screen* s = current(); s && match(s))
        return bringForward(s);
    return showBuilt(build, id);
}

Screen* ScreenManager::loadHiddenBuilt(const Match& match, const Factory& build)
{
    for (Screen* w : windows())
        if (match(w))
            return w;
    Screen* screen = build();
    // Form_Load runs and the window joins the list without being shown; because it is not visible,
    // closeWindowsLeaving leaves it open.
    load(screen, true, false);
    return screen;
}

void ScreenManager::closeWindowsLeaving(std::optional<ScreenId> next)
{
    // The windows stand over the screen: the newest goes first. A window
    // loaded without being shown is no window over this screen and stays.
    QList<QPointer<Screen>> shown;
    for (Screen* w : windows())
        if (w->isVisible() && !w->staysOpenOver(next))
            shown.prepend(w);
    State& st = state();
    for (const QPointer<Screen>& w : shown) {
        // A close that the window refuses leaves it loaded. A window closed by an earlier close in
        // this loop has a null pointer and is skipped. A closed window deletes itself through
        // WA_DeleteOnClose, which load sets.
        if (!w || !w->close())
            continue;
        // Closed, it waits for the event loop to delete it.
        st.windows.removeAll(w.data());
        prune(st.retired);
        st.retired.append(w);
    }
}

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
        asWindowOver(screen);
        prune(st.windows);
        st.windows.append(screen);
        // Closed from its title bar, a window goes away like closeWindow().
        screen->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        st.current = screen;
    }

    // A Form_Load that throws takes the screen out of the manager and retires it before the
    // exception goes on to the caller.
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
    // A window that was given its own position keeps it; any other is centred on the part of the
    // current screen the display shows, which for a scrolled frame is only the viewport.
    if (window && st.current && !screen->testAttribute(Qt::WA_Moved)) {
        QRect r = screen->geometry();
        r.moveCenter(shownRect(st.current).center());
        screen->setGeometry(r);
    }
    // Made the active window, also where no window manager does that: the
    // keys go to the screen or window just shown.
    bringForward(screen, window);
    // The windows that stayed open when the screen before was left now
    // belong to this one, above it.
    if (!window)
        for (Screen* w : windows())
            if (w->isVisible())
                keepAbove(w, screen);
    // The hook runs only for a screen or window that was actually shown.
    if (st.showHook)
        st.showHook(screen);
}

void ScreenManager::closeWindow(Screen* window)
{
    if (!window || !state().windows.contains(window))
        return;
    discard(window);
}

void ScreenManager::giveKeysOn()
{
    // Nothing happens while a visible window has the keys; otherwise the newest visible window
    // gets them, or else the current screen.
    if (const QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return;
    QList<Screen*> open = windows();
    open.removeIf([](const Screen* w) { return !w->isVisible(); });
    Screen* next = open.isEmpty() ? current() : open.last();
    if (next && next->isVisible())
        next->window()->activateWindow();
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
    // Everything is gathered into one list first and the state is cleared before any deletion, so
    // current() and windows() already report nothing while the screens go.
    QList<QPointer<Screen>> all = st.windows;
    all.append(st.current);
    all.append(st.retired);
    st.windows.clear();
    st.retired.clear();
    st.current = nullptr;

    // While insideHandler() is true, the screens are retired and deleted later instead of being
    // deleted here.
    const bool deleteNow = !insideHandler();
    for (const QPointer<Screen>& s : all) {
        if (!s)
            continue;
        hideFromDisplay(s);
        if (deleteNow)
            deleteScreen(s);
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

void leaveEventLoop()
{
    // A set exit handler takes the place of QCoreApplication::exit(0).
    if (exitHandler())
        exitHandler()();
    else
        QCoreApplication::exit(0);
}

bool closing = false;

}  // namespace

void ScreenManager::exitProgram()
{
    // A second call made while the program is closing, for example from a Form_QueryUnload,
    // returns at once.
    if (closing)
        return;
    closing = true;
    // The windows stand over the screen: they go first, the newest first.
    QList<QPointer<Screen>> leaving;
    for (Screen* w : windows())
        leaving.prepend(w);
    leaving.append(current());
    for (const QPointer<Screen>& s : leaving) {
        // A screen deleted by an earlier Form_QueryUnload has a null pointer and is skipped.
        if (s)
            guarded([&] { s->Form_QueryUnload(); });
    }
    unloadAll();
    closing = false;
    leaveEventLoop();
}

void ScreenManager::exitWhenNoHandler()
{
    whenNoHandler([] { exitProgram(); });
}

void ScreenManager::endNow()
{
    leaveEventLoop();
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
