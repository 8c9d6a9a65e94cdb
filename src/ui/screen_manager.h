#pragma once
// Moves the program from screen to screen. One screen is current at a time;
// windows open over it and leave it loaded. A screen is unloaded by hiding it
// and deleting it later, because the code that moves on is usually a handler
// of that very screen.
#include <QList>
#include <functional>
#include <optional>
#include <type_traits>

#include "ui/screen.h"
#include "ui/screen_id.h"

namespace qv::ui {

class ScreenManager {
public:
    // Builds a new screen; the manager runs its load.
    using Factory = std::function<Screen*()>;

    // The registry: the screen each id stands for. Registering an id again
    // replaces its factory; an empty factory removes it. Each subsystem
    // registers its own screens (its <sub>/screens/<sub>_screens.h).
    static void registerScreen(ScreenId id, Factory build);
    // Registers T under the Id it declares.
    template <class T>
    static void registerScreen()
    {
        static_assert(std::is_base_of_v<Screen, T>, "a screen derives from Screen");
        registerScreen(T::Id, [] { return static_cast<Screen*>(new T()); });
    }
    static bool isRegistered(ScreenId id);
    // Builds the screen registered under the id without loading or showing
    // it, for a look at how it is made; the caller owns it.
    static Screen* build(ScreenId id) { return factoryOf(id)(); }

    // Each call exists twice: by id, for a screen of any subsystem, built
    // by the factory registered under the id (an id with none is a
    // programming error: std::logic_error, before anything is unloaded);
    // and by class, for a screen of the caller's own subsystem (a class
    // that declares its Id gets that id). Both do the same.

    // Closes the windows shown over the current screen, each as its close
    // box closes it, the newest first, but for those that stay open over
    // the screen shown next (Screen::staysOpenOver); unloads the current
    // screen; then builds the screen, runs its Form_Load() and shows it,
    // and the windows that stayed open above it. If Form_Load() moves on to another screen
    // itself, it is not shown. If construction or Form_Load() throws, the
    // screen is unloaded, no screen is current and the exception goes on
    // to the caller.
    static Screen* show(ScreenId id);
    template <class T>
    static T* show()
    {
        return static_cast<T*>(showBuilt(factoryOf<T>(), idOf<T>()));
    }

    // Opens a window over the current screen, which stays loaded and shown.
    // Several windows may be open at once.
    static Screen* openWindow(ScreenId id);
    template <class T>
    static T* openWindow()
    {
        return static_cast<T*>(openBuilt(factoryOf<T>()));
    }

    // Brings the open window forward, its load not run again, or opens one
    // when none is open.
    static Screen* showWindow(ScreenId id);
    template <class T>
    static T* showWindow()
    {
        return static_cast<T*>(showWindowBuilt(matchOf<T>(), factoryOf<T>()));
    }

    // Brings the loaded screen to the front without running its load again
    // (a window over it has done its work and the screen goes on with the
    // state it holds); loads one afresh, as show() does, when the current
    // screen is another.
    static Screen* showLoaded(ScreenId id);
    template <class T>
    static T* showLoaded()
    {
        return static_cast<T*>(showLoadedBuilt(matchOf<T>(), factoryOf<T>(), idOf<T>()));
    }

    // Loads a screen without showing it: built and its load run once, then
    // kept among the windows, hidden, until it closes itself (closeWindow)
    // or the program ends. One already loaded is returned as it is, its
    // load not run again.
    static Screen* loadHidden(ScreenId id);
    template <class T>
    static T* loadHidden()
    {
        return static_cast<T*>(loadHiddenBuilt(matchOf<T>(), factoryOf<T>()));
    }

    // Whether the current screen was built under the id.
    static bool isCurrent(ScreenId id);
    // The current screen or open window built under the id, or nullptr.
    static Screen* loaded(ScreenId id);

    // Hides a window and deletes it later; closing it from its own handler is
    // safe. A window that is not open is ignored.
    static void closeWindow(Screen* window);

    // Gives the keys to the newest window shown over the current screen,
    // or to the screen, when no window of the program that shows has them:
    // after a window has closed, also where no window manager gives them
    // on. Nothing is raised.
    static void giveKeysOn();

    // The current screen, or nullptr.
    static Screen* current();
    // The open windows, oldest first.
    static QList<Screen*> windows();

    // Closes every screen and window, for program exit and test teardown.
    // Outside a handler everything (also what is waiting to be deleted) is
    // deleted at once; inside one, deletion is left to the event loop.
    static void unloadAll();

    // Closes the program, the one way it closes ("EXIT PROGRAM", "Exit
    // Program", the system asking it to end): every open window, the
    // newest first, and then the current screen do on the way out what
    // leaving them does (Screen::Form_QueryUnload: the roster saves its
    // bettors); then every screen and window is unloaded and the event loop
    // left. A leaving that fails is reported and the program closes all
    // the same. Called again while it runs (from a box a leaving shows), it
    // does nothing.
    static void exitProgram();
    // The system asks the program to end: it closes as exitProgram() does
    // once no handler is running, so a handler waiting on a box goes on as
    // the box's answer has it first.
    static void exitWhenNoHandler();
    // The system asks again before the program has closed: it ends now.
    // Nothing waits for an answer any more (a box shown now or later takes
    // its escape answer: OK, Cancel or No), and what the closing has still
    // to do runs to its end.
    static void endNow();
    // What leaves the event loop once the program has closed; tests install
    // their own. Empty: the default, QCoreApplication::exit(0), which ends
    // every event loop running, a box's too.
    static void setExitHandler(std::function<void()> handler);

    // Called after each screen or window is shown; an empty function removes it.
    static void setShowHook(std::function<void(Screen*)> hook);

private:
    using Match = std::function<bool(const Screen*)>;

    template <class T>
    static Factory factoryOf()
    {
        static_assert(std::is_base_of_v<Screen, T>, "a screen derives from Screen");
        return [] {
            T* screen = new T();
            if constexpr (requires { T::Id; })
                screen->id_ = T::Id;
            return static_cast<Screen*>(screen);
        };
    }
    template <class T>
    static std::optional<ScreenId> idOf()
    {
        if constexpr (requires { T::Id; })
            return T::Id;
        else
            return std::nullopt;
    }
    template <class T>
    static Match matchOf()
    {
        return [](const Screen* s) { return dynamic_cast<const T*>(s) != nullptr; };
    }
    // The registered factory of the id, which also gives the screen its id.
    static Factory factoryOf(ScreenId id);
    static Match matchOf(ScreenId id);

    static Screen* showBuilt(const Factory& build, std::optional<ScreenId> id);
    static Screen* openBuilt(const Factory& build);
    static Screen* showWindowBuilt(const Match& match, const Factory& build);
    static Screen* showLoadedBuilt(const Match& match, const Factory& build, std::optional<ScreenId> id);
    static Screen* loadHiddenBuilt(const Match& match, const Factory& build);

    static void closeWindowsLeaving(std::optional<ScreenId> next);
    static void unloadCurrent();
    static void load(Screen* screen, bool window, bool visible = true);
};

}  // namespace qv::ui
