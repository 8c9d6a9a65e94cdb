#pragma once
// Stands in for the file viewer of the race and bettor files until it is
// built; "Return" goes back to the main menu.
#include "ui/placeholder.h"

namespace qv {

class frmfixb : public ui::PlaceholderScreen {
    Q_OBJECT

public:
    frmfixb();
};

}  // namespace qv
