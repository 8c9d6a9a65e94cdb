#pragma once
// What makes the file layer's temporary names and lock tokens its own: a
// random number and the program's process number. A run that must repeat
// itself (the fixed runs of the fuzz targets) installs a fixed source.
#include <QtGlobal>
#include <functional>

namespace qv::platform {

// A random number, for a name or token that no other holder is likely to
// use.
quint64 uniqueNumber();
// The program's process number.
qint64 processNumber();

// Numbers from `numbers` in place of the system's random ones, and
// `process` as the process number; an empty function gives the system's
// back.
void setUniqueNumbersForTests(std::function<quint64()> numbers, qint64 process);

}  // namespace qv::platform
