/*
 * Answers the receipt toggle's questions from the PrintReceipts value. Only exact "no" counts as
 * off. A toggle swaps "no" and "yes". What a toggle shows checks the run's printer switch before
 * the stored value.
 */
#include "common/receipt_switch.h"

#include "platform/printer.h"

namespace qv {

bool receiptsOn(const FieldValue& printReceipts)
{
    return !textEquals(printReceipts, QStringLiteral("no"));
}

FieldValue toggledReceipts(const FieldValue& printReceipts)
{
    if (textEquals(printReceipts, QStringLiteral("no"))) return FieldValue::text(QStringLiteral("yes"));
    if (isYes(printReceipts)) return FieldValue::text(QStringLiteral("no"));
    return printReceipts;
}

ReceiptsShown receiptsShown(const FieldValue& printReceipts)
{
    // Printing off for the run wins over any stored value, "yes" included.
    if (!platform::Printer::enabled()) return ReceiptsShown::DoNotPrint;
    if (!receiptsOn(printReceipts)) return ReceiptsShown::DoNotPrint;
    if (isYes(printReceipts)) return ReceiptsShown::Print;
    return ReceiptsShown::Unset;
}

}  // namespace qv
