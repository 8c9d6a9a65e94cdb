#include "common/file_error.h"

#include "common/file_pair.h"
#include "common/numbers.h"

namespace qv {

QString fileErrorText(const RuntimeError& error)
{
    // A pair rewrite that changed one file or refused to write says so itself.
    if (const auto* pair = dynamic_cast<const PairError*>(&error)) return pair->message();
    QString text = signedNumberText(error.number(), Precision::Double) + QStringLiteral(" ") + error.text();
    if (!error.note().isEmpty()) text += QStringLiteral(" - ") + error.note();
    return text;
}

}  // namespace qv
