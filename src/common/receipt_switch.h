#pragma once
// What every receipt toggle shows. Receipts print only while PrintReceipts
// is "yes" and printing is on for the run; once the printer question was
// answered "No" nothing prints, so every toggle says receipts will not print
// whatever the stored setting holds (the toggle still switches the setting).
#include "common/field_value.h"

namespace qv {

// Whether receipts and print jobs end as receipts do: the setting is anything
// but exactly "no" (empty and any other text count as on).
bool receiptsOn(const FieldValue& printReceipts);

// What a receipt toggle makes of the setting: "no" becomes "yes" and "yes"
// becomes "no"; any other value stays.
FieldValue toggledReceipts(const FieldValue& printReceipts);

enum class ReceiptsShown {
    Print,       // "yes" with printing on
    DoNotPrint,  // "no", or printing off for the run
    Unset,       // anything else with printing on: the design caption stays
};

ReceiptsShown receiptsShown(const FieldValue& printReceipts);

}  // namespace qv
