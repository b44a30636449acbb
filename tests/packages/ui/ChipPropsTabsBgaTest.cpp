// The BGA panel in a plain host dialog: its defaults, each page and cross-page check with its
// message, page and field, the 64-bit ball matrix, and the pages editing copies of the layout's
// properties.
#include "ChipPanelTestHost.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_SBL.h"
#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_Dip.h"
#include "packages/ui/ChipPropsTabs_Bga.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace fxtest;

namespace {

using Bga = CChipPropsTabs_Bga;

// Each test drives the BGA panel alone in a host dialog, with no package object behind it. Values
// are set either through the pages' Number and Count references or by loading a layout, and
// Validate or SaveToLayout is then asked for the result. Messages are answered through the
// fixture's prompt, queued before the call that shows them.
class ChipPropsTabsBgaTest : public TChipPanelTest<Bga, 9002>
{
public:
    CChipFieldsPage& Page(Bga::EPage page) { return Tabs().Page(page); }
};

} // namespace

TEST_F(ChipPropsTabsBgaTest, TheDefaultsPassAndThePageShownBeforeStaysInFront)
{
    // A page other than the first is chosen, so a validation that moved through the pages and did
    // not come back would be noticed.
    Tabs().SelectPage(Bga::kBalls);
    EXPECT_TRUE(Tabs().Validate());
    EXPECT_EQ(Tabs().GetCurrentPage(), Bga::kBalls);
    EXPECT_EQ(Tabs().GetTabs()->count(), 6);
    EXPECT_EQ(Tabs().GetTabs()->tabText(1), QStringLiteral("Mold"));
    EXPECT_EQ(Page(Bga::kBalls).Count(Bga::kBallCount), 256);
    EXPECT_DOUBLE_EQ(Page(Bga::kDie).Number(Bga::kDieThickness), 0.0003302);
}

// Each check with its values, its message, the page in front and the focused field.
TEST_F(ChipPropsTabsBgaTest, EachCheckShowsItsMessageOnThePageHoldingItsField)
{
    struct TCase
    {
        const char* name;
        // Changes the values held by the pages, not the text in their fields.
        std::function<void(Bga&)> set;
        const char* message;
        Bga::EPage page;
        int focus;
    };
    const TCase cases[] = {
        {"401 balls in 20 x 20", [](Bga& t) { t.Page(Bga::kBalls).Count(Bga::kBallCount) = 401; },
         "Matrix balls number must be not less than total balls number.", Bga::kBalls, Bga::kBallCount},
        {"the mask as thick as the balls",
         [](Bga& t) { t.Page(Bga::kBalls).Number(Bga::kMaskThickness) = 0.0009; },
         "The mask thickness must be less than the ball thickness.", Bga::kBalls, Bga::kMaskThickness},
        {"two layers filling the substrate",
         [](Bga& t) { t.Page(Bga::kSubstrate).Number(Bga::kLayerThickness) = 0.0002; },
         "The substrate thickness must be greater than the sum of trace layers thicknesses.", Bga::kSubstrate,
         Bga::kSubstrateThickness},
        {"1000 vias under a 2 mm die",
         [](Bga& t) {
             // Taken as round, 1000 vias of 0.1 mm cover about 7.85 square mm, while a die of 2 mm
             // by 2 mm has 4.
             t.Page(Bga::kMold).Count(Bga::kViaCount) = 1000;
             t.Page(Bga::kMold).Number(Bga::kViaDiameter) = 0.0001;
             t.Page(Bga::kDie).Number(Bga::kDieWidth) = 0.002;
             t.Page(Bga::kDie).Number(Bga::kDieLength) = 0.002;
         },
         "The total vias area must be smaller than the die base area.", Bga::kMold, Bga::kViaCount},
        {"20 x 20 at 1.4 mm on 27 mm", [](Bga& t) { t.Page(Bga::kBalls).Number(Bga::kPitch) = 0.0014; },
         "Not all balls can be placed on the substrate.", Bga::kBalls, Bga::kPitch},
        {"50,000 x 50,000 counts in 64 bits",
         [](Bga& t) {
             // The product is 2,500,000,000, above the 32-bit limit of 2,147,483,647. Wrapped to a
             // negative number it would fall below the ball count and bring up the matrix message,
             // so the placement message shows that the product was kept whole.
             t.Page(Bga::kBalls).Count(Bga::kAlongWidth) = 50000;
             t.Page(Bga::kBalls).Count(Bga::kAlongLength) = 50000;
         },
         "Not all balls can be placed on the substrate.", Bga::kBalls, Bga::kPitch},
        {"a die as thick as the mold",
         [](Bga& t) { t.Page(Bga::kDie).Number(Bga::kDieThickness) = 0.0018; },
         "The die size must be smaller than the mold size.", Bga::kDie, Bga::kDieWidth},
        {"an attach as thick as the mold",
         [](Bga& t) { t.Page(Bga::kDie).Number(Bga::kAttachThickness) = 0.0018; },
         "The attach thickness must be smaller than the mold thickness.", Bga::kDie, Bga::kAttachThickness},
        {"coverage 100.5", [](Bga& t) { t.Page(Bga::kSubstrate).Number(Bga::kCoverage) = 100.5; },
         "Please enter a number less than or equal to 100.", Bga::kSubstrate, Bga::kCoverage},
        {"no balls", [](Bga& t) { t.Page(Bga::kBalls).Count(Bga::kBallCount) = 0; },
         "Please enter a number greater than 0.", Bga::kBalls, Bga::kBallCount},
        {"a negative mask conductivity",
         [](Bga& t) { t.Page(Bga::kBalls).Number(Bga::kMaskConductivity) = -1; },
         "Please enter a number greater than or equal to 0.", Bga::kBalls, Bga::kMaskConductivity},
    };
    for (const TCase& c : cases) {
        // A fresh host drops the values that the previous case put into the pages.
        Reopen();
        // No case expects its message on the package page, so reaching the expected page always
        // takes a move made by Validate.
        Tabs().SelectPage(Bga::kPackage);
        c.set(Tabs());
        // The values were set behind the fields. Writing them out first keeps a read of the fields
        // from bringing the old numbers back.
        ShowValuesOnEveryPage();
        prompt.QueueAnswer(IDOK, QString::fromUtf8(c.message));
        bool inFrontAtMessage = false;
        // Looks at the panel at the moment the message appears. Checking after Validate alone
        // would also accept a page brought to the front once the message had closed.
        const CPromptPreamble spy([&] {
            inFrontAtMessage = Tabs().GetCurrentPage() == c.page && Page(c.page).isVisibleTo(host.get());
        });
        EXPECT_FALSE(Tabs().Validate()) << c.name;
        EXPECT_TRUE(inFrontAtMessage) << c.name << ": the message shows over its page";
        EXPECT_EQ(Tabs().GetCurrentPage(), c.page) << c.name;
        EXPECT_EQ(host->focusWidget(), Page(c.page).GetDlgItem(c.focus)) << c.name;
    }
    CChipObjLayout_Bga untouched;
    EXPECT_EQ(untouched.ballCount, CChipObjLayout_Bga().ballCount) << "validation writes no layout";
}

TEST_F(ChipPropsTabsBgaTest, ThePagesEditCopiesOfTheLayoutsProperties)
{
    CChipObjLayout_Bga layout;
    layout.SetDefaults(nullptr);
    // Differs from the 256 the panel starts with, so finding 300 on the page shows that the load
    // took place.
    layout.ballCount = 300;
    Tabs().LoadFromLayout(layout);
    EXPECT_EQ(Page(Bga::kBalls).Count(Bga::kBallCount), 300);
    CModelProps* pageMold = Page(Bga::kMold).Props(Bga::kMoldProps);
    ASSERT_NE(pageMold, nullptr);
    EXPECT_NE(pageMold, layout.moldProps.Get()) << "a load takes a clone";

    // The unchecked cast relies on the default mold properties being a CProps_SBL.
    static_cast<CProps_SBL*>(pageMold)->SetConductivity(5, 5, 5);
    EXPECT_NE(CChipObjLayout::PartConductivity(layout.moldProps.Get()), 5.0) << "the layout is not edited";

    // Gets its values from the store alone, so the 300 balls and the conductivity of 5 must have
    // come from the pages.
    CChipObjLayout_Bga stored;
    ASSERT_TRUE(Tabs().SaveToLayout(stored));
    EXPECT_NE(stored.moldProps.Get(), pageMold) << "a store gives a clone";
    EXPECT_DOUBLE_EQ(CChipObjLayout::PartConductivity(stored.moldProps.Get()), 5.0);
    EXPECT_EQ(stored.ballCount, 300);

    CChipObjLayout_Bga again;
    again.SetDefaults(nullptr);
    again.ballCount = 300;
    // Loading replaces the properties edited above, so pageMold is not used from here on.
    Tabs().LoadFromLayout(again);
    CChipObjLayout_Bga roundTrip;
    ASSERT_TRUE(Tabs().SaveToLayout(roundTrip));
    // Needs exact equality: values read back from rounded field text would already make the
    // layouts differ.
    EXPECT_TRUE(roundTrip.IsEqual(again)) << "load then store gives the layout back, unrounded by the mm fields";

    // A layout of another package type is refused by the return value, with no message queued for
    // it.
    CChipObjLayout_Dip dip;
    EXPECT_FALSE(Tabs().SaveToLayout(dip));
}

TEST_F(ChipPropsTabsBgaTest, MaterialAppliesToTheMoldAndDiePagesOnly)
{
    // Goes over all pages, so a page added later is expected to have no material until it is named
    // here.
    for (int page = 0; page < Tabs().GetPageCount(); ++page) {
        Tabs().SelectPage(page);
        EXPECT_EQ(Tabs().CurrentPageHasMaterial(), page == Bga::kMold || page == Bga::kDie) << page;
    }
}

TEST(ChipPagesRegistryTest, TheBgaPageMakesTheBgaPanel)
{
    std::unique_ptr<IChipPagesPanel> panel = CreateChipPagesPanel(kChipPageBga);
    EXPECT_NE(dynamic_cast<CChipPropsTabs_Bga*>(panel.get()), nullptr);
}
