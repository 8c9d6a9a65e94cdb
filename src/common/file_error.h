#pragma once
// The text of a failure's report: the error number with its sign position
// and the platform's text (" 53 File not found"); a pair rewrite's PairError
// gives its own message. The screens show it (ui/error_report.h).
#include <QString>

#include "platform/errors.h"

namespace qv {

QString fileErrorText(const RuntimeError& error);

}  // namespace qv
