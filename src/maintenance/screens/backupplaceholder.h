#pragma once
// Stands in for the main menu's backup command, which will run on the menu
// itself once it is built; "Return" goes back to the main menu.
#include "ui/placeholder.h"

namespace qv {

class backupplaceholder : public ui::PlaceholderScreen {
    Q_OBJECT

public:
    backupplaceholder();
};

}  // namespace qv
