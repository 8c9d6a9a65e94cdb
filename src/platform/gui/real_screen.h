#pragma once
// The screen width and the screen area as the windowing system reports them.

namespace qv::platform {

// Makes screenWidthPixels() ask the primary screen (1024 when there is none)
// and screenArea() the available area of the screen at the point asked for.
void installRealScreen();

}  // namespace qv::platform
