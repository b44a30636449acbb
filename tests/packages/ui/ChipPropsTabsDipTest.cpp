// The DIP panel in a plain host dialog: its defaults stored as a DIP layout, the lead count list,
// and each cross-page check with its message, page and field.
#include "ChipPanelTestHost.h"
#include "foundation/ui/DlgItems.h"
#include "packages/ChipObjLayout_Dip.h"
#include "packages/ui/ChipPropsTabs_Dip.h"

#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace fxtest;

namespace {

using Dip = CChipPropsTabs_Dip;

// Adds shortcuts to the panel fixture that supplies Tabs(), Reopen(), ShowValuesOnEveryPage(),
// host and prompt to the tests below.
class ChipPropsTabsDipTest : public TChipPanelTest<Dip, 9003>
{
public:
    CChipFieldsPage& Page(Dip::EPage page) { return Tabs().Page(page); }
    // The list is looked up again on each call, so no pointer outlives a panel that Reopen() has
    // replaced.
    QComboBox* Leads() { return Page(Dip::kLeads).GetDlgItemAs<QComboBox>(Dip::kLeadCount); }
};

} // namespace

TEST_F(ChipPropsTabsDipTest, TheDefaultsPassAndStoreTheDipLayoutsDefaults)
{
    EXPECT_TRUE(Tabs().Validate());
    CChipObjLayout_Dip stored;
    // A count other than the default, so that the 16 checked below can only have come from the
    // store.
    stored.leadCount = 4;
    ASSERT_TRUE(Tabs().SaveToLayout(stored));
    CChipObjLayout_Dip defaults;
    defaults.SetDefaults(nullptr);
    EXPECT_EQ(stored.leadCount, 16);
    EXPECT_DOUBLE_EQ(CChipObjLayout::DieConductivity(stored.dieProps.Get()), 151.1);
    EXPECT_DOUBLE_EQ(stored.attachConductivity, 1.9);
    EXPECT_DOUBLE_EQ(stored.moldLength, 0.01905);
}

TEST_F(ChipPropsTabsDipTest, TheLeadListOffersItsCountsAndACountOutsideItShowsNoEntryAndIsKept)
{
    ASSERT_NE(Leads(), nullptr);
    EXPECT_EQ(Leads()->count(), 15);
    EXPECT_EQ(Leads()->itemText(0), QStringLiteral("4"));
    // Steps of 2 from 4 to 64 would make 31 entries; with 15 the list leaves counts out, and the
    // 10 loaded below is one of them.
    EXPECT_EQ(Leads()->itemText(14), QStringLiteral("64"));
    EXPECT_EQ(Leads()->currentText(), QStringLiteral("16"));

    CChipObjLayout_Dip layout;
    layout.SetDefaults(nullptr);
    layout.leadCount = 10;
    Tabs().LoadFromLayout(layout);
    // No row is selected, so the store that follows has no list entry to take a count from and
    // must fall back on the loaded 10.
    EXPECT_EQ(Leads()->currentIndex(), -1);
    CChipObjLayout_Dip stored;
    ASSERT_TRUE(Tabs().SaveToLayout(stored));
    EXPECT_EQ(stored.leadCount, 10) << "the loaded count is kept";

    // Row 4 holds 18. An actual choice replaces the count that was kept from the layout.
    ChooseComboRow(*Leads(), 4);
    ASSERT_TRUE(Tabs().SaveToLayout(stored));
    EXPECT_EQ(stored.leadCount, 18);
}

TEST_F(ChipPropsTabsDipTest, EachCheckShowsItsMessageOnThePageHoldingItsField)
{
    // One refusal or pass: set changes page members, page is the tab expected in front after
    // Validate(), and focus is the control expected to hold the focus. A passing case has 0 as
    // focus, which is not looked at.
    struct TCase
    {
        const char* name;
        std::function<void(Dip&)> set;
        const char* message; // null: passes
        Dip::EPage page;
        int focus;
    };
    // The returned setter is stored in the table and runs later in the loop, so it must capture
    // page, id and value by copy; references to these parameters would dangle by then.
    const auto number = [](Dip::EPage page, int id, double value) {
        return [=](Dip& t) { t.Page(page).Number(id) = value; };
    };
    // Lengths are in metres. Most refusals sit exactly on a limit, since equal sizes are refused
    // too: a die 0.01905 long in a mold 0.01905 long fails. Lead width against pitch is the
    // exception, where equality passes and 2.5401 mm on a 2.54 mm pitch is refused.
    const TCase cases[] = {
        {"mold as wide as the package", number(Dip::kMold, Dip::kMoldWidth, 0.007874),
         "The mold width must be smaller than the package width.", Dip::kMold, Dip::kMoldWidth},
        {"lead width equal to the pitch",
         [](Dip& t) {
             // Equal to the 2.54 mm pitch. This alone would break the length rule, so the package
             // grows in the next step.
             t.Page(Dip::kLeads).Number(Dip::kLeadWidth) = 0.00254;
             // 16 leads are 8 a side: 7 pitches of 2.54 mm plus one lead of 2.54 mm need 20.32 mm,
             // which fits in 21 mm but not in the default 19.05 mm.
             t.Page(Dip::kPackage).Number(Dip::kLength) = 0.021; // 7 pitches and a lead
         },
         nullptr, Dip::kPackage, 0},
        {"lead width above the pitch", number(Dip::kLeads, Dip::kLeadWidth, 0.0025401),
         "The leads pitch must be greater than the leads width.", Dip::kLeads, Dip::kLeadWidth},
        {"16 leads need 18.24 mm", number(Dip::kPackage, Dip::kLength, 0.018),
         "The number of leads or the leads pitch is too big.", Dip::kLeads, Dip::kPitch},
        {"a die as long as the package", number(Dip::kDie, Dip::kDieLength, 0.01905),
         "The die size must be smaller than the mold size.", Dip::kDie, Dip::kDieLength},
        {"a die as wide as the mold", number(Dip::kDie, Dip::kDieWidth, 0.00635),
         "The die size must be smaller than the mold size.", Dip::kDie, Dip::kDieWidth},
        {"a die as thick as the mold", number(Dip::kDie, Dip::kDieThickness, 0.003302),
         "The die size must be smaller than the mold size.", Dip::kDie, Dip::kDieThickness},
        {"a paddle as long as the package", number(Dip::kPaddle, Dip::kPaddleLength, 0.01905),
         "The paddle size must be smaller than the mold size.", Dip::kPaddle, Dip::kPaddleLength},
        {"a paddle as wide as the mold", number(Dip::kPaddle, Dip::kPaddleWidth, 0.00635),
         "The paddle size must be smaller than the mold size.", Dip::kPaddle, Dip::kPaddleWidth},
        {"a paddle filling half the mold", number(Dip::kPaddle, Dip::kPaddleThickness, 0.001397),
         "The paddle size must be smaller than the mold size.", Dip::kPaddle, Dip::kPaddleThickness},
        {"an attach filling half the mold", number(Dip::kPaddle, Dip::kAttachThickness, 0.001397),
         "The attach thickness must be smaller than the mold thickness.", Dip::kPaddle, Dip::kAttachThickness},
        {"no attach conductivity", number(Dip::kPaddle, Dip::kAttachConductivity, 0),
         "Please enter a number greater than 0.", Dip::kPaddle, Dip::kAttachConductivity},
    };
    for (const TCase& c : cases) {
        Reopen();
        // Starting on the Package page gives the page check its meaning: a passing case must come
        // back here, and a refusal elsewhere must have switched the tab.
        Tabs().SelectPage(Dip::kPackage);
        c.set(Tabs());
        // The setters write to members only, so the fields are brought in line with them before
        // the check.
        ShowValuesOnEveryPage();
        // An answer is queued only for a case that should prompt; the queued text is the message
        // expected.
        if (c.message)
            prompt.QueueAnswer(IDOK, QString::fromUtf8(c.message));
        EXPECT_EQ(Tabs().Validate(), c.message == nullptr) << c.name;
        EXPECT_EQ(Tabs().GetCurrentPage(), c.page) << c.name;
        if (c.message) {
            EXPECT_EQ(host->focusWidget(), Page(c.page).GetDlgItem(c.focus)) << c.name;
        }
    }
}
