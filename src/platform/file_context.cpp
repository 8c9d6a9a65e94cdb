/*
 * Holds the file context in one function-local static string, created on first use.
 */
#include "platform/file_context.h"

namespace qv {

namespace {
QString& current()
{
    static QString text;
    return text;
}
}  // namespace

const QString& fileContext() { return current(); }

void setFileContext(const QString& context) { current() = context; }

}  // namespace qv
