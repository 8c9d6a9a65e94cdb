#include "betting/screens/frmsheetb.h"

#include <gtest/gtest.h>

#include "common/state.h"
#include "support/sheet_fixture.h"

namespace qv {
namespace {

class SheetScreenTest : public test::SheetFixture {};

TEST_F(SheetScreenTest, SmokeLoadShowsTheFieldAndTheBettors)
{
    showSheet();
    EXPECT_EQ(nameBox(3)->text(), "NORTHERN STAR");
    EXPECT_EQ(cell(2)->text(), "3");
    EXPECT_EQ(listed(), (QStringList{"AnyBettor", "BROWN", "JONES", "SMITH"}));
    EXPECT_EQ(text("txtbetamt"), "$1.00");
    EXPECT_EQ(text("txtbanner1"), " Race3");
    state().CurrentBetAmount = 2;
    pressCell(23);
    EXPECT_EQ(rowTexts(3), (QStringList{"2", "", "", "2"}));
    typeName("b");
    EXPECT_EQ(listed(), (QStringList{"BROWN", "JONES", "SMITH"}));
    pick("JONES");
    EXPECT_EQ(text("txttotprior"), "$0.00");
}

}  // namespace
}  // namespace qv
