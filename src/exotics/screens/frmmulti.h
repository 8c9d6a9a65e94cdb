#pragma once
// Stands in for the exotic bet screen of the current race until it is
// built; "Return" goes back to the main menu.
#include "ui/placeholder.h"

namespace qv {

class frmmulti : public ui::PlaceholderScreen {
    Q_OBJECT

public:
    frmmulti();
};

}  // namespace qv
