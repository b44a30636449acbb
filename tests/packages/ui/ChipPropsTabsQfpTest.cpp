// The QFP panel in a plain host dialog: its defaults and each cross-page check of leads on four
// sides, with its message, page and field.
#include "ChipPanelTestHost.h"
#include "packages/ChipObjLayout_Qfp.h"
#include "packages/ui/ChipPropsTabs_Qfp.h"

#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace fxtest;

namespace qfp_pages_test {

using Qfp = CChipPropsTabs_Qfp;

using ChipPropsTabsQfpTest = TChipPanelTest<Qfp, 9004>;

// The default 44 leads make 11 on each of the four sides, the same count a side that the 45-lead
// case below ends up with.
TEST_F(ChipPropsTabsQfpTest, TheDefaultsPassAndStoreAQfpLayout)
{
    EXPECT_TRUE(Tabs().Validate());
    CChipObjLayout_Qfp stored;
    ASSERT_TRUE(Tabs().SaveToLayout(stored));
    EXPECT_EQ(stored.leadCount, 44);
    EXPECT_DOUBLE_EQ(stored.leadLength, 0.0016);
    EXPECT_EQ(Tabs().Page(Qfp::kLeads).GetDlgItemAs<QComboBox>(Qfp::kLeadCount)->count(), 15);
}

TEST_F(ChipPropsTabsQfpTest, EachCheckShowsItsMessageOnThePageHoldingItsField)
{
    // Set changes the page members, message is the expected prompt, and page and focus say where
    // the user must end up. The focus of a passing case is 0 and is not compared.
    struct TCase
    {
        const char* name;
        std::function<void(Qfp&)> set;
        const char* message; // null: passes
        Qfp::EPage page;
        int focus;
    };
    // The setter is called long after this helper has returned, so it holds copies of its
    // arguments.
    const auto number = [](Qfp::EPage page, int id, double value) {
        return [=](Qfp& t) { t.Page(page).Number(id) = value; };
    };
    // Writes the member behind the list directly, so a case can use a count whether or not the
    // list offers it.
    const auto count = [](int value) { return [=](Qfp& t) { t.Page(Qfp::kLeads).Count(Qfp::kLeadCount) = value; }; };
    // The count is divided over four sides and the remainder dropped: 45 / 4 gives 11, just as 44
    // does, so it passes. 304 leads are 76 a side, which leaves about 0.17 mm for each on a 13.2
    // mm package, so the pitch is reported.
    const TCase cases[] = {
        {"45 leads count as 11 a side", count(45), nullptr, Qfp::kPackage, 0},
        {"304 leads at the default pitch", count(304), "The number of leads or the leads pitch is too big.",
         Qfp::kLeads, Qfp::kPitch},
        {"a lead wider than the pitch", number(Qfp::kLeads, Qfp::kLeadWidth, 0.00081),
         "The leads pitch must be greater than the leads width.", Qfp::kLeads, Qfp::kLeadWidth},
        {"a lead wider than twice its share",
         [](Qfp& t) {
             // Two fields change together. A width of 0.7 mm gets past the pitch check, which
             // refuses 0.81 mm in the case before, and the lead length drops from its default 1.6
             // mm to 0.1 mm, so the separate width message is the one reached.
             t.Page(Qfp::kLeads).Number(Qfp::kLeadWidth) = 0.0007;
             t.Page(Qfp::kLeads).Number(Qfp::kLeadLength) = 0.0001;
         },
         "The leads width is too big.", Qfp::kLeads, Qfp::kLeadWidth},
        {"a die as long as the package", number(Qfp::kDie, Qfp::kDieLength, 0.0132),
         "The die size must be smaller than the mold size.", Qfp::kDie, Qfp::kDieLength},
        {"a paddle as wide as the package", number(Qfp::kPaddle, Qfp::kPaddleWidth, 0.0132),
         "The paddle size must be smaller than the mold size.", Qfp::kPaddle, Qfp::kPaddleWidth},
        {"an attach filling half the mold", number(Qfp::kPaddle, Qfp::kAttachThickness, 0.00075),
         "The attach thickness must be smaller than the mold thickness.", Qfp::kPaddle, Qfp::kAttachThickness},
    };
    for (const TCase& c : cases) {
        // A new panel for each case keeps the refused value of one case from causing the message
        // of the next.
        Reopen();
        // Passing cases must end on this page again, while the refusals listed lie on other pages
        // and so prove that Validate() changes the tab.
        Tabs().SelectPage(Qfp::kPackage);
        c.set(Tabs());
        ShowValuesOnEveryPage();
        if (c.message)
            prompt.QueueAnswer(IDOK, QString::fromUtf8(c.message));
        EXPECT_EQ(Tabs().Validate(), c.message == nullptr) << c.name;
        EXPECT_EQ(Tabs().GetCurrentPage(), c.page) << c.name;
        if (c.message) {
            EXPECT_EQ(host->focusWidget(), Tabs().Page(c.page).GetDlgItem(c.focus)) << c.name;
        }
    }
}

} // namespace qfp_pages_test
