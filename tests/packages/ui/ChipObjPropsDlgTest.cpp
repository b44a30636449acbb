// "IC Package" on a package made by its insert command: the BGA's pages shown, a switch to DIP
// giving a DIP layout with the DIP pages' values, Apply then Cancel giving the package back, the
// name refused as Rename refuses it, and OK keeping one undo step.
#include "../../parametric/ui/ParametricDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "model/kinds/Props_SBL.h"
#include "foundation/ui/DlgItems.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_Dip.h"
#include "packages/PackagesServices.h"
#include "packages/ui/ChipObjPropsDlg.h"
#include "packages/ui/ChipPropsTabs_Bga.h"
#include "packages/ui/ChipPropsTabs_Dip.h"

#include <QtWidgets/QComboBox>

using namespace fxtest;

namespace chip_obj_props_dlg_test {

class ChipObjPropsDlgTest : public ParametricDialogTest
{
protected:
    ChipObjPropsDlgTest() : bga(Insert(CPackagesDocServices::kCmdBga)) {}
    void ChooseType(CChipObjPropsDlg& d, int type)
    {
        ChooseComboRow(*d.GetDlgItemAs<QComboBox>(CChipObjPropsDlg::kType), type);
    }
    CParametricObj* bga;
};

TEST_F(ChipObjPropsDlgTest, ItOpensOnTheBgaPagesAndOkWithoutAChangeRebuildsNothing)
{
    ASSERT_NE(bga, nullptr);
    const TObjectSnapshot before = TakeSnapshot(*bga);
    const CNodeObj* firstChild = bga->AsGroupObj()->GetChildAt(0);
    auto* d = Open<CChipObjPropsDlg>(bga);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("IC Package"));
    EXPECT_EQ(d->GetCurrentType(), kPackageBga);
    EXPECT_NE(dynamic_cast<CChipPropsTabs_Bga*>(d->GetCurrentTabs()), nullptr);
    EXPECT_TRUE(d->GetCurrentTabs()->isVisible());
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(bga->AsGroupObj()->GetChildAt(0), firstChild) << "no rebuild";
    EXPECT_EQ(CompareWithSnapshot(*bga, before, true), "");
}

TEST_F(ChipObjPropsDlgTest, BgaSwitchedToDipGivesTheDipPagesValuesAndUndoBringsTheBgaBack)
{
    auto* d = Open<CChipObjPropsDlg>(bga);
    ASSERT_NE(d, nullptr);
    ChooseType(*d, kPackageDip);
    EXPECT_EQ(d->GetCurrentType(), kPackageDip);
    Click(*d, IDC_OK);
    FlushDeletes();
    CParametricObj* object = LastTopObject();
    auto* dip = dynamic_cast<const CChipObjLayout_Dip*>(object->GetLayout());
    ASSERT_NE(dip, nullptr);
    CChipObjLayout_Dip expected;
    expected.SetDefaults(&doc);
    expected.name = dip->name;
    EXPECT_EQ(dip->leadCount, 16);
    EXPECT_DOUBLE_EQ(CChipObjLayout::DieConductivity(dip->dieProps.Get()), 151.1);
    EXPECT_DOUBLE_EQ(dip->moldLength, expected.moldLength);
    int leads = 0;
    for (const CNodeObj* child : object->AsGroupObj()->GetChildren())
        if (child->AsGroupObj())
            leads += child->AsGroupObj()->GetChildCount();
    EXPECT_EQ(UndoSteps(), 1);
    doc.OnEditUndo();
    EXPECT_NE(dynamic_cast<const CChipObjLayout_Bga*>(LastTopObject()->GetLayout()), nullptr);
}

TEST_F(ChipObjPropsDlgTest, ApplyThenCancelGivesBackTheLayoutAndName)
{
    const TObjectSnapshot before = TakeSnapshot(*bga);
    auto* d = Open<CChipObjPropsDlg>(bga);
    ASSERT_NE(d, nullptr);
    TypeText(*d, CChipObjPropsDlg::kName, QStringLiteral("Renamed"));
    auto& tabs = static_cast<CChipPropsTabs_Bga&>(*d->GetCurrentTabs());
    tabs.SelectPage(CChipPropsTabs_Bga::kBalls);
    TypeText(tabs.Page(CChipPropsTabs_Bga::kBalls), CChipPropsTabs_Bga::kBallCount, QStringLiteral("100"));
    Click(*d, CChipObjPropsDlg::kApplyButton);
    EXPECT_EQ(bga->GetName(), QStringLiteral("Renamed"));
    EXPECT_EQ(dynamic_cast<const CChipObjLayout_Bga*>(bga->GetLayout())->ballCount, 100);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(CompareWithSnapshot(*LastTopObject(), before, true), "");
}

TEST_F(ChipObjPropsDlgTest, ANameIsRefusedAsRenameRefusesIt)
{
    struct TCase
    {
        const char* name;
        const char* message;
    };
    auto* sibling = Insert(CPackagesDocServices::kCmdBga);
    ASSERT_NE(sibling, nullptr);
    const QString taken = sibling->GetName();
    const std::string takenName = taken.toStdString();
    for (const TCase& c : {TCase{"", "Invalid name"}, TCase{"a/b", "Invalid name"}, TCase{"q\"", "Invalid name"},
                           TCase{takenName.c_str(), "already"}}) {
        auto* d = Open<CChipObjPropsDlg>(bga);
        ASSERT_NE(d, nullptr);
        TypeText(*d, CChipObjPropsDlg::kName, QString::fromStdString(c.name));
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK);
        Click(*d, CChipObjPropsDlg::kApplyButton);
        EXPECT_TRUE(HasFocus(*d, CChipObjPropsDlg::kName)) << c.name;
        EXPECT_NE(bga->GetName(), QString::fromStdString(c.name));
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
}

} // namespace chip_obj_props_dlg_test

namespace chip_obj_props_dlg_test {

// "Edit..." works on the page's copy: the package is untouched until Apply, and Cancel after it
// leaves the package as it was opened.
TEST_F(ChipObjPropsDlgTest, EditThenCancelLeavesThePackageAsOpened)
{
    const TObjectSnapshot before = TakeSnapshot(*bga);
    const auto* opened = dynamic_cast<const CChipObjLayout_Bga*>(bga->GetLayout());
    ASSERT_NE(opened, nullptr);
    const double openedK = CChipObjLayout::PartConductivity(opened->moldProps.Get());
    auto* d = Open<CChipObjPropsDlg>(bga);
    ASSERT_NE(d, nullptr);
    auto& tabs = static_cast<CChipPropsTabs_Bga&>(*d->GetCurrentTabs());
    tabs.SelectPage(CChipPropsTabs_Bga::kMold);
    CChipFieldsPage& mold = tabs.Page(CChipPropsTabs_Bga::kMold);
    CModelProps* edited = nullptr;
    runner.QueueDialog([&edited](CDialogBase& kind) {
        edited = dynamic_cast<CKindPropDlgBase&>(kind).GetProps();
        if (auto* solid = dynamic_cast<CProps_SBL*>(edited))
            solid->SetConductivity(5, 5, 5); // what the dialog writes on OK
        kind.OnCancel();
    });
    Click(mold, CChipPropsTabs_Bga::kMoldProps);
    EXPECT_EQ(edited, mold.Props(CChipPropsTabs_Bga::kMoldProps)) << "the page's copy is edited";
    const auto* working = dynamic_cast<const CChipObjLayout_Bga*>(bga->GetLayout());
    ASSERT_NE(working, nullptr);
    EXPECT_NE(working->moldProps.Get(), edited);
    EXPECT_DOUBLE_EQ(CChipObjLayout::PartConductivity(working->moldProps.Get()), openedK);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(CompareWithSnapshot(*LastTopObject(), before, true), "");
    EXPECT_EQ(hints.count, 0) << "nothing was applied, so nothing is taken back";
}

} // namespace chip_obj_props_dlg_test
