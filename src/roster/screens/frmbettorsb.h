#pragma once
// Stands in for the bettor roster screen until it is built; "Return" goes
// back to the main menu.
#include "ui/placeholder.h"

namespace qv {

class frmbettorsb : public ui::PlaceholderScreen {
    Q_OBJECT

public:
    frmbettorsb();
};

}  // namespace qv
