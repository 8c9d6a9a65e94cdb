#pragma once
// The file or step in progress, named by the program's own texts ("Bets
// input", "Horses output"): the title under which a failure met in it is
// reported. The file layer keeps it; a failure raised while it names a step
// carries that name with it (RuntimeError::context), so the report shows
// the step that failed even when later steps have moved on.
#include <QString>

namespace qv {

const QString& fileContext();
void setFileContext(const QString& context);

}  // namespace qv
