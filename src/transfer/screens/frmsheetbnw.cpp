#include "transfer/screens/frmsheetbnw.h"

namespace qv {

frmsheetbnw::frmsheetbnw()
{
    setWindowTitle(QStringLiteral("Using network files as master computer"));
}

void frmsheetbnw::Form_Load() {}

}  // namespace qv
