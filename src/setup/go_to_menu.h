#pragma once
// "GO TO MENU" on the setup screen: takes the path box's directory as the
// data directory, stores the settings and creates every missing data file of
// the event (the bets, exotic bets and horses pairs of races 1 to 12 and the
// bettor roster pair); a file that exists is never touched.
#include <QString>
#include <optional>

#include "common/state_groups.h"

namespace qv {

namespace go_to_menu {
// Shown after the report of a failure.
inline const QString HintText =
    QStringLiteral("Make sure drive and directory names are valid-try using default names");
inline const QString HintTitle = QStringLiteral("Menu");
}  // namespace go_to_menu

// A path box text holding a double quote or a line break is refused with the
// shared message before anything changes: the message, else nothing.
std::optional<QString> goToMenuRefusal(const QString& pathBoxText);

// Runs the whole command except showing the menu, for a path box text that
// is not refused. A failure throws qv::RuntimeError titled with the failed
// step's context: the setup screen stays and the event's DataPath keeps the
// directory the setup screen's commands work in. On success the path box's
// directory is the event's DataPath and the menu may be shown.
void GoToMenu(EventSettings& event, RosterState& roster, const QString& pathBoxText);

}  // namespace qv
