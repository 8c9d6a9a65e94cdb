#include "common/file_error.h"

#include "common/file_pair.h"
#include "common/numbers.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/file_context.h"

namespace qv {

QString fileErrorText(const RuntimeError& error)
{
    // A pair rewrite that changed one file or refused to write says so itself.
    if (const auto* pair = dynamic_cast<const PairError*>(&error)) return pair->message();
    return signedNumberText(error.number(), Precision::Double) + QStringLiteral(" ") + error.text();
}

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

}  // namespace qv
