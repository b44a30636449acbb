// The hollow box dialog: the wall kinds offered and what each enables, the refusals and the
// skipped thickness of planar kinds without one, the walls' properties edited as the dialog's
// own copy, and a wall kind outside the list kept.
#include "ParametricDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "parametric/HollowBoxObj.h"
#include "parametric/ParametricServices.h"
#include "parametric/ui/HollowBoxDlg.h"
#include "platform/CommandIds.h"

#include <QtWidgets/QComboBox>

using namespace fxtest;

namespace {

// Drives the hollow box dialog through typed text, list choices and button clicks, then compares
// the dialog's fields with the layout of the box. One box is inserted for each test; Open shows
// its dialog, ChooseKind picks a wall kind, and the checks read the layout through the box. Every
// dialog is closed with OK or Cancel and then flushed, so a loop's next pass opens a new one.
class HollowBoxDialog : public ParametricDialogTest
{
protected:
    HollowBoxDialog() : box(static_cast<CHollowBoxObj*>(Insert(ID_INSERT_HOLLOW_BOX))) {}

    CHollowBoxDlg* Open() { return ParametricDialogTest::Open<CHollowBoxDlg>(box); }
    // The list is sorted by text, so a row says nothing about its kind. Each item carries the
    // kind's position in kWallKinds as its data: the kind is turned into that position, the
    // position into a row, and the selection change is then sent to the dialog by hand.
    static void ChooseKind(CHollowBoxDlg& d, int32_t kind)
    {
        auto* combo = d.GetDlgItemAs<QComboBox>(CHollowBoxDlg::kWallType);
        const int position = static_cast<int>(
            std::find(CHollowBoxDlg::kWallKinds.begin(), CHollowBoxDlg::kWallKinds.end(), kind) -
            CHollowBoxDlg::kWallKinds.begin());
        combo->setCurrentIndex(combo->findData(position));
        d.OnCmdMsg(CHollowBoxDlg::kWallType, CBN_SELCHANGE);
    }
    // Asks the box at each call, so a check after Apply or Cancel sees the layout held at that
    // moment.
    const CHollowBoxLayout& Layout() const { return *box->GetHollowBoxLayout(); }

    CHollowBoxObj* box;
};

TEST_F(HollowBoxDialog, OffersTheThirteenWallKindsSortedWithTheWallsKindChosen)
{
    CHollowBoxDlg* d = Open();
    ASSERT_NE(d, nullptr);
    auto* combo = d->GetDlgItemAs<QComboBox>(CHollowBoxDlg::kWallType);
    ASSERT_EQ(combo->count(), 13);
    // Strictly less for each neighbouring pair, so two rows with the same text fail as well as two
    // in the wrong order.
    for (int row = 1; row < combo->count(); ++row) {
        EXPECT_LT(QString::localeAwareCompare(combo->itemText(row - 1), combo->itemText(row)), 0);
    }
    EXPECT_EQ(combo->currentText(), GetKindName(Layout().props->GetKindIndex()));
    EXPECT_EQ(d->GetDlgItemText(CHollowBoxDlg::kName), box->GetName());
    EXPECT_EQ(d->GetDlgItemText(CHollowBoxDlg::kSizeX), Length(Layout().size.x));
}

TEST_F(HollowBoxDialog, PlanarKindsWithoutAThicknessDisableItAndSkipItsCheck)
{
    const struct
    {
        int32_t kind;
        // True: the field is enabled and a 0 in it is refused. False: it is disabled and the same
        // 0 does not stop Apply.
        bool thickness;
    } cases[] = {
        {kKindSBL, true}, {kKindPLT, true}, {kKindPPR, true}, {kKindCTR, true},
        {kKindFAN, false}, {kKindGAU, false}, {kKindFSR, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GetKindName(c.kind).toStdString());
        CHollowBoxDlg* d = Open();
        ASSERT_NE(d, nullptr);
        ChooseKind(*d, c.kind);
        EXPECT_EQ(IsDlgItemEnabled(d, CHollowBoxDlg::kThickness), c.thickness);
        EXPECT_EQ(IsDlgItemEnabled(d, CHollowBoxDlg::kThicknessLabel), c.thickness);
        // The 0 is typed for every kind, so where Apply goes through it is because the check was
        // skipped and not because the value was valid.
        TypeText(*d, CHollowBoxDlg::kThickness, Length(0));
        {
            CTestPrompt prompt;
            if (c.thickness)
                prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0"));
            Click(*d, CPropDlgBase::kApply);
        }
        if (c.thickness) {
            EXPECT_TRUE(HasFocus(*d, CHollowBoxDlg::kThickness));
            EXPECT_FALSE(d->IsApplied());
        } else {
            EXPECT_EQ(Layout().props->GetKindIndex(), c.kind);
        }
        // Cancel also takes back a kind that Apply has written, so each pass starts from the same
        // walls.
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
}

TEST_F(HollowBoxDialog, RefusesANonPositiveSizeOnItsFieldAndWritesNothing)
{
    const struct
    {
        int id;
        double value;
    } cases[] = {
        {CHollowBoxDlg::kThickness, -0.001},
        {CHollowBoxDlg::kSizeX, 0},
        {CHollowBoxDlg::kSizeY, -0.1},
        {CHollowBoxDlg::kSizeZ, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Taken before the dialog opens, so anything that opening, the refused OK or Cancel leaves
        // changed shows up in the comparison.
        const TObjectSnapshot opening = TakeSnapshot(*box);
        CHollowBoxDlg* d = Open();
        ASSERT_NE(d, nullptr);
        TypeText(*d, c.id, Length(c.value));
        {
            CTestPrompt prompt;
            prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0"));
            Click(*d, IDC_OK);
        }
        EXPECT_TRUE(HasFocus(*d, c.id));
        // A refused OK must leave the dialog open and still registered with the document.
        EXPECT_EQ(doc.GetPropsDialog(), d);
        Click(*d, IDC_CANCEL);
        FlushDeletes();
        EXPECT_EQ(CompareWithSnapshot(*box, opening, true), "");
        EXPECT_EQ(hints.count, 0);
    }
}

TEST_F(HollowBoxDialog, PropertiesEditTheDialogsOwnCopyWhichApplyInstalls)
{
    CHollowBoxDlg* d = Open();
    ASSERT_NE(d, nullptr);
    ChooseKind(*d, kKindHS3);
    // Noted before the properties dialog runs, to find the list's entry for the chosen kind
    // afterwards.
    const int position = d->GetSelectedPosition();
    CModelProps* edited = nullptr;
    // Queued before the click because the properties dialog is modal: the script runs inside
    // Click, and edited is set by the time Click returns.
    runner.QueueDialog([&edited](CDialogBase& kind) {
        edited = dynamic_cast<CKindPropDlgBase&>(kind).GetProps();
        kind.OnOK();
    });
    Click(*d, CHollowBoxDlg::kProperties);
    // Three property objects are told apart here: the dialog's list entry, which is edited
    // directly, the walls' present one, and the one that Apply installs.
    EXPECT_EQ(edited, d->GetListProps(position));
    EXPECT_NE(edited, Layout().props.Get());
    EXPECT_EQ(Layout().props->GetKindIndex(), kKindSBL) << "the walls changed before Apply";
    Click(*d, CPropDlgBase::kApply);
    EXPECT_EQ(Layout().props->GetKindIndex(), kKindHS3);
    // Sharing would let a later edit in the open dialog reach the walls without another Apply.
    EXPECT_NE(Layout().props.Get(), edited) << "the walls share the dialog's copy";
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    // Cancel goes back to the kind at opening, past the Apply: SBL, then HS3, then SBL again.
    EXPECT_EQ(Layout().props->GetKindIndex(), kKindSBL);
}

TEST_F(HollowBoxDialog, AWallKindOutsideTheListChoosesNothingAndIsKept)
{
    // Written straight into the layout, as the dialog's list cannot choose this kind.
    box->LayoutForWriteAs<CHollowBoxLayout>()->props = fx::RefPtr<CModelProps>(CreateModelProps(kKindMPO));
    CHollowBoxDlg* d = Open();
    ASSERT_NE(d, nullptr);
    // An index of -1 is the combo box's state with no current item; with nothing chosen there are
    // no properties to edit, so the button is off.
    EXPECT_EQ(d->GetDlgItemAs<QComboBox>(CHollowBoxDlg::kWallType)->currentIndex(), -1);
    EXPECT_FALSE(IsDlgItemEnabled(d, CHollowBoxDlg::kProperties));
    // A changed size gives OK something to write, so the kind has to survive a real write of the
    // layout.
    TypeText(*d, CHollowBoxDlg::kSizeZ, Length(0.3));
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(box->GetHollowBoxLayout()->props->GetKindIndex(), kKindMPO);
    EXPECT_DOUBLE_EQ(box->GetHollowBoxLayout()->size.z, 0.3);
}

} // namespace
