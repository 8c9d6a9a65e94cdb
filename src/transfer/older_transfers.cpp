#include "transfer/older_transfers.h"

#include "common/field_value.h"
#include "common/state.h"

namespace qv {

bool mainComputerOption()
{
    return isYes(state().MainComputerOption);
}

}  // namespace qv
