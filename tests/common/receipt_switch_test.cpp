// What the receipt toggles show: the stored flag, overruled by printing off
// for the run.
#include "common/receipt_switch.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/printer.h"

namespace qv {
namespace {

class ReceiptSwitchTest : public ::testing::Test {
protected:
    void TearDown() override { platform::Printer::reset(); }
};

TEST_F(ReceiptSwitchTest, PrintingOffForTheRunOverrulesTheFlag)
{
    struct Case { const char* flag; bool printing; ReceiptsShown shown; };
    const std::vector<Case> cases = {
        {"yes", true, ReceiptsShown::Print},
        {"no", true, ReceiptsShown::DoNotPrint},
        {"maybe", true, ReceiptsShown::Unset},
        {"", true, ReceiptsShown::Unset},
        {"yes", false, ReceiptsShown::DoNotPrint},
        {"no", false, ReceiptsShown::DoNotPrint},
        {"maybe", false, ReceiptsShown::DoNotPrint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + (c.printing ? " printing on" : " printing off"));
        platform::Printer::setEnabled(c.printing);
        EXPECT_EQ(receiptsShown(FieldValue::text(QString::fromLatin1(c.flag))), c.shown);
    }
}

}  // namespace
}  // namespace qv
