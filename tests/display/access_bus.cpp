/*
 * Wraps libatspi for display tests. Node holds one GObject reference to an accessible object and
 * turns each read into a library call, freeing returned strings and GErrors and answering empty,
 * zero, false or ATSPI_ROLE_INVALID when there is no object or a call fails. walk and findIn go
 * through a tree depth first by Node::children. AccessBus is a single instance per process that
 * initialises atspi and listens for object, window and focus events; onEvent records the last
 * focus, renamed objects and, when asked, event sources, but it runs only while pump iterates the
 * default GLib main context.
 */
#include "display/access_bus.h"

#include <stdexcept>

namespace qv::display {

namespace {

// Frees what a call left in `error` and says whether there was one.
bool failed(GError*& error, std::string* message = nullptr)
{
    // The message is copied before g_clear_error frees the error and nulls the pointer, so the
    // same GError* can go to the next call, as act's loop does.
    if (!error) return false;
    if (message) *message = error->message ? error->message : "unknown error";
    g_clear_error(&error);
    return true;
}

std::string taken(gchar* text)
{
    // A null result from the library becomes ""; a string it handed over is always freed here.
    std::string s = text ? text : "";
    g_free(text);
    return s;
}

}  // namespace

// ------------------------------------------------------------ Node

Node Node::adopt(AtspiAccessible* a)
{
    Node n;
    // No reference is added: the destructor's unref balances the one the caller got, e.g. from
    // atspi_accessible_get_child_at_index.
    n.a_ = a;
    return n;
}

Node Node::share(AtspiAccessible* a)
{
    Node n;
    // Adds a reference of its own, for pointers the caller does not own, such as an event's
    // source, which is freed with the event.
    n.a_ = a ? static_cast<AtspiAccessible*>(g_object_ref(a)) : nullptr;
    return n;
}

Node::Node(const Node& other) : a_(other.a_ ? static_cast<AtspiAccessible*>(g_object_ref(other.a_)) : nullptr) {}

Node& Node::operator=(const Node& other)
{
    if (this != &other) {
        AtspiAccessible* keep = other.a_ ? static_cast<AtspiAccessible*>(g_object_ref(other.a_)) : nullptr;
        if (a_) g_object_unref(a_);
        a_ = keep;
    }
    return *this;
}

Node::~Node()
{
    if (a_) g_object_unref(a_);
}

std::string Node::name() const
{
    if (!a_) return {};
    GError* error = nullptr;
    std::string s = taken(atspi_accessible_get_name(a_, &error));
    // A failed read only discards the error; the string is whatever came back, "" for null.
    failed(error);
    return s;
}

std::string Node::description() const
{
    if (!a_) return {};
    GError* error = nullptr;
    std::string s = taken(atspi_accessible_get_description(a_, &error));
    failed(error);
    return s;
}

AtspiRole Node::role() const
{
    if (!a_) return ATSPI_ROLE_INVALID;
    GError* error = nullptr;
    const AtspiRole r = atspi_accessible_get_role(a_, &error);
    return failed(error) ? ATSPI_ROLE_INVALID : r;
}

std::string Node::roleName() const
{
    if (!a_) return {};
    GError* error = nullptr;
    std::string s = taken(atspi_accessible_get_role_name(a_, &error));
    failed(error);
    return s;
}

std::vector<Node> Node::children() const
{
    std::vector<Node> out;
    if (!a_) return out;
    GError* error = nullptr;
    // The count is read once; a child that fails or comes back null is skipped, so the vector can
    // be shorter than count and its indexes need not be child indexes.
    const gint count = atspi_accessible_get_child_count(a_, &error);
    if (failed(error)) return out;
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(a_, i, &error);
        if (failed(error)) continue;
        if (child) out.push_back(adopt(child));
    }
    return out;
}

int Node::childCountNow() const
{
    if (!a_) return 0;
    // Drops what libatspi cached for this object, so the count is asked of the program itself.
    atspi_accessible_clear_cache(a_);
    GError* error = nullptr;
    const gint count = atspi_accessible_get_child_count(a_, &error);
    return failed(error) ? 0 : count;
}

Node Node::childNow(int index) const
{
    if (!a_) return {};
    atspi_accessible_clear_cache(a_);
    GError* error = nullptr;
    AtspiAccessible* child = atspi_accessible_get_child_at_index(a_, index, &error);
    // An index the object lacks gives an error or a null child, both an empty Node.
    if (failed(error) || !child) return {};
    return adopt(child);
}

Node Node::parent() const
{
    if (!a_) return {};
    GError* error = nullptr;
    AtspiAccessible* p = atspi_accessible_get_parent(a_, &error);
    if (failed(error)) return {};
    return adopt(p);
}

int Node::processId() const
{
    if (!a_) return 0;
    GError* error = nullptr;
    const guint pid = atspi_accessible_get_process_id(a_, &error);
    // 0 stands both for no object and for a failed read.
    return failed(error) ? 0 : static_cast<int>(pid);
}

bool Node::has(AtspiStateType state) const
{
    if (!a_) return false;
    AtspiStateSet* set = atspi_accessible_get_state_set(a_);
    if (!set) return false;
    const bool yes = atspi_state_set_contains(set, state);
    g_object_unref(set);
    return yes;
}

Rect Node::extents() const
{
    if (!a_) return {};
    AtspiComponent* component = atspi_accessible_get_component_iface(a_);
    if (!component) return {};
    GError* error = nullptr;
    // The component reference is released before the error is examined; the AtspiRect is copied,
    // then freed with g_free.
    AtspiRect* r = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, &error);
    g_object_unref(component);
    if (failed(error) || !r) return {};
    const Rect out{r->x, r->y, r->width, r->height};
    g_free(r);
    return out;
}

std::string Node::text() const
{
    if (!a_) return {};
    AtspiText* text = atspi_accessible_get_text_iface(a_);
    if (!text) return {};
    GError* error = nullptr;
    // The range 0 to -1 asks for the text up to its end.
    std::string s = taken(atspi_text_get_text(text, 0, -1, &error));
    g_object_unref(text);
    failed(error);
    return s;
}

bool Node::isEditableText() const
{
    if (!a_) return false;
    // The interfaces as the program offers them now: a text box locked or
    // unlocked since the client last asked offers them anew.
    atspi_accessible_clear_cache(a_);
    AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(a_);
    if (!editable) return false;
    g_object_unref(editable);
    return true;
}

bool Node::setText(const std::string& text, std::string* message) const
{
    if (!a_) {
        if (message) *message = "no object";
        return false;
    }
    // As in isEditableText, the interfaces are read anew, so a box locked or unlocked since is
    // seen as it is now.
    atspi_accessible_clear_cache(a_);
    AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(a_);
    if (!editable) {
        if (message) *message = describe() + " offers no EditableText interface";
        return false;
    }
    GError* error = nullptr;
    const gboolean done = atspi_editable_text_set_text_contents(editable, text.c_str(), &error);
    g_object_unref(editable);
    std::string why;
    if (failed(error, &why)) {
        if (message) *message = describe() + ": set_text_contents failed: " + why;
        return false;
    }
    // A call that returned no error but FALSE is reported as refused; message is written only on
    // failure.
    if (!done && message) *message = describe() + ": set_text_contents refused";
    return done;
}

bool Node::act(const std::string& actionName) const
{
    if (!a_) return false;
    AtspiAction* action = atspi_accessible_get_action_iface(a_);
    if (!action) return false;
    GError* error = nullptr;
    const gint count = atspi_action_get_n_actions(action, &error);
    bool done = false;
    // Every action with the matching name is tried until one succeeds; failed() in the condition
    // frees any error, which also ends the loop.
    for (gint i = 0; !failed(error) && i < count && !done; ++i) {
        if (taken(atspi_action_get_action_name(action, i, &error)) == actionName)
            done = atspi_action_do_action(action, i, &error);
    }
    failed(error);
    g_object_unref(action);
    return done;
}

double Node::value() const
{
    if (!a_) return 0;
    AtspiValue* v = atspi_accessible_get_value_iface(a_);
    if (!v) return 0;
    GError* error = nullptr;
    const double d = atspi_value_get_current_value(v, &error);
    g_object_unref(v);
    // A failed read gives 0, the same as an object without a Value interface.
    return failed(error) ? 0 : d;
}

double Node::maximumValue() const
{
    if (!a_) return 0;
    AtspiValue* v = atspi_accessible_get_value_iface(a_);
    if (!v) return 0;
    GError* error = nullptr;
    const double d = atspi_value_get_maximum_value(v, &error);
    g_object_unref(v);
    return failed(error) ? 0 : d;
}

int Node::cacheItems() const
{
    // The application's bus name and connection come from the object's own struct; any missing
    // part gives -1.
    if (!a_ || !a_->parent.app || !a_->parent.app->bus_name || !a_->parent.app->bus) return -1;
    DBusMessage* call = dbus_message_new_method_call(a_->parent.app->bus_name, "/org/a11y/atspi/cache",
                                                     "org.a11y.atspi.Cache", "GetItems");
    if (!call) return -1;
    DBusError error;
    dbus_error_init(&error);
    // Blocks up to 10000 ms for the reply; a D-Bus error, a timeout included, gives -1.
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(a_->parent.app->bus, call, 10000, &error);
    dbus_message_unref(call);
    if (dbus_error_is_set(&error)) {
        dbus_error_free(&error);
        return -1;
    }
    int items = 0;
    DBusMessageIter iter, array;
    // Counts the elements of the reply's first argument without reading them; a reply whose first
    // argument is not an array counts 0.
    if (reply && dbus_message_iter_init(reply, &iter) && dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_ARRAY) {
        dbus_message_iter_recurse(&iter, &array);
        while (dbus_message_iter_get_arg_type(&array) != DBUS_TYPE_INVALID) {
            ++items;
            dbus_message_iter_next(&array);
        }
    }
    if (reply) dbus_message_unref(reply);
    return items;
}

std::string Node::describe() const
{
    if (!a_) return "(nothing)";
    return roleName() + " '" + name() + "'";
}

bool holdsItems(AtspiRole role)
{
    switch (role) {
    case ATSPI_ROLE_LIST:
    case ATSPI_ROLE_LIST_BOX:
    case ATSPI_ROLE_TABLE:
    case ATSPI_ROLE_TREE:
    case ATSPI_ROLE_TREE_TABLE:
    case ATSPI_ROLE_TEXT:
    case ATSPI_ROLE_COMBO_BOX: return true;
    default: return false;
    }
}

std::vector<Visited> walk(const Node& root, const std::function<bool(const Node&)>& descend)
{
    std::vector<Visited> out;
    // An explicit stack instead of recursion; children are pushed in reverse, so the first child
    // is popped first and objects come out in child order. Empty Nodes are skipped and not
    // recorded.
    std::vector<Visited> stack{{root, 0}};
    while (!stack.empty()) {
        Visited v = stack.back();
        stack.pop_back();
        if (!v.node) continue;
        out.push_back(v);
        // An object at depth 41 is still recorded, but its children are never reached; a null
        // descend walks into every object.
        if (v.depth > 40 || (descend && !descend(v.node))) continue;
        std::vector<Node> children = v.node.children();
        for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back({*c, v.depth + 1});
    }
    return out;
}

Node findIn(const Node& root, AtspiRole role, const std::string& name)
{
    // The whole tree is walked first, with no descend limit, and the first match in walk order is
    // returned.
    for (const Visited& v : walk(root))
        if (v.node.role() == role && v.node.name() == name) return v.node;
    return {};
}

// ------------------------------------------------------------ the bus

AccessBus& AccessBus::open()
{
    // Opened once: the library keeps the session bus it first connects to.
    static AccessBus bus;
    return bus;
}

AccessBus::AccessBus()
{
    if (atspi_init() < 0) throw std::runtime_error("the accessibility bus cannot be reached");
    // A screen reader listens to what objects and windows do; the program
    // sends these events only to a listener.
    listener_ = atspi_event_listener_new(&AccessBus::onEvent, this, nullptr);
    // Each prefix is registered on its own; the first refusal throws with the library's message.
    for (const char* events : {"object:", "window:", "focus:"}) {
        GError* error = nullptr;
        atspi_event_listener_register(listener_, events, &error);
        std::string why;
        if (failed(error, &why)) throw std::runtime_error(std::string("cannot listen for ") + events + " events: " + why);
    }
}

void AccessBus::onEvent(AtspiEvent* event, void* self)
{
    auto* bus = static_cast<AccessBus*>(self);
    // Only a focused state turning on (detail1 1) counts as taking the focus; losing it does not.
    const bool tookFocus = event->type && std::string(event->type) == "object:state-changed:focused" && event->detail1 == 1;
    // Sources stop being kept at 200 and renamed objects at 500, until takeEventSources or
    // takeNameChanges empties the vector.
    if (bus->keepSources_ && event->source && bus->sources_.size() < 200)
        bus->sources_.push_back(Node::share(event->source));
    if (event->type && std::string(event->type) == "object:property-change:accessible-name" && event->source &&
        bus->renamed_.size() < 500)
        bus->renamed_.push_back(Node::share(event->source));
    if (tookFocus && event->source) {
        bus->lastFocus_ = Node::share(event->source);
        ++bus->focusChanges_;
    }
    // The handler frees the event itself; the Nodes kept hold references of their own, so they
    // outlive it.
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

std::vector<Node> AccessBus::takeEventSources()
{
    std::vector<Node> taken;
    // Swapping hands over what was kept and leaves an empty vector, so each object is returned by
    // one call only.
    taken.swap(sources_);
    return taken;
}

std::vector<Node> AccessBus::takeNameChanges()
{
    std::vector<Node> taken;
    taken.swap(renamed_);
    return taken;
}

void AccessBus::pump()
{
    // Runs the default main context without blocking until nothing is pending; onEvent runs only
    // in here.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

std::vector<Node> AccessBus::applications()
{
    pump();
    std::vector<Node> apps;
    // The desktop's children are the applications; events pending are delivered first by pump.
    Node desktop = Node::adopt(atspi_get_desktop(0));
    for (const Node& app : desktop.children()) apps.push_back(app);
    return apps;
}

Node AccessBus::applicationOf(int pid)
{
    // Each processId is a call over the bus; no match gives an empty Node.
    for (const Node& app : applications())
        if (app.processId() == pid) return app;
    return {};
}

}  // namespace qv::display
