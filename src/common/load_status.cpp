/*
 * Builds the refusal text shown when an action follows a failed load.
 */
#include "common/load_status.h"

namespace qv {

QString incompleteLoadMessage(const QString& what)
{
    return QStringLiteral("The ") + what + QStringLiteral(" could not be read completely - nothing was changed");
}

}  // namespace qv
