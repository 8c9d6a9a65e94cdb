/*
 * Gives the older transfers their role from the main-computer option.
 */
#include "transfer/older_transfers.h"

#include "common/field_value.h"

namespace qv {

bool mainComputerOption(const EventSettings& event)
{
    return isYes(event.MainComputerOption);
}

}  // namespace qv
