#pragma once
// The data directory screen ("Change Drive/Path"). Until it is built, a
// placeholder that leads back to the setup screen.
#include "ui/placeholder.h"

namespace qv {

class frmdirb : public ui::PlaceholderScreen {
    Q_OBJECT

public:
    frmdirb();
};

}  // namespace qv
