#pragma once
// Stands in for the exotic payoff screen until it is built; "Return" goes
// back to the exotic bet screen.
#include "ui/placeholder.h"

namespace qv {

class frmpaymulti : public ui::PlaceholderScreen {
    Q_OBJECT

public:
    frmpaymulti();
};

}  // namespace qv
