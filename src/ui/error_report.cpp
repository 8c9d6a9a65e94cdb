#include "ui/error_report.h"

#include "common/file_error.h"
#include "platform/dialogs.h"
#include "platform/file_context.h"

namespace qv {

void FileErrorReport(const RuntimeError& error)
{
    platform::msgBox(fileErrorText(error), platform::MsgButtons::OK,
                     error.context().isEmpty() ? fileContext() : error.context());
}

void FileErrorReportAs(const QString& context, const RuntimeError& error)
{
    setFileContext(context);
    platform::msgBox(fileErrorText(error), platform::MsgButtons::OK, context);
}

bool refusedAfterFailedLoad(const LoadStatus& load, const QString& what)
{
    if (load.isComplete()) return false;
    platform::msgBox(incompleteLoadMessage(what));
    return true;
}

}  // namespace qv
