#include "common/receipt_switch.h"

#include "platform/printer.h"

namespace qv {

ReceiptsShown receiptsShown(const FieldValue& printReceipts)
{
    if (!platform::Printer::enabled()) return ReceiptsShown::DoNotPrint;
    if (textEquals(printReceipts, QStringLiteral("no"))) return ReceiptsShown::DoNotPrint;
    if (isYes(printReceipts)) return ReceiptsShown::Print;
    return ReceiptsShown::Unset;
}

}  // namespace qv
