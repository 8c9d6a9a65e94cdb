#pragma once
// Stands in for the exotic bet summary window until it is built; it opens
// over the exotic bet screen and "Return" closes it.
#include "ui/placeholder.h"

namespace qv {

class frmsummmulti : public ui::PlaceholderScreen {
    Q_OBJECT

public:
    frmsummmulti();
};

}  // namespace qv
