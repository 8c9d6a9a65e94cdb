#pragma once
// The bettor-name import screen ("Import external files"). Until it is
// built, a placeholder that leads back to the setup screen.
#include "ui/placeholder.h"

namespace qv {

class frmimportb : public ui::PlaceholderScreen {
    Q_OBJECT

public:
    frmimportb();
};

}  // namespace qv
