#include "common/load_status.h"

#include "platform/dialogs.h"

namespace qv {

QString incompleteLoadMessage(const QString& what)
{
    return QStringLiteral("The ") + what + QStringLiteral(" could not be read completely - nothing was changed");
}

bool refusedAfterFailedLoad(const LoadStatus& load, const QString& what)
{
    if (load.isComplete()) return false;
    platform::msgBox(incompleteLoadMessage(what));
    return true;
}

}  // namespace qv
