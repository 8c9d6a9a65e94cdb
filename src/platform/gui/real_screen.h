#pragma once
// The screen width and the screen area as the windowing system reports them.

namespace qv::platform {

// Makes screenWidthPixels() ask the primary screen (1024 when there is none),
// screenArea() the available area of the screen at the point asked for and
// displayGeometry() the whole of it. On an X11 display, also gives every
// window of the program the display's own colormap (see real_screen.cpp),
// and passOwnership() sets a shown window's WM_TRANSIENT_FOR.
void installRealScreen();

}  // namespace qv::platform
