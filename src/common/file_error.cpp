#include "common/file_error.h"

#include "common/numbers.h"
#include "common/state.h"
#include "platform/dialogs.h"

namespace qv {

QString fileErrorText(const RuntimeError& error)
{
    return signedNumberText(error.number(), Precision::Double) + QStringLiteral(" ") + error.text();
}

void FileErrorReport(const RuntimeError& error)
{
    platform::msgBox(fileErrorText(error), platform::MsgButtons::OK, state().FileContext);
}

void FileErrorReportAs(const QString& context, const RuntimeError& error)
{
    state().FileContext = context;
    FileErrorReport(error);
}

}  // namespace qv
