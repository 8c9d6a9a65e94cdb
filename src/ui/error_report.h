#pragma once
// The boxes of failures, shown by the screens only: logic hands every
// failure up with the title of the step it was met in.
#include <QString>

#include "common/load_status.h"
#include "platform/errors.h"

namespace qv {

// The common error message of every file handler: an OK box titled with the
// failure's own context (the file context when it has none) whose text is
// fileErrorText (" 53 File not found"; a pair rewrite's own message). The
// file context then holds that title, as it did when the failure was met.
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
