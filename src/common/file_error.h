#pragma once
// The common error message of every file handler: an OK box titled with
// FileContext whose text is the error number with its sign position and the
// platform's text (" 53 File not found"); a pair rewrite's PairError shows
// its own message.
#include <QString>

#include "platform/errors.h"

namespace qv {

QString fileErrorText(const RuntimeError& error);
void FileErrorReport(const RuntimeError& error);
// The same report under the context of the failure, which FileContext
// then holds.
void FileErrorReportAs(const QString& context, const RuntimeError& error);

}  // namespace qv
