/*
 * Prints copies through a caller's function, ending the job after each copy when receipts are on,
 * and hands back a printer failure instead of throwing it.
 */
#include "common/print_copies.h"

#include "common/field_value.h"
#include "common/receipt_switch.h"
#include "platform/printer.h"

namespace qv {

std::optional<RuntimeError> printEachCopy(const FieldValue& printReceipts, int copies,
                                          const std::function<void()>& printOne)
{
    const bool endEach = receiptsOn(printReceipts);
    try {
        // A copies value of 0 or less prints nothing and returns no failure.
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
