/*
 * Binds the network start and end steps to this program's message and input boxes. The steps
 * receive the boxes as callbacks. The outcome they return is turned here into at most one report
 * for the start, either an error report or a stop message, before the result goes back to the
 * menu.
 */
#include "transfer/screens/network_handlers.h"

#include <QPoint>

#include "common/file_error.h"
#include "common/share_lock.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "transfer/screens/frmsheetbnw.h"
#include "ui/error_report.h"
#include "ui/screen_manager.h"

namespace qv {

using platform::MsgAnswer;
using platform::MsgButtons;

std::optional<NetworkStart> startNetworkMode(const std::function<QString()>& computerName)
{
    NetworkStartBoxes boxes;
    boxes.role = []() -> std::optional<NetworkRole> {
        // Yes makes this computer the master and No makes it a satellite; Cancel or any other
        // answer gives no role.
        switch (platform::msgBox(netmsg::IsMaster, MsgButtons::YesNoCancel, platform::EmptyTitle{})) {
        case MsgAnswer::Yes: return NetworkRole::Master;
        case MsgAnswer::No: return NetworkRole::Satellite;
        default: return std::nullopt;
        }
    };
    boxes.masterName = [](const QString& proposed) {
        return platform::inputBox(netmsg::EnterMaster, netmsg::InputTitle, proposed,
                                  QPoint(MasterNameBoxX, MasterNameBoxY));
    };
    boxes.tell = [](const QString& text) { platform::msgBox(text); };

    const NetworkStartOutcome outcome = beginNetworkMode(state(), boxes, computerName);
    // A file failure takes precedence over a stop message, so a start that has both shows only the
    // error report.
    if (outcome.failure)
        FileErrorReport(*outcome.failure);
    else if (!outcome.stop.isEmpty())
        platform::msgBox(outcome.stop);
    return outcome.started;
}

bool endNetworkMode()
{
    const NetworkEndOutcome outcome = leaveNetworkMode(state());
    if (outcome.busy) platform::msgBox(sharelock::BusyMessage);
    if (outcome.failure) FileErrorReport(*outcome.failure);
    return outcome.ended();
}

bool startNetworkedBetting()
{
    const std::optional<NetworkStart> started = startNetworkMode();
    if (!started) return false;
    frmsheetbnw* sheet = ui::ScreenManager::loadHidden<frmsheetbnw>();
    sheet->setWindowTitle(networkCaption(started->role));
    return true;
}

}  // namespace qv
