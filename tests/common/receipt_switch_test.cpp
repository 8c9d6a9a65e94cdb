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

// Receipts are on unless the setting is exactly the text "no": a setting an
// edited file left empty, in other case or with blanks does not stop them,
// and printing off for the run does not enter into it.
TEST_F(ReceiptSwitchTest, ReceiptsAreOnUnlessTheSettingIsExactlyNo)
{
    struct Case { const char* name; FieldValue flag; bool on; };
    const std::vector<Case> cases = {
        {"no", FieldValue::text(QStringLiteral("no")), false},
        {"No", FieldValue::text(QStringLiteral("No")), true},
        {"NO", FieldValue::text(QStringLiteral("NO")), true},
        {"no with a blank", FieldValue::text(QStringLiteral("no ")), true},
        {"yes", FieldValue::text(QStringLiteral("yes")), true},
        {"empty text", FieldValue::text(QString()), true},
        {"empty value", FieldValue::empty(), true},
        {"other text", FieldValue::text(QStringLiteral("maybe")), true},
        {"number", FieldValue::number(0), true},
    };
    for (const bool printing : {true, false}) {
        platform::Printer::setEnabled(printing);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (printing ? " printing on" : " printing off"));
            EXPECT_EQ(receiptsOn(c.flag), c.on);
        }
    }
}

}  // namespace
}  // namespace qv
