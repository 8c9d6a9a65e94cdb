#pragma once
// The boxes of failures, shown by the screens only: logic hands every
// failure up with the title of the step it was met in.
#include <QString>

#include "common/load_status.h"
#include "platform/errors.h"

namespace qv {

// The title a report of the failure shows: its own context, or for a failure
// raised with none (platform/errors.h), the text the last step left as the
// file context.
QString reportTitle(const RuntimeError& error);
// The common error message of every file handler: an OK box titled with
// reportTitle whose text is fileErrorText (" 53 File not found"; a pair
// rewrite's own message). The file context then holds that title, as it did
// when the failure was met.
void FileErrorReport(const RuntimeError& error);
// The same report under `context`, which the file context then holds.
void FileErrorReportAs(const QString& context, const RuntimeError& error);
// The same box under a title of its own ("" for the program's), the file
// context left as it is: for a failure a command reports under its name.
void showFailure(const QString& title, const RuntimeError& error);

// Refuses an action that would work on what a failed load left: shows
// incompleteLoadMessage(what) and returns true. After a complete load it
// shows nothing and returns false.
bool refusedAfterFailedLoad(const LoadStatus& load, const QString& what);

}  // namespace qv
