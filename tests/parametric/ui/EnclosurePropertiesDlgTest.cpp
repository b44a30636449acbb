// Enclosure Properties: the Cyclic sides paired along their axis, the room grown with and
// without its contents, the submodel data kept while its box is checked and dropped (and given
// back by Undo) when it is not, a side's kind outside the list kept, the sides' properties edited
// on copies that only OK copies back, and the resize announced to the grid's listeners.
#include "ParametricDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "document/BoundaryDataFixture.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/ui/EnclosurePropertiesDlg.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

using namespace fxtest;

// Named: the unity batches put this file beside others with helpers of the same names.
namespace enclosure_dlg_test {

using Dlg = CEnclosurePropertiesDlg;

// Counts the notices that carry both the resize and the grid bits.
class CResizeHints : public IUpdateListener
{
public:
    void OnDocUpdate(const void*, uint32_t low, uint32_t, CObject*) override
    {
        if ((low & 0x11000) == 0x11000)
            ++count;
    }
    int count = 0;
};

class EnclosureDialog : public ParametricDialogTest
{
protected:
    EnclosureDialog() { doc.GetUpdateListeners().Add(&resizes); }
    ~EnclosureDialog() override { doc.GetUpdateListeners().Remove(&resizes); }

    // Enclosure Properties with the script run in its dialog.
    void Run(const std::function<void(Dlg&)>& script)
    {
        runner.QueueDialog([&](CDialogBase& d) {
            auto* dialog = dynamic_cast<Dlg*>(&d);
            ASSERT_NE(dialog, nullptr);
            script(*dialog);
        });
        doc.OnEnclosureProperties();
    }
    CEnclosureObj* Enclosure() const { return doc.GetPackage()->GetEnclosure(); }
    CESideObj* Side(int index) const { return Enclosure()->GetSide(index / 2, index % 2); }
    static void Choose(Dlg& d, int side, int item)
    {
        ChooseComboRow(*d.GetDlgItemAs<QComboBox>(Dlg::kComboIds[side]), item);
    }
    static int Shown(const Dlg& d, int side) { return d.GetDlgItemAs<QComboBox>(Dlg::kComboIds[side])->currentIndex(); }
    // A block at the room's origin corner.
    CNodeObj* AddBlock()
    {
        doc.OnInsertComponent(32842);
        CNodeObj* block = doc.GetCurrentNode();
        doc.ResetUndoStore();
        return block;
    }

    CResizeHints resizes;
};

TEST_F(EnclosureDialog, CyclicSidesArePairedAlongTheirAxis)
{
    Run([](Dlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Enclosure Properties"));
        struct TStep { int side; int item; std::array<int, 2> pair; int pairSide; };
        const std::vector<TStep> steps = {
            {0, Dlg::kCyclicItem, {Dlg::kCyclicItem, Dlg::kCyclicItem}, 1}, // X min Cyclic: X max follows
            {1, 0, {0, 0}, 0},                                              // X max Wall: X min follows
            {5, Dlg::kCyclicItem, {Dlg::kCyclicItem, Dlg::kCyclicItem}, 4}, // Z max Cyclic: Z min follows
            {4, 3, {3, 3}, 5},                                              // Z min Vent: Z max follows
        };
        for (const TStep& s : steps) {
            Choose(d, s.side, s.item);
            EXPECT_EQ(Shown(d, s.side), s.pair[0]) << s.side;
            EXPECT_EQ(Shown(d, s.pairSide), s.pair[1]) << s.side;
        }
        // Open for Y min while Y max is a wall leaves Y max as it was.
        const int yMax = Shown(d, 3);
        Choose(d, 2, 1);
        EXPECT_EQ(Shown(d, 3), yMax);
        d.OnOK();
    });
    EXPECT_EQ(Side(0)->GetBoundaryKind(), kKindEWP);
    EXPECT_EQ(Side(4)->GetBoundaryKind(), kKindEVT);
    EXPECT_EQ(Side(5)->GetBoundaryKind(), kKindEVT);
    EXPECT_EQ(Side(2)->GetBoundaryKind(), kKindEOP);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(EnclosureDialog, GrowingTheRoomMovesTheContentsOnlyAlongFlaggedAxes)
{
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "moved" : "kept");
        CNodeObj* block = AddBlock();
        const double x = block->GetFrame().translation.x;
        const TPoint3d size = Enclosure()->GetSize();
        resizes.count = 0;
        Run([&](Dlg& d) {
            EXPECT_FALSE(IsDlgItemEnabled(&d, Dlg::kUseSubmodel)) << "without submodel data";
            EXPECT_FALSE(d.GetDlgItemAs<QAbstractButton>(Dlg::kUseSubmodel)->isChecked());
            TypeText(d, Dlg::kSizeX, Length(size.x + 1));
            if (move)
                Click(d, Dlg::kMoveX);
            d.OnOK();
        });
        EXPECT_NEAR(Enclosure()->GetSize().x, size.x + 1, 1e-9);
        EXPECT_NEAR(block->GetFrame().translation.x, move ? x + 1 : x, 1e-9);
        EXPECT_EQ(UndoSteps(), 1);
        // The grid's listeners hear of the resize, with the dialog's notice.
        EXPECT_GE(resizes.count, 1);
        doc.OnEditUndo();
        EXPECT_NEAR(Enclosure()->GetSize().x, size.x, 1e-9);
        doc.GetPackage()->GetInterior()->RemoveAllChildren();
    }
}

TEST_F(EnclosureDialog, ARoomWithoutVolumeIsRefused)
{
    const TPoint3d size = Enclosure()->GetSize();
    Run([&](Dlg& d) {
        TypeText(d, Dlg::kSizeY, Length(0));
        {
            CTestPrompt prompt;
            prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0"));
            d.OnOK();
        }
        EXPECT_TRUE(HasFocus(d, Dlg::kSizeY));
        d.OnCancel();
    });
    EXPECT_EQ(Enclosure()->GetSize(), size);
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(EnclosureDialog, SubmodelDataIsKeptWhileItsBoxIsCheckedAndUndoGivesItBack)
{
    doc.SetSubmodelBoundary(BoundaryData().Get());
    doc.ResetUndoStore();
    ASSERT_TRUE(doc.HasSubmodelBoundary());
    const TPoint3d size = Enclosure()->GetSize();
    Run([&](Dlg& d) {
        EXPECT_TRUE(d.GetDlgItemAs<QAbstractButton>(Dlg::kUseSubmodel)->isChecked());
        EXPECT_FALSE(IsDlgItemEnabled(&d, Dlg::kSizeX));
        d.OnOK();
    });
    EXPECT_TRUE(doc.HasSubmodelBoundary());
    EXPECT_EQ(Enclosure()->GetSize(), size);
    Run([&](Dlg& d) {
        Click(d, Dlg::kUseSubmodel);
        EXPECT_TRUE(IsDlgItemEnabled(&d, Dlg::kSizeX));
        TypeText(d, Dlg::kSizeZ, Length(size.z + 0.5));
        d.OnOK();
    });
    EXPECT_FALSE(doc.HasSubmodelBoundary());
    EXPECT_NEAR(Enclosure()->GetSize().z, size.z + 0.5, 1e-9);
    doc.OnEditUndo();
    EXPECT_TRUE(doc.HasSubmodelBoundary());
    EXPECT_NEAR(Enclosure()->GetSize().z, size.z, 1e-9);
}

TEST_F(EnclosureDialog, ASideOfAKindOutsideTheListKeepsItUnlessAnotherIsChosen)
{
    // As a file may hold it: the boundary component of another kind.
    Side(2)->GetBoundaryComponent()->SetProps(CreateModelProps(kKindHS2));
    Run([&](Dlg& d) {
        EXPECT_EQ(Shown(d, 2), 0) << "shown as Wall";
        TypeText(d, Dlg::kSizeX, Length(Enclosure()->GetSize().x + 0.2));
        d.OnOK();
    });
    EXPECT_EQ(Side(2)->GetBoundaryKind(), kKindHS2);
    // Chosen and chosen back is no change of the selection.
    Run([&](Dlg& d) {
        Choose(d, 2, 1);
        Choose(d, 2, 0);
        d.OnOK();
    });
    EXPECT_EQ(Side(2)->GetBoundaryKind(), kKindHS2);
    Run([&](Dlg& d) {
        Choose(d, 2, 1);
        d.OnOK();
    });
    EXPECT_EQ(Side(2)->GetBoundaryKind(), kKindEOP);
}

// A handle lives no longer than the properties it reaches into: read and written at once.
double Emissivity(CModelProps* props)
{
    fx::RefPtr<ISurfaceProp> handle;
    return props && props->GetEmissivityProp(handle) ? handle->GetValue(0, 0) : -1;
}

void SetEmissivity(CModelProps* props, double value)
{
    fx::RefPtr<ISurfaceProp> handle;
    if (props && props->GetEmissivityProp(handle))
        handle->SetBoth(value);
}

TEST_F(EnclosureDialog, SidePropertiesAreEditedOnACopyThatOnlyOkCopiesBack)
{
    ASSERT_NE(Side(0)->FindStoredProps(kKindEWP), nullptr);
    SetEmissivity(Side(0)->FindStoredProps(kKindEWP), 0.5);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        Run([&](Dlg& d) {
            CModelProps* wall = Side(0)->FindStoredProps(kKindEWP);
            if (wall->HasEditableProps())
                runner.QueueDialog([](CDialogBase& props) { props.OnOK(); });
            d.OnCmdMsg(Dlg::kPropertiesIds[0], BN_CLICKED);
            CModelProps* copy = d.GetEditedProps(0, kKindEWP);
            ASSERT_NE(copy, nullptr);
            ASSERT_NE(copy, wall);
            SetEmissivity(copy, 0.7); // what the side's dialog would write
            EXPECT_EQ(Emissivity(wall), 0.5) << "nothing reaches the side before OK";
            if (ok)
                d.OnOK();
            else
                d.OnCancel();
        });
        EXPECT_EQ(Emissivity(Side(0)->FindStoredProps(kKindEWP)), ok ? 0.7 : 0.5);
    }
    // In the step OK made.
    doc.OnEditUndo();
    EXPECT_EQ(Emissivity(Side(0)->FindStoredProps(kKindEWP)), 0.5);
}

TEST_F(EnclosureDialog, ASidesPropertiesConfirmedThenTheRoomCancelledLeaveTheProjectUnmodified)
{
    doc.SetModifiedFlag(false);
    doc.ResetUndoStore();
    Run([&](Dlg& d) {
        runner.QueueDialog([](CDialogBase& props) { props.OnOK(); });
        d.OnCmdMsg(Dlg::kPropertiesIds[0], BN_CLICKED);
        d.OnCancel();
    });
    EXPECT_FALSE(doc.IsModified()) << "nothing was changed";
    EXPECT_FALSE(doc.CanUndo());
}

} // namespace enclosure_dlg_test
