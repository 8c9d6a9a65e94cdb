#pragma once
// Moves the program from screen to screen. One screen is current at a time;
// windows open over it and leave it loaded. A screen is unloaded by hiding it
// and deleting it later, because the code that moves on is usually a handler
// of that very screen.
#include <QList>
#include <functional>
#include <type_traits>

#include "ui/screen.h"

namespace qv::ui {

class ScreenManager {
public:
    // Unloads the current screen, then builds T, runs its Form_Load() and
    // shows it. If Form_Load() moves on to another screen itself, T is not
    // shown. If construction or Form_Load() throws, T is unloaded, no screen
    // is current and the exception goes on to the caller.
    template <class T>
    static T* show()
    {
        static_assert(std::is_base_of_v<Screen, T>, "a screen derives from Screen");
        unloadCurrent();
        T* screen = new T();
        load(screen, false);
        return screen;
    }

    // Opens a window over the current screen, which stays loaded and shown.
    // Several windows may be open at once.
    template <class T>
    static T* openWindow()
    {
        static_assert(std::is_base_of_v<Screen, T>, "a window derives from Screen");
        T* window = new T();
        load(window, true);
        return window;
    }

    // Brings the open window of type T forward, its load not run again, or
    // opens one when none is open.
    template <class T>
    static T* showWindow()
    {
        for (Screen* w : windows()) {
            if (auto* open = dynamic_cast<T*>(w)) {
                open->show();
                open->raise();
                open->activateWindow();
                return open;
            }
        }
        return openWindow<T>();
    }

    // Brings the loaded screen of type T to the front without running its
    // load again (a window over it has done its work and the screen goes on
    // with the state it holds); loads one afresh, as show<T>() does, when
    // the current screen is not a T.
    template <class T>
    static T* showLoaded()
    {
        if (auto* loaded = dynamic_cast<T*>(current())) {
            loaded->show();
            loaded->raise();
            loaded->activateWindow();
            return loaded;
        }
        return show<T>();
    }
    // Loads a T without showing it: built and its load run once, then kept
    // among the windows, hidden, until it closes itself (closeWindow) or
    // the program ends. A T already loaded is returned as it is, its load
    // not run again.
    template <class T>
    static T* loadHidden()
    {
        static_assert(std::is_base_of_v<Screen, T>, "a screen derives from Screen");
        for (Screen* w : windows()) {
            if (auto* loaded = dynamic_cast<T*>(w)) return loaded;
        }
        T* screen = new T();
        load(screen, true, false);
        return screen;
    }

    // Hides a window and deletes it later; closing it from its own handler is
    // safe. A window that is not open is ignored.
    static void closeWindow(Screen* window);

    // The current screen, or nullptr.
    static Screen* current();
    // The open windows, oldest first.
    static QList<Screen*> windows();

    // Closes every screen and window, for program exit and test teardown.
    // Outside a handler everything (also what is waiting to be deleted) is
    // deleted at once; inside one, deletion is left to the event loop.
    static void unloadAll();

    // Ends the program at once ("EXIT PROGRAM"): closes every screen and
    // window and leaves the event loop. Tests install their own handler.
    static void exitProgram();
    static void setExitHandler(std::function<void()> handler);  // empty = the default

    // Called after each screen or window is shown; an empty function removes it.
    static void setShowHook(std::function<void(Screen*)> hook);

private:
    static void unloadCurrent();
    static void load(Screen* screen, bool window, bool visible = true);
};

}  // namespace qv::ui
