#pragma once
// The text of a failure's report: the error number with its sign position
// and the platform's text (" 53 File not found"), then what the failure left
// when it carries a note (" 57 Device I/O error - Bets Race1 may now end in
// a part record"); a pair rewrite's PairError gives its own message. The
// screens show it (ui/error_report.h).
#include <QString>

#include "platform/errors.h"

namespace qv {

QString fileErrorText(const RuntimeError& error);

}  // namespace qv
