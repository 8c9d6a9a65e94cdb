#pragma once
// Stands in for the bet sheet of the current race until it is built;
// "Return" goes back to the main menu.
#include "ui/placeholder.h"

namespace qv {

class frmsheetb : public ui::PlaceholderScreen {
    Q_OBJECT

public:
    frmsheetb();
};

}  // namespace qv
