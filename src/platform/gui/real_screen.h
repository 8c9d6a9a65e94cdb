#pragma once
// The screen width as the windowing system reports it.

namespace qv::platform {

// Makes screenWidthPixels() ask the primary screen (1024 when there is none).
void installRealScreen();

}  // namespace qv::platform
