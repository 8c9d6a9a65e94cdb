#pragma once
// Stands in for the race summary until it is built; "Return" goes back to
// the bet sheet.
#include "ui/placeholder.h"

namespace qv {

class frmsummaryb : public ui::PlaceholderScreen {
    Q_OBJECT

public:
    frmsummaryb();
};

}  // namespace qv
