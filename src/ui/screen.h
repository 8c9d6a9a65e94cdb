#pragma once
// Base of every screen and window of the program. A screen covers the whole
// 1024 x 768 display the forms were laid out for; a window over a screen may
// choose its own size. Controls sit at absolute positions.
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>

#include "ui/screen_id.h"

namespace qv::ui {

// The name of member `index` of a control array: "optrace_3".
QString controlName(const char* base, int index);

class Screen : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize DefaultSize{1024, 768};

    explicit Screen(QSize clientSize = DefaultSize);

    // Called by the ScreenManager after construction and before the screen is
    // shown. Every visit builds a new instance, so this runs on every visit.
    virtual void Form_Load() {}

    // Called by the ScreenManager when the program closes with this screen
    // or window loaded (ScreenManager::exitProgram): does what leaving it
    // does on the way out, as the screen's own leaving buttons do (the
    // roster saves its bettors). A leaving that fails reports its failure
    // as those buttons do; the program closes all the same. Nothing by
    // default: leaving most screens writes nothing.
    virtual void Form_QueryUnload() {}

    // Whether this window, shown over a screen that is left for the screen
    // built under `next` (none for a screen built without an id), stays
    // open above that screen. By default it does not: a window belongs to
    // the screen it was opened over and closes with it, as its close box
    // closes it.
    virtual bool staysOpenOver(std::optional<ScreenId> next) const
    {
        (void)next;
        return false;
    }

    // Gives a control its name, so that code and tests can find it with
    // findChild; members of control arrays are named base_index.
    static void name(QWidget* w, const char* objectName);
    static void name(QWidget* w, const char* base, int index);

    // The id the screen was built under: set by the ScreenManager when it
    // builds a registered screen or a class that declares its Id; none for
    // a screen built any other way.
    std::optional<ScreenId> id() const { return id_; }

protected:
    // The current screen closed by the window system (its window's close
    // box or Alt+F4) closes the program as its EXIT does, once the event
    // that asked has run: the screen leaves as it does on the way out. A
    // window over a screen closes as a window does, and the keys go on to
    // what it stood over (ScreenManager::giveKeysOn).
    void closeEvent(QCloseEvent* event) override;
    // Escape that no control of a window over a screen took closes the
    // window as its close box does (a window manager need not give it a
    // close key).
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class ScreenManager;
    std::optional<ScreenId> id_;
};

}  // namespace qv::ui
