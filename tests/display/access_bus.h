#pragma once
// The accessibility side of a display test, as a screen reader or a test
// robot sees the program: through libatspi on the session's accessibility
// bus. Every read goes to the program afresh (no cache is kept), and one
// that fails because the object went away gives an empty answer.
#include <atspi/atspi.h>

#include <functional>
#include <string>
#include <vector>

#include "display/x_display.h"

namespace qv::display {

// An accessible object, held by reference.
class Node {
public:
    Node() = default;
    // Takes over a reference the caller owns.
    static Node adopt(AtspiAccessible* a);
    // Takes a reference of its own.
    static Node share(AtspiAccessible* a);
    Node(const Node& other);
    Node& operator=(const Node& other);
    ~Node();

    explicit operator bool() const { return a_ != nullptr; }
    AtspiAccessible* raw() const { return a_; }
    bool operator==(const Node& other) const { return a_ == other.a_; }

    std::string name() const;
    // What it is told by besides its name (a mark its colour shows).
    std::string description() const;
    AtspiRole role() const;
    std::string roleName() const;
    std::vector<Node> children() const;
    // Asks the program itself (not what the client keeps of it) how many
    // children the object has, and for the child at an index: nothing for
    // an index it does not have.
    int childCountNow() const;
    Node childNow(int index) const;
    Node parent() const;
    int processId() const;
    bool has(AtspiStateType state) const;
    bool showing() const { return has(ATSPI_STATE_SHOWING); }
    bool focused() const { return has(ATSPI_STATE_FOCUSED); }
    // Its extents in screen coordinates (empty when it has none).
    Rect extents() const;
    // The text of a text interface ("" when it has none).
    std::string text() const;
    bool isEditableText() const;
    // Sets the whole text through the EditableText interface; false, with
    // `error` said, when the object offers no such interface or refuses.
    bool setText(const std::string& text, std::string* error = nullptr) const;
    // Runs the named action ("Press", "SetFocus" ...); false when it has none.
    bool act(const std::string& action) const;
    // The value of a Value interface (a scroll bar's position).
    double value() const;
    double maximumValue() const;
    // Asks the application this object belongs to for all the objects its
    // cache holds (the Cache interface's GetItems), as a screen reader does
    // when it meets an application; the number of items, -1 on a failure.
    int cacheItems() const;
    // "role 'name'", for messages.
    std::string describe() const;

private:
    AtspiAccessible* a_ = nullptr;
};

// What a walk of a tree found, object by object.
struct Visited {
    Node node;
    int depth = 0;
};

// Whether an object's children are the items it lists or scrolls itself
// (a list, a table, a tree, a text, a combo box): a walk looking for the
// controls of a window need not go into it (a grid of 200000 bets has more
// than a million cells).
bool holdsItems(AtspiRole role);

// Every object below `root` (itself included), depth first; `descend`
// decides for each object whether its children are walked too.
std::vector<Visited> walk(const Node& root, const std::function<bool(const Node&)>& descend = nullptr);

// The first object below `root` (itself included) of this role and name.
Node findIn(const Node& root, AtspiRole role, const std::string& name);

// The accessibility bus of the test process; opened once, on the session
// bus named by DBUS_SESSION_BUS_ADDRESS.
class AccessBus {
public:
    AccessBus(const AccessBus&) = delete;
    AccessBus& operator=(const AccessBus&) = delete;

    static AccessBus& open();

    // Delivers what the bus has sent meanwhile (focus events and the like).
    void pump();
    // The applications on the bus now.
    std::vector<Node> applications();
    // The application of this process, empty when it is not on the bus.
    Node applicationOf(int pid);

    // The object that took the focus last (empty before any), and how many
    // focus changes were seen so far.
    Node lastFocus() const { return lastFocus_; }
    long focusChanges() const { return focusChanges_; }
    // The objects the events since the last call were about, when kept
    // (see keepEventSources).
    std::vector<Node> takeEventSources();
    void keepEventSources(bool keep) { keepSources_ = keep; }
    // The objects whose name changed (an accessible-name property change),
    // since the last call; the last few hundred are kept.
    std::vector<Node> takeNameChanges();

private:
    AccessBus();
    static void onEvent(AtspiEvent* event, void* self);

    AtspiEventListener* listener_ = nullptr;
    Node lastFocus_;
    long focusChanges_ = 0;
    bool keepSources_ = false;
    std::vector<Node> sources_;
    std::vector<Node> renamed_;
};

}  // namespace qv::display
