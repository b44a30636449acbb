// The TO panel in a plain host dialog: its defaults and each cross-page check, the mold measured
// along its length, with its message, page and field.
#include "ChipPanelTestHost.h"
#include "packages/ChipObjLayout_TO2.h"
#include "packages/ui/ChipPropsTabs_TO2.h"

#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace fxtest;

namespace to_pages_test {

using To = CChipPropsTabs_TO2;

using ChipPropsTabsToTest = TChipPanelTest<To, 9005>;

// The values read back from the stored layout are the panel's own defaults, since nothing was
// typed before. The checks in the next test build on them, such as the length of 0.0215.
TEST_F(ChipPropsTabsToTest, TheDefaultsPassAndStoreATwoLayout)
{
    EXPECT_TRUE(Tabs().Validate());
    CChipObjLayout_TO2 stored;
    ASSERT_TRUE(Tabs().SaveToLayout(stored));
    EXPECT_EQ(stored.leadCount, 3);
    EXPECT_DOUBLE_EQ(stored.packageWidth, 0.01);
    EXPECT_DOUBLE_EQ(stored.length, 0.0215);
    EXPECT_EQ(Tabs().GetTabs()->tabText(2), QStringLiteral("Seating Plane"));
    // Read-only is set after the save and reaches a page that is not on top.
    Tabs().SetReadOnly(true);
    EXPECT_FALSE(Tabs().Page(To::kSeatingPlane).GetDlgItem(To::kPlaneProps)->isEnabled());
}

TEST_F(ChipPropsTabsToTest, EachCheckShowsItsMessageOnThePageHoldingItsField)
{
    struct TCase
    {
        const char* name;
        std::function<void(To&)> set;
        const char* message;
        To::EPage page;
        int focus;
    };
    // The returned lambda copies its page, id and value, so the table can keep it after this call
    // has returned.
    const auto number = [](To::EPage page, int id, double value) {
        return [=](To& t) { t.Page(page).Number(id) = value; };
    };
    // Several rows use equal sizes: the limits are strict, so a mold of 0.0215 in a package of
    // 0.0215 is already refused.
    const TCase cases[] = {
        {"a mold as long as the package", number(To::kMold, To::kMoldLength, 0.0215),
         "The mold width must be smaller than the package width.", To::kMold, To::kMoldLength},
        {"no seating plane thickness, before the leads",
         [](To& t) {
             // Two faults at once show the order of the checks. The lead width of 0.003 alone
             // gives the pitch message, as the next row shows, so the thickness must be looked at
             // first.
             t.Page(To::kSeatingPlane).Number(To::kPlaneThickness) = 0;
             t.Page(To::kLeads).Number(To::kLeadWidth) = 0.003;
         },
         "Please enter a number greater than 0.", To::kSeatingPlane, To::kPlaneThickness},
        {"a lead wider than the pitch", number(To::kLeads, To::kLeadWidth, 0.003),
         "The leads pitch must be greater than the leads width.", To::kLeads, To::kLeadWidth},
        {"five leads at 21 mm", [](To& t) {
             // Five leads have four gaps, 4 x 0.021 = 0.084, far beyond the package width of 0.01.
             t.Page(To::kLeads).Count(To::kLeadCount) = 5;
             t.Page(To::kLeads).Number(To::kPitch) = 0.021;
         },
         "The number of leads or the leads pitch is too big.", To::kLeads, To::kPitch},
        {"a die as long as the mold", number(To::kDie, To::kDieLength, 0.01),
         "The die size must be smaller than the mold size.", To::kDie, To::kDieLength},
        {"a paddle as long as the mold", number(To::kPaddle, To::kPaddleLength, 0.01),
         "The paddle size must be smaller than the mold size.", To::kPaddle, To::kPaddleLength},
    };
    for (const TCase& c : cases) {
        Reopen();
        // No row expects the package page, so the page found afterwards can only be Validate's
        // choice.
        Tabs().SelectPage(To::kPackage);
        c.set(Tabs());
        // The rows write to the members, so the fields must show the values before Validate runs.
        ShowValuesOnEveryPage();
        prompt.QueueAnswer(IDOK, QString::fromUtf8(c.message));
        EXPECT_FALSE(Tabs().Validate()) << c.name;
        EXPECT_EQ(Tabs().GetCurrentPage(), c.page) << c.name;
        EXPECT_EQ(host->focusWidget(), Tabs().Page(c.page).GetDlgItem(c.focus)) << c.name;
    }
}

} // namespace to_pages_test
