#pragma once
// A load that read everything but found something the cashier must know (a
// backup holding more records than its live file) carries a notice, and one
// that left a part record out at the end of its file carries its report;
// the screen that ran the load shows them.
#include "common/load_status.h"

namespace qv::ui {

// Shows a load's part record as a file failure (FileErrorReport, under the
// load's read step), then its notice in a message box (nothing without
// either).
void reportLoadNotice(const LoadStatus& status);

}  // namespace qv::ui
