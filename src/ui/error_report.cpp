/*
 * Shows failures in OK boxes. The title is the error's own context, or the current file context
 * when the error has none, and a report stores that title back as the file context.
 */
#include "ui/error_report.h"

#include "common/file_error.h"
#include "platform/dialogs.h"
#include "platform/file_context.h"

namespace qv {

void showFailure(const QString& title, const RuntimeError& error)
{
    platform::msgBox(fileErrorText(error), platform::MsgButtons::OK, title);
}

QString reportTitle(const RuntimeError& error)
{
    return error.context().isEmpty() ? fileContext() : error.context();
}

void FileErrorReport(const RuntimeError& error)
{
    FileErrorReportAs(reportTitle(error), error);
}

void FileErrorReportAs(const QString& context, const RuntimeError& error)
{
    // Stored before the box is shown, so it holds the title that was reported.
    setFileContext(context);
    showFailure(context, error);
}

bool refusedAfterFailedLoad(const LoadStatus& load, const QString& what)
{
    if (load.isComplete()) return false;
    platform::msgBox(incompleteLoadMessage(what));
    return true;
}

}  // namespace qv
