#include "common/print_copies.h"

#include "common/field_value.h"
#include "common/receipt_switch.h"
#include "common/state.h"
#include "platform/printer.h"

namespace qv {

std::optional<RuntimeError> printEachCopy(int copies, const std::function<void()>& printOne)
{
    const bool endEach = receiptsOn(state().PrintReceipts);
    try {
        for (int copy = 1; copy <= copies; ++copy) {
            printOne();
            if (endEach) platform::Printer::endDoc();
        }
    } catch (const RuntimeError& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace qv
