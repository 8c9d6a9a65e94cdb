#pragma once
// A load that read everything but found something the cashier must know (a
// backup holding more records than its live file) carries a notice; the
// screen that ran the load shows it.
#include "common/load_status.h"

namespace qv::ui {

// Shows a load's notice in a message box (nothing without one).
void reportLoadNotice(const LoadStatus& status);

}  // namespace qv::ui
