// main() of the display tests. Started as
//   tests_display --read-tree-of <pid>
// it is instead an assistive client of its own: it reads the whole
// accessibility tree of that program over and over until it is ended,
// which a test runs beside its own steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "display/access_bus.h"

namespace {

using qv::display::Node;

// What a screen reader asks about an object it meets.
void look(const Node& n)
{
    n.name();
    n.role();
    n.showing();
    n.extents();
    n.text();
}

// As a screen reader does, it also looks at each object an event tells of,
// at once (the window that opened, the object whose children changed).
void lookAtEventSources(qv::display::AccessBus& bus)
{
    bus.pump();
    for (const Node& source : bus.takeEventSources()) {
        look(source);
        look(source.parent());
        for (const Node& child : source.children()) look(child);
    }
}

int readTreeForever(int pid)
{
    qv::display::AccessBus& bus = qv::display::AccessBus::open();
    bus.keepEventSources(true);
    for (long walks = 1;; ++walks) {
        if (const Node app = bus.applicationOf(pid)) {
            app.cacheItems();
            int count = 0;
            for (const qv::display::Visited& v : qv::display::walk(app)) {
                look(v.node);
                if (++count % 20 == 0) lookAtEventSources(bus);
            }
        }
        lookAtEventSources(bus);
        std::cout << "walks " << walks << std::endl;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--read-tree-of") return readTreeForever(std::atoi(argv[2]));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
