#pragma once
// Stands in for the horses screen of the current race until it is built;
// "Return" goes back to the main menu.
#include "ui/placeholder.h"

namespace qv {

class frmhorsesb : public ui::PlaceholderScreen {
    Q_OBJECT

public:
    frmhorsesb();
};

}  // namespace qv
