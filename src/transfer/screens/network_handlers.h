#pragma once
// The start and the end of networked betting with their boxes, as the menu
// runs them (network_mode.h holds the steps).
#include <functional>
#include <optional>

#include "transfer/network_mode.h"

namespace qv {

// The start up to the point where the bet sheet is loaded: the role
// question, the master's name (the input box on a satellite, the note of it
// on the master), the count on the share. Nothing when the start ended
// early; each such end has shown its own message, a lock file that cannot
// be made the error report under the lock's title.
std::optional<NetworkStart> startNetworkMode(const std::function<QString()>& computerName = GetCompName);

// The end: false when the settings file could not be written (the error
// report shown) or the share's lock stayed busy (its message shown).
bool endNetworkMode();

// The start as the menu runs it: when it went through, the networked bet
// sheet is loaded (which reads the share's files) but not shown, captioned
// with this computer's role. False when the start ended early.
bool startNetworkedBetting();

}  // namespace qv
