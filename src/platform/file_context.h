#pragma once
// The file or step in progress, named by the program's own texts ("Bets
// input", "Horses output"): the title under which a failure met in it is
// reported. The file layer keeps it; a failure raised while it names a step
// carries that name with it (RuntimeError::context), so the report shows
// the step that failed even when later steps have moved on.
#include <QString>
#include <utility>

#include "platform/errors.h"

namespace qv {

const QString& fileContext();
void setFileContext(const QString& context);

// Runs a step under its own title: the file context names it while the step
// runs, and a failure leaving it carries that title whatever file or step
// beneath it failed.
template <typename Step>
decltype(auto) underContext(const QString& context, Step&& step)
{
    setFileContext(context);
    try {
        return std::forward<Step>(step)();
    } catch (RuntimeError& e) {
        e.setContext(context);
        setFileContext(context);
        throw;
    }
}

}  // namespace qv
