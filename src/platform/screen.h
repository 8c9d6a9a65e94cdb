#pragma once
// Screen metrics and the computer's name, with a settable value for tests.
#include <QString>
#include <functional>

namespace qv::platform {

// Width of the screen in pixels. The program installs a provider that asks
// the windowing system; tests set a fixed value.
int screenWidthPixels();
void setScreenWidthProvider(std::function<int()> provider);
void setScreenWidthForTests(int pixels);

// The computer's network name: QUINTAVEL_COMPUTER_NAME when set, else the
// system's host name without its domain part ("" when it has none).
QString computerName();
void setComputerNameForTests(const QString& name);  // empty = ask the system

}  // namespace qv::platform
