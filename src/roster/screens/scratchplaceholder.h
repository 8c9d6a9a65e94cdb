#pragma once
// Stands in for the scratching of a horse until it is built; "Return" goes
// back to the horses screen.
#include "ui/placeholder.h"

namespace qv {

class scratchplaceholder : public ui::PlaceholderScreen {
    Q_OBJECT

public:
    scratchplaceholder();
};

}  // namespace qv
