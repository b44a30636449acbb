// The construction commands and their dialogs: enabled only with the dialogs registered; each
// opens with its shape built into a new assembly, Apply rebuilds it from the typed values, OK
// keeps it as one undo step, Cancel takes it out without a step; the last-used values come back
// at the next opening; each dialog's refusals, checked by their texts.
#include "ParametricDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "foundation/NumberEntry.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ModelProps.h"
#include "model/services/UiOperations.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/ui/ParametricUi.h"
#include "parametric/ui/ShapeDlgs.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include <cmath>
#include <functional>
#include <numbers>

using namespace fxtest;

// Named: the unity batches put this file beside others with helpers of the same names.
namespace shape_dlgs_test {

constexpr double kPi = std::numbers::pi;

// One row for each construction command. The part counts are the measure of the shape: they differ
// before and after the change, so a rebuild that ignored the typed values would show.
struct TShapeCase
{
    const char* name;
    uint32_t command;
    uint32_t templateId;
    const char* caption;
    int partsAtOpening; // with the values a program starts with
    std::function<void(CDialogBase&, ParametricDialogTest&)> change;
    int partsAfterChange;
    int32_t propsKind; // of "Pr&operties...", -1 for none
};

// The remembered values are shared by all dialogs of a class and outlive the fixture. Without a
// reset, the part counts at opening would depend on which test ran before.
void ResetLastUsed()
{
    CBlockWithHoleDlg::LastUsed() = {};
    CCylinderSectorDlg::LastUsed() = {};
    CCylinderCutoutDlg::LastUsed() = {};
    CHollowCylinderDlg::LastUsed() = {};
    CInclinedBlockDlg::LastUsed() = {};
}

const std::vector<TShapeCase>& ShapeCases()
{
    static const std::vector<TShapeCase> cases = {
        // 12 segments: 12 prisms and 8 boxes; 8 segments: 8 and 4.
        {"block with a hole", 32780, CBlockWithHoleDlg::kTemplateId, "Solid Block with a hole", 20,
         [](CDialogBase& d, ParametricDialogTest&) {
             // Row 0 is the choice of 8 segments, which takes the shape from 12 + 8 = 20 parts to
             // 8 + 4 = 12.
             ChooseComboRow(*d.GetDlgItemAs<QComboBox>(CEllipticShapeDlg::kSegments), 0);
         },
         12, 0},
        {"cylinder cutout", 32781, CCylinderCutoutDlg::kTemplateId, "Cylinder Cutout", 7,
         [](CDialogBase& d, ParametricDialogTest&) {
             ChooseComboRow(*d.GetDlgItemAs<QComboBox>(CEllipticShapeDlg::kSegments), 0);
         },
         3, -1},
        // One quadrant of 12 segments: 3 prisms and 2 boxes.
        {"cylinder sector", 32782, CCylinderSectorDlg::kTemplateId, "Cylinder Sector", 20,
         [](CDialogBase& d, ParametricDialogTest&) {
             // Clicks off three of the four quadrants, leaving the first. Each holds 3 + 2 = 5
             // parts, so the 20 of the full turn become 5.
             for (int q = 1; q < 4; ++q)
                 Click(d, CEllipticShapeDlg::kQuadrantIds[q]);
         },
         5, 0},
        // Without Arc the wall goes all round; with the remembered 0 to pi, half of it: five
        // whole sides and the halves of the two it ends in.
        {"hollow cylinder", 32783, CHollowCylinderDlg::kTemplateId, "Hollow Cylinder", 12,
         [](CDialogBase& d, ParametricDialogTest&) { Click(d, CHollowCylinderDlg::kArc); }, 7, 3},
        {"inclined block", 32784, CInclinedBlockDlg::kTemplateId, "Inclined Block", 1,
         [](CDialogBase& d, ParametricDialogTest& t) {
             TypeText(d, CInclinedBlockDlg::kDepth, t.Length(0.02));
             TypeText(d, CInclinedBlockDlg::kAlpha, QStringLiteral("30"));
         },
         7, 0},
    };
    return cases;
}

class ShapeDialogs : public ParametricDialogTest
{
protected:
    ShapeDialogs()
    {
        // Has to come before the first Construct, since a dialog builds its shape from these
        // values as it opens.
        ResetLastUsed();
        // Metres and degrees on screen, as the texts below are written.
        SelectUnit(CUnitsTable::qAngle, "deg");
        SelectUnit(CUnitsTable::qLength, "m");
    }
    ~ShapeDialogs() override
    {
        ResetLastUsed();
        // Puts back the length unit found at the start; the expected texts of other dialog tests
        // are written for the unit they find.
        app.GetUnitsTable()->GetQuantity(CUnitsTable::qLength)->SetCurrentIndex(m_lengthWas);
    }

    void SelectUnit(int q, const char* name)
    {
        CUnitsQuantity* quantity = app.GetUnitsTable()->GetQuantity(q);
        // Only the first change of the length unit records the old one. A test that later switches
        // from m to mm must not overwrite it with m, or the destructor would restore the wrong
        // unit.
        if (q == CUnitsTable::qLength && m_lengthWas < 0)
            m_lengthWas = quantity->GetCurrentIndex();
        // Units are found by name; a name the quantity does not have leaves the current unit as it
        // is.
        for (int i = 0; i < quantity->GetUnitCount(); ++i)
            if (quantity->GetUnit(i)->m_name == QString::fromUtf8(name))
                quantity->SetCurrentIndex(i);
    }
    int m_lengthWas = -1;

    // Null when no dialog opened or when it is not a shape dialog, so callers assert on the result
    // before using it.
    CShapeDlgBase* Construct(uint32_t command)
    {
        doc.OnConstructObject(command);
        return dynamic_cast<CShapeDlgBase*>(doc.GetPropsDialog());
    }
    // Tells whether the group still hangs in the document by climbing its parents up to the
    // package. A group that was taken out may live on through a reference, so its mere existence
    // proves nothing. Null gives false.
    bool InTree(const CGroupObj* group) const
    {
        for (const CGroupObj* up = group ? group->GetParent() : nullptr; up; up = up->GetParent())
            if (up == doc.GetPackage())
                return true;
        return false;
    }
    int RoomChildren() const { return doc.GetPackage()->GetInterior()->GetChildCount(); }
};

TEST_F(ShapeDialogs, TheCommandsAreEnabledExactlyWhileTheDialogsAreRegistered)
{
    EXPECT_TRUE(doc.CanConstructObject());
    // An empty function in place of the creator makes the command behave as if no dialog had been
    // registered.
    CUiOperations::Register(RUNTIME_CLASS(CFernixDoc), EUiOperation::CreateConstructionDlg, {});
    EXPECT_FALSE(doc.CanConstructObject());
    const int before = RoomChildren();
    doc.OnConstructObject(32780);
    EXPECT_EQ(RoomChildren(), before) << "without its dialog nothing is left behind";
    // The registration is not part of the fixture, so it is put back for the tests that follow.
    // The checks above are EXPECTs, which carry on after a failure and so let this line be
    // reached.
    RegisterParametricUi();
    EXPECT_TRUE(doc.CanConstructObject());
}

TEST_F(ShapeDialogs, EachOpensWithItsShapeAndApplyRebuildsIt)
{
    for (const TShapeCase& c : ShapeCases()) {
        SCOPED_TRACE(c.name);
        CShapeDlgBase* d = Construct(c.command);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetTemplateId(), c.templateId);
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.caption));
        // Read once and used after the Apply too: the rebuild fills the same group with new parts
        // and does not replace the group.
        CGroupObj* group = d->GetGroup();
        EXPECT_TRUE(InTree(group));
        EXPECT_EQ(group->GetChildCount(), c.partsAtOpening);
        EXPECT_FALSE(IsDlgItemEnabled(d, CPropDlgBase::kApply)) << "nothing typed yet";
        c.change(*d, *this);
        EXPECT_TRUE(IsDlgItemEnabled(d, CPropDlgBase::kApply));
        Click(*d, CPropDlgBase::kApply);
        EXPECT_EQ(group->GetChildCount(), c.partsAfterChange);
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
}

TEST_F(ShapeDialogs, OkKeepsOneStepThatUndoTakesOutAndCancelKeepsNone)
{
    for (const TShapeCase& c : ShapeCases()) {
        SCOPED_TRACE(c.name);
        const int before = RoomChildren();
        doc.ResetUndoStore();
        CShapeDlgBase* d = Construct(c.command);
        ASSERT_NE(d, nullptr);
        // The reference keeps the group alive once the dialog is gone, so its place in the tree
        // and its parts can still be examined.
        const fx::RefPtr<CGroupObj> group(d->GetGroup());
        c.change(*d, *this);
        // Pressed without an Apply before it, so the part count below shows that OK itself applies
        // the typed values.
        Click(*d, IDC_OK);
        FlushDeletes();
        EXPECT_EQ(doc.GetPropsDialog(), nullptr);
        EXPECT_TRUE(InTree(group.Get()));
        EXPECT_EQ(group->GetChildCount(), c.partsAfterChange) << "OK applies what was typed";
        EXPECT_EQ(UndoSteps(), 1);
        doc.OnEditUndo();
        // The whole assembly goes with the one step, and the room is back at the count taken
        // before the command.
        EXPECT_EQ(RoomChildren(), before);

        d = Construct(c.command);
        ASSERT_NE(d, nullptr);
        // Held across the Cancel, as nothing else may keep the group once it is out of the tree;
        // InTree still has to climb its parents.
        const fx::RefPtr<CGroupObj> cancelled(d->GetGroup());
        Click(*d, CPropDlgBase::kApply);
        Click(*d, IDC_CANCEL);
        FlushDeletes();
        EXPECT_FALSE(InTree(cancelled.Get()));
        EXPECT_EQ(RoomChildren(), before);
        EXPECT_EQ(UndoSteps(), 0) << "the step OK made was undone; Cancel keeps none";
    }
}

TEST_F(ShapeDialogs, TheLastUsedValuesComeBackAtTheNextOpening)
{
    for (const TShapeCase& c : ShapeCases()) {
        SCOPED_TRACE(c.name);
        // Each command has a dialog class with its own remembered values, so the rows do not
        // disturb each other within the one fixture.
        CShapeDlgBase* d = Construct(c.command);
        ASSERT_NE(d, nullptr);
        c.change(*d, *this);
        Click(*d, CPropDlgBase::kApply);
        Click(*d, IDC_CANCEL); // what was applied is remembered, whatever ends the dialog
        FlushDeletes();
        d = Construct(c.command);
        ASSERT_NE(d, nullptr);
        // The hollow cylinder remembers its angles, never its Arc flag.
        EXPECT_EQ(d->GetGroup()->GetChildCount(), c.command == 32783 ? c.partsAtOpening : c.partsAfterChange);
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
}

TEST_F(ShapeDialogs, PropertiesMakesThePropertiesApplyWouldMake)
{
    for (const TShapeCase& c : ShapeCases()) {
        SCOPED_TRACE(c.name);
        CShapeDlgBase* d = Construct(c.command);
        ASSERT_NE(d, nullptr);
        // The inclined block's button has an id of its own; the others share that of the elliptic
        // shapes. The casts bring ids of two separate enums to one type.
        const int button = c.command == 32784 ? int(CInclinedBlockDlg::kProperties) : int(CEllipticShapeDlg::kProperties);
        if (c.propsKind < 0) {
            EXPECT_EQ(d->GetDlgItem(button), nullptr) << "the cutouts bring their own properties";
        } else {
            ASSERT_NE(d->GetProps(), nullptr) << "made by the opening's Apply";
            EXPECT_EQ(d->GetProps()->GetKindIndex(), c.propsKind);
            // Every part has a clone of its own.
            const CCompObj* part = d->GetGroup()->GetChildAt(0)->AsCompObj();
            EXPECT_EQ(part->GetKindIndex(), c.propsKind);
            // A shared pointer would let an edit in the dialog reach the built parts before Apply.
            EXPECT_NE(part->GetProps(), d->GetProps());
            // A dialog is queued only for a kind with something to edit. For the other kinds none
            // is expected, and Apply must stay disabled afterwards.
            if (d->GetProps()->HasEditableProps())
                runner.QueueDialog([](CDialogBase& props) { props.OnOK(); });
            Click(*d, button);
            EXPECT_EQ(d->GetProps()->GetKindIndex(), c.propsKind);
            EXPECT_EQ(IsDlgItemEnabled(d, CPropDlgBase::kApply), d->GetProps()->HasEditableProps())
                << "an OK of the properties enables Apply";
        }
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
}

TEST_F(ShapeDialogs, CircularMirrorsXIntoTheDisabledY)
{
    CShapeDlgBase* d = Construct(32780);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(GetWindowText(d->GetDlgItem(CEllipticShapeDlg::kSizeLabel)).endsWith(QStringLiteral("(m)")))
        << "the size group's title names the unit";
    EXPECT_FALSE(IsDlgItemEnabled(d, CEllipticShapeDlg::kSizeY));
    // The length is typed into x alone; y shows the same text at once, though it is disabled.
    TypeText(*d, CEllipticShapeDlg::kSizeX, Length(0.3));
    EXPECT_EQ(GetWindowText(d->GetDlgItem(CEllipticShapeDlg::kSizeY)), Length(0.3));
    // An emptied y cannot fail while Circular is chosen: it is read as x.
    SetWindowText(d->GetDlgItem(CEllipticShapeDlg::kSizeY), QString());
    Click(*d, CPropDlgBase::kApply);
    TBox3d box;
    d->GetGroup()->GetBox(box, NodeFrame::Identity());
    // Index 1 is y. Its extent of 0.3 can only have come from x, as the y field was emptied before
    // the Apply.
    EXPECT_NEAR(box.Max(1) - box.Min(1), 0.3, 1e-12);
    Click(*d, CEllipticShapeDlg::kElliptic);
    EXPECT_TRUE(IsDlgItemEnabled(d, CEllipticShapeDlg::kSizeY));
    TypeText(*d, CEllipticShapeDlg::kSizeY, Length(0.1));
    Click(*d, CPropDlgBase::kApply);
    d->GetGroup()->GetBox(box, NodeFrame::Identity());
    EXPECT_NEAR(box.Max(1) - box.Min(1), 0.1, 1e-12);
    // With Elliptic chosen the two sizes part: y follows its own 0.1, while x keeps the 0.3 typed
    // earlier.
    EXPECT_NEAR(box.Max(0) - box.Min(0), 0.3, 1e-12);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

// One refused input: what is entered, the exact text expected, and the control that must have the
// focus once the prompt is answered.
struct TRefusal
{
    const char* name;
    uint32_t command;
    std::function<void(CDialogBase&, ParametricDialogTest&)> enter;
    const char* message;
    int focus;
};

TEST_F(ShapeDialogs, RefusalsShowTheirTextsAndFocusTheField)
{
    const std::vector<TRefusal> cases = {
        {"block x of 0", 32780, [](CDialogBase& d, ParametricDialogTest&) { TypeText(d, CEllipticShapeDlg::kSizeX, "0"); },
         "Please enter a number greater than 0", CEllipticShapeDlg::kSizeX},
        {"sector interior above the limit", 32782,
         [](CDialogBase& d, ParametricDialogTest& t) {
             // The limit depends on the shape, so the segments are set first. The 0.08 m typed
             // below lies above the limit of about 0.0707 m, which the text shows rounded to
             // 0.071. Hollow is clicked before typing, as the interior field is disabled while the
             // sector is solid.
             ChooseComboRow(*d.GetDlgItemAs<QComboBox>(CEllipticShapeDlg::kSegments), 0);
             Click(d, CCylinderSectorDlg::kHollow);
             TypeText(d, CCylinderSectorDlg::kInterior, t.Length(0.08));
         },
         "Interior diameter cannot exceed   0.071 m.", CCylinderSectorDlg::kInterior},
        {"sector interior of 0 while solid", 32782,
         [](CDialogBase& d, ParametricDialogTest&) { SetWindowText(d.GetDlgItem(CCylinderSectorDlg::kInterior), "0"); },
         "Please enter a number greater than 0", CCylinderSectorDlg::kInterior},
        {"hollow cylinder equal angles", 32783,
         [](CDialogBase& d, ParametricDialogTest&) {
             // The angle fields are disabled without Arc, so their texts are set directly instead
             // of being typed.
             SetWindowText(d.GetDlgItem(CHollowCylinderDlg::kStart), "90");
             SetWindowText(d.GetDlgItem(CHollowCylinderDlg::kEnd), "90");
         },
         "Start Angle and End Angle should not be equal.", CHollowCylinderDlg::kEnd},
        // Checked without Arc too (the disabled fields hold the remembered angles): the disabled
        // field is enabled to be answered.
        {"hollow cylinder angle above a turn", 32783,
         [](CDialogBase& d, ParametricDialogTest&) { SetWindowText(d.GetDlgItem(CHollowCylinderDlg::kStart), "400"); },
         "Please enter a number less than or equal to 360.", CHollowCylinderDlg::kStart},
        {"hollow cylinder wall of 0", 32783,
         [](CDialogBase& d, ParametricDialogTest&) { TypeText(d, CHollowCylinderDlg::kThickness, "0"); },
         "Please enter a number greater than 0", CHollowCylinderDlg::kThickness},
        {"inclined block at 90 degrees", 32784,
         [](CDialogBase& d, ParametricDialogTest&) { TypeText(d, CInclinedBlockDlg::kAlpha, "90"); },
         "Please specify an angle between 0 and 90 degrees", CInclinedBlockDlg::kAlpha},
        {"inclined block too long", 32784,
         [](CDialogBase& d, ParametricDialogTest& t) {
             // At 30 degrees the opening height of 0.1 m gives a length of 0.1 / cos 30, about
             // 0.115 m. Against a depth of 0.0001 m that is more than 1100 to 1. The focus is
             // expected on the height, not on the depth that was typed.
             TypeText(d, CInclinedBlockDlg::kDepth, t.Length(0.0001));
             TypeText(d, CInclinedBlockDlg::kAlpha, "30");
         },
         "Please decrease length / depth ratio", CInclinedBlockDlg::kHeight},
        {"inclined block negative overhang", 32784,
         [](CDialogBase& d, ParametricDialogTest& t) { TypeText(d, CInclinedBlockDlg::kOverhang, t.Length(-0.1)); },
         "Please specify a number greater or equal to 0", CInclinedBlockDlg::kOverhang},
    };
    for (const TRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        CShapeDlgBase* d = Construct(c.command);
        ASSERT_NE(d, nullptr);
        // The opening has already built a shape, so this count is not zero and a refused Apply has
        // something to leave untouched.
        const int parts = d->GetGroup()->GetChildCount();
        c.enter(*d, *this);
        {
            // Covers only the Apply, so the one queued answer belongs to the refusal and the
            // Cancel below runs without a script.
            CTestPrompt prompt;
            prompt.QueueAnswer(IDOK, QString::fromUtf8(c.message));
            Click(*d, CPropDlgBase::kApply);
        }
        EXPECT_TRUE(HasFocus(*d, c.focus));
        EXPECT_TRUE(IsDlgItemEnabled(d, c.focus));
        // Refused before anything was written: the shape of the opening stays.
        EXPECT_EQ(d->GetGroup()->GetChildCount(), parts);
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
}

TEST_F(ShapeDialogs, TheInteriorLimitIsShownInTheDisplayUnit)
{
    // Switched before the dialog opens, so that its fields and its messages use millimetres from
    // the start.
    SelectUnit(CUnitsTable::qLength, "mm");
    CShapeDlgBase* d = Construct(32782);
    ASSERT_NE(d, nullptr);
    ChooseComboRow(*d->GetDlgItemAs<QComboBox>(CEllipticShapeDlg::kSegments), 0);
    Click(*d, CCylinderSectorDlg::kHollow);
    TypeText(*d, CCylinderSectorDlg::kInterior, QStringLiteral("80"));
    {
        CTestPrompt prompt;
        // The same limit as in the refusals in metres. The number fills seven places with three
        // decimals, which is why 70.711 follows two spaces here and 0.071 follows three there.
        prompt.QueueAnswer(IDOK, QStringLiteral("Interior diameter cannot exceed  70.711 mm."));
        Click(*d, CPropDlgBase::kApply);
    }
    // 70 is inside the limit.
    TypeText(*d, CCylinderSectorDlg::kInterior, QStringLiteral("70"));
    // No prompt is scripted this time: 70 mm lies just under 70.711 mm and has to be accepted.
    Click(*d, CPropDlgBase::kApply);
    EXPECT_GT(d->GetGroup()->GetChildCount(), 0);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

TEST_F(ShapeDialogs, ARememberedHollowSectorOpensWithItsInterior)
{
    // The limit comes from the loaded values before the opening's Apply, not from 0.
    CCylinderSectorDlg::LastUsed().hollow = 1;
    // Stored in metres, whatever unit is shown. Set before Construct, because the opening reads it
    // to fill the fields and build the first shape.
    CCylinderSectorDlg::LastUsed().interior = 0.04;
    CShapeDlgBase* d = Construct(32782);
    ASSERT_NE(d, nullptr);
    // 20 is the count of the solid sector with its starting values, so more than that means the
    // hollow was built during the opening, without an Apply by the user.
    EXPECT_GT(d->GetGroup()->GetChildCount(), 20) << "the interior's corners were built too";
    EXPECT_EQ(d->GetDlgItemAs<QLabel>(CCylinderSectorDlg::kInteriorLabel)->text(), QStringLiteral("Interior Diameter (m)"));
    EXPECT_TRUE(IsDlgItemEnabled(d, CCylinderSectorDlg::kInterior));
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

TEST_F(ShapeDialogs, InclinedBlockFieldsFollowEachOther)
{
    CShapeDlgBase* d = Construct(32784);
    ASSERT_NE(d, nullptr);
    // Reads a field back in SI units: metres for lengths, radians for the angle, which is why the
    // angle is compared with kPi / 6 and not with 30.
    const auto field = [&](int id) {
        double si = 0;
        EXPECT_TRUE(GetDlgItemUnitValue(d, id, &si, app.GetUnitsTable(),
                                        id == CInclinedBlockDlg::kAlpha ? CUnitsTable::qAngle : CUnitsTable::qLength));
        return si;
    };
    TypeText(*d, CInclinedBlockDlg::kAlpha, QStringLiteral("45"));
    // The overhang is height times the tangent of the angle: 0.1 * tan 45 = 0.1. The length is the
    // slanted side, 0.1 / cos 45, about 0.1414. The tolerance of 1e-6 leaves room for the rounding
    // of the displayed text.
    EXPECT_NEAR(field(CInclinedBlockDlg::kOverhang), 0.1, 1e-6);
    EXPECT_NEAR(field(CInclinedBlockDlg::kLength), 0.1 * std::sqrt(2.0), 1e-6);
    TypeText(*d, CInclinedBlockDlg::kHeight, Length(0.2));
    // The angle stays at 45 degrees when the height is typed, so the overhang grows with the
    // height, from 0.1 to 0.2.
    EXPECT_NEAR(field(CInclinedBlockDlg::kOverhang), 0.2, 1e-6);
    // The other direction: an overhang of 0.2 * tan 30, about 0.1155, at a height of 0.2 must turn
    // the angle from 45 to 30 degrees.
    TypeText(*d, CInclinedBlockDlg::kOverhang, Length(0.2 * std::tan(kPi / 6)));
    EXPECT_NEAR(field(CInclinedBlockDlg::kAlpha), kPi / 6, 1e-6);
    // Without a height, a typed overhang leaves the angle as it was.
    TypeText(*d, CInclinedBlockDlg::kHeight, Length(0));
    TypeText(*d, CInclinedBlockDlg::kOverhang, Length(0.3));
    // With a height of 0 there is no ratio to take an angle from, so the 30 degrees worked out
    // before must remain.
    EXPECT_NEAR(field(CInclinedBlockDlg::kAlpha), kPi / 6, 1e-6);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

} // namespace shape_dlgs_test
