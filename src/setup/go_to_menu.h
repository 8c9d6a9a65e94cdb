#pragma once
// "GO TO MENU" on the setup screen: takes the path box's directory as the
// data directory, stores the settings and creates every missing data file of
// the event (the bets, exotic bets and horses pairs of races 1 to 12 and the
// bettor roster pair); a file that exists is never touched.
#include <QString>

namespace qv {

// Runs the whole command except showing the menu. A path box text holding a
// double quote or a line break is refused with the shared message before
// anything changes, and the result is false. On a failure it shows the file
// error report titled with the failed step's context, then the hint
// "Make sure drive and directory names are valid-try using default names"
// (title "Menu"), and returns false: the setup screen stays and DataPath
// keeps the directory the setup screen's commands work in. Returns true,
// with the path box's directory as DataPath, when the menu may be shown.
bool GoToMenu(const QString& pathBoxText);

}  // namespace qv
