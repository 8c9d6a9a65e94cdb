#pragma once
// Stands in for the main menu's clear/refund command, which will run on the
// menu itself once it is built; "Return" goes back to the main menu.
#include "ui/placeholder.h"

namespace qv {

class clearrefundplaceholder : public ui::PlaceholderScreen {
    Q_OBJECT

public:
    clearrefundplaceholder();
};

}  // namespace qv
