#pragma once
// Stands in for the payoff screen until it is built; "Return" goes back to
// the main menu.
#include "ui/placeholder.h"

namespace qv {

class frmpaywinnersb : public ui::PlaceholderScreen {
    Q_OBJECT

public:
    frmpaywinnersb();
};

}  // namespace qv
