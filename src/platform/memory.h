#pragma once

namespace qv::platform {

// The program reads and lists whole files of an event again on many clicks:
// a race's bets, a viewer's rows, a payoff's winners. Each click frees what
// the last one built and builds it again of about the same size. By default
// the C library gives a large freed block back to the system at once, and
// the next click then pays a page fault for every page it takes again. This
// keeps freed memory in the program for its next use instead (the peak size
// stays what the largest click needs). Called once, first thing in main.
// Returns false where the C library offers no such setting; the program then
// runs as before, only slower on large events.
bool keepFreedMemoryForReuse();

}  // namespace qv::platform
