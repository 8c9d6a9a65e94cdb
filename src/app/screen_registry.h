#pragma once
// Every subsystem's screens and commands registered with the screen manager:
// called once by the program, and by the widget tests, before any screen is
// shown.

namespace qv {

void registerAllScreens();

}  // namespace qv
