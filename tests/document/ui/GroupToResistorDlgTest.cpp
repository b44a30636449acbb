// The conversion of a complex object into a resistor model: what the walk refuses or counts, the
// dialog without a compact model (typed resistances only), a compact model's results or failure,
// and the new component covering the assembly's box with its +z towards each top side.
#include "DocumentUiTestSupport.h"

#include "document/DocToolWindows.h"
#include "document/ui/GroupToResistorDlg.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "model/services/CompactModelService.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

constexpr uint32_t kCmdConvert = 33029;
using ResistorDlg = CGroupToResistorDlg;

// A compact model that answers what a test sets and records what it was given.
class CCompactModelDouble : public ICompactModelService
{
public:
    struct TSource
    {
        TBox3d box;
        TPoint3d conductivity;
        double share;
    };
    // Keeps nothing itself. The dialog gets ownership of the run through a unique_ptr, so the
    // record goes into the double, which the test can still read after the run is destroyed. The
    // double must therefore outlive its runs.
    struct TRun : ICompactModel
    {
        explicit TRun(CCompactModelDouble& owner) : m_owner(owner) {}
        void AddHeatSource(const TBox3d& box, const TPoint3d& k, double share) override
        {
            m_owner.sources.push_back({box, k, share});
        }
        bool Compute(const TModelServices&, ECompactModelType type, bool heatSink, ECompactConvection convection,
                     double& rjb, double& rjc) override
        {
            // The resistances are written even when the result is false, so a dialog that ignored
            // the return value would build a resistor of 3.5 and 1.25 and fail the test of the
            // failed run.
            m_owner.computed.push_back({type, heatSink, convection});
            rjb = m_owner.junctionBoard;
            rjc = m_owner.junctionCase;
            return m_owner.succeeds;
        }
        CCompactModelDouble& m_owner;
    };
    struct TCall
    {
        ECompactModelType type;
        bool heatSink;
        ECompactConvection convection;
    };
    // The interface makes this const, while a run has to append to the double's lists, hence the
    // const_cast. That is well defined as long as the double itself is not declared const.
    std::unique_ptr<ICompactModel> NewCompactModel() const override
    {
        return std::make_unique<TRun>(const_cast<CCompactModelDouble&>(*this));
    }
    bool succeeds = true;
    double junctionBoard = 3.5;
    double junctionCase = 1.25;
    std::vector<TSource> sources;
    std::vector<TCall> computed;
};

class ResistorTest : public DocUiTest
{
protected:
    // Two blocks of 3 W and 1 W give a total of 4 W. The die lies inside the mold's extents, so
    // the assembly's own box is 0.04 x 0.03 x 0.002 and z is its thinnest direction. The offset
    // frame makes a resistor placed without regard to the assembly's position show up in the box
    // comparison.
    ResistorTest()
    {
        assembly = AddGroup(Interior(), "Chip");
        NodeFrame at;
        at.translation = {0.1, 0.2, 0.3};
        assembly->SetFrame(at);
        AddPowered("Die", {0.01, 0.01, 0.0}, {0.02, 0.01, 0.001}, 3.0);
        AddPowered("Mold", {0.0, 0.0, 0.0}, {0.04, 0.03, 0.002}, 1.0);
        Select(assembly);
    }
    // Closing comes first and the deferred deletions are delivered right after it, so that a
    // dialog still open at the end of a test is gone before the base class takes the document
    // down.
    ~ResistorTest() override
    {
        doc.CloseResistorDlg();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The cast is to a reference, so a block whose properties are of another kind throws here
    // instead of passing on a null pointer.
    CCompObj* AddPowered(const char* name, const TPoint3d& at, const TPoint3d& size, double watts)
    {
        CCompObj* block = AddComp(assembly, kKindSBL, name, at, size);
        dynamic_cast<CProps_SBL&>(*block->GetProps()).GetHeatSource().SetPower(watts);
        return block;
    }
    // Gives null when the command refused and no tool window exists, since a dynamic_cast of null
    // is null. Tests of a refusal rely on this.
    ResistorDlg* Open()
    {
        Run(kCmdConvert);
        return dynamic_cast<ResistorDlg*>(doc.GetToolWindow(EDocTool::kResistorConversion));
    }
    // The new component is expected directly before the assembly among the children of the
    // interior. With the assembly at index 0 there is nothing before it and the result is null,
    // which the tests read as "nothing was converted".
    CCompObj* Resistor() const
    {
        const int32_t index = Interior()->IndexOfChild(assembly);
        return index > 0 ? Interior()->GetChildAt(index - 1)->AsCompObj() : nullptr;
    }
    // Owned by the tree. An undo rebuilds the nodes, so the pointer has to be looked up again
    // after one.
    CGroupObj* assembly;
    // Without a compact model unless a test installs one (the packages install the real one).
    TServiceScope<ICompactModelService> noCompactModel{nullptr};
};

} // namespace

TEST_F(ResistorTest, AProhibitedKindOrNoPowerEndsTheDialogBeforeAnythingChanges)
{
    struct
    {
        const char* what;
        int kind;
        int shape;
        const char* message;
    } const cases[] = {
        {"a fan", kKindFAN, -1,
         "Selected Complex Object contains prohibited component type(s): Fan.\nRemove prohibited component types and try again."},
        {"a cylinder", kKindSBL, kShapeCylinder,
         "Selected Complex Object contains prohibited component type(s): Cylinder.\nRemove prohibited component types and try again."},
        {"a heat source", kKindHS3, -1,
         "Selected Complex Object contains prohibited component type(s): Heat Source.\nRemove prohibited component types and try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CCompObj* extra = AddComp(assembly, c.kind, "Extra", {0, 0, 0}, {0.01, 0.01, 0.01}, c.shape);
        const int32_t children = Interior()->GetChildCount();
        prompt.QueueAnswer(IDOK, c.message);
        EXPECT_EQ(Open(), nullptr);
        EXPECT_EQ(Interior()->GetChildCount(), children);
        // A refusal must not leave an edit open, otherwise the next command could not start.
        EXPECT_TRUE(doc.CanStartEdit());
        // Takes the extra part out again, so that the next message names one prohibited type and
        // not those of the earlier cases as well.
        assembly->RemoveChild(extra);
    }
    // Without power in any component there is nothing to convert.
    for (int32_t i = 0; i < assembly->GetChildCount(); ++i)
        dynamic_cast<CProps_SBL&>(*assembly->GetChildAt(i)->AsCompObj()->GetProps()).GetHeatSource().SetPower(0.0);
    prompt.QueueAnswer(IDOK, "Selected Complex Object must contain components with non-zero power.\nPlease "
                             "specify power in at least one component.");
    EXPECT_EQ(Open(), nullptr);
}

// The total must be 3 + 1 + 1 = 5 W. Counting the stored constant of the curved block would give
// 4, and counting the first value of its curve would give 9. The gauge and the probe neither block
// the conversion nor add power.
TEST_F(ResistorTest, GaugesAndProbesStayAndACurvePowerCountsOneWatt)
{
    AddComp(assembly, kKindGAU, "Gauge", {0, 0, 0}, {0.01, 0.01, 0});
    AddComp(assembly, kKindMPO, "Probe", {0, 0, 0}, {0, 0, 0}, kShapePoint);
    CCompObj* curved = AddPowered("Curved", {0, 0, 0.002}, {0.01, 0.01, 0.001}, 0.0);
    const TPoint2d points[] = {{300.0, 5.0}, {400.0, 7.0}};
    fx::RefPtr<CPieceLinearFunc> curve = fx::MakeRef<CPieceLinearFunc>(points, 2);
    CDependentPropImpl& power = dynamic_cast<CProps_SBL&>(*curved->GetProps()).GetHeatSource().GetPower();
    power.SetFunction(curve.Get());
    power.UseFunction(true);
    // Guards the setup: if the function were not in use, the block would count as a plain 0 W and
    // the total below would test something else.
    ASSERT_TRUE(power.IsFunction());
    ResistorDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_DOUBLE_EQ(dialog->GetTotalPower(), 5.0);
}

TEST_F(ResistorTest, WithoutACompactModelOnlyTypedResistancesAreOfferedAndReachTheComponent)
{
    ResistorDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->GetDlgItem(ResistorDlg::kKelb2RPlus)->isEnabled());
    EXPECT_FALSE(dialog->GetDlgItem(ResistorDlg::kJedec2R)->isEnabled());
    EXPECT_TRUE(dialog->GetDlgItemAs<QRadioButton>(ResistorDlg::kCustom2R)->isChecked());
    // The smallest extent of the assembly's box is along z.
    EXPECT_TRUE(dialog->GetDlgItemAs<QRadioButton>(ResistorDlg::kTopPlusX + 4)->isChecked());
    EXPECT_FALSE(dialog->GetDlgItem(ResistorDlg::kHeatSink)->isEnabled());

    // A negative resistance would make a resistor the resistor's own dialog refuses.
    TypeText(*dialog, ResistorDlg::kJunctionBoard, "-1");
    // This entry stays in its field through the refused OK. Only the board value is typed again
    // later, and the component still ends up with 2.0 here.
    TypeText(*dialog, ResistorDlg::kJunctionCase, "2");
    prompt.QueueAnswer(IDOK, "Please enter a number greater than or equal to 0.");
    Click(*dialog, IDC_OK);
    EXPECT_EQ(Resistor(), nullptr);

    // Taken after the refused attempt, so the comparison below measures the successful conversion
    // alone.
    const int32_t steps = UndoSteps();
    TypeText(*dialog, ResistorDlg::kJunctionBoard, "4.5");
    Click(*dialog, IDC_OK);
    CCompObj* resistor = Resistor();
    ASSERT_NE(resistor, nullptr);
    EXPECT_EQ(resistor->GetName(), "Chip-2Resistor");
    const auto& props = dynamic_cast<const CProps_RES&>(*resistor->GetProps());
    EXPECT_DOUBLE_EQ(props.GetJunctionBoardResistance(), 4.5);
    EXPECT_DOUBLE_EQ(props.GetJunctionCaseResistance(), 2.0);
    EXPECT_DOUBLE_EQ(props.GetJunctionSideResistance(), 1e10);
    // The typed choice is stored as the three-resistor type with 1e10 for the side, although only
    // two values are entered. The compact model's choice in the next test is stored as the 2R+
    // type.
    EXPECT_EQ(props.GetComponentType(), CProps_RES::kType3Resistor);
    EXPECT_EQ(props.GetModelGeneration(), 3);
    EXPECT_DOUBLE_EQ(props.GetHeatSource().GetPower().GetValue(), 4.0);
    // The assembly is not removed but stays in the tree, switched inactive, and the resistor
    // carries its 4 W in its place.
    EXPECT_TRUE(assembly->HasFlags(kNodeInactive));
    EXPECT_EQ(doc.GetCurrentNode(), resistor);
    // Adding the resistor and switching the assembly off must count as one step, so that a single
    // undo reverts both.
    EXPECT_EQ(UndoSteps(), steps + 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(doc.GetToolWindow(EDocTool::kResistorConversion), nullptr);
    EXPECT_TRUE(doc.CanStartEdit());
}

TEST_F(ResistorTest, TheCompactModelGivesTheResistancesAndAFailedRunBuildsNothing)
{
    // Declared before the scope that installs it, so the scope ends first and no registered
    // service points at a destroyed double.
    CCompactModelDouble compact;
    TServiceScope<ICompactModelService> scope(&compact);
    ResistorDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->GetDlgItemAs<QRadioButton>(ResistorDlg::kKelb2RPlus)->isChecked());
    EXPECT_EQ(dialog->GetDlgItemText(ResistorDlg::kJunctionBoard), "");
    EXPECT_FALSE(dialog->GetDlgItem(ResistorDlg::kJunctionBoard)->isEnabled());

    compact.succeeds = false;
    const int32_t steps = UndoSteps();
    prompt.QueueAnswer(IDOK, "The compact model could not be computed. Nothing was converted.");
    Click(*dialog, IDC_OK);
    EXPECT_EQ(Resistor(), nullptr);
    EXPECT_FALSE(assembly->HasFlags(kNodeInactive));
    EXPECT_EQ(UndoSteps(), steps);

    compact.succeeds = true;
    // Only the sources are cleared. The list of calls still holds the failed run, which is why the
    // successful one is checked at index 1, while the two sources belong to the second run alone.
    compact.sources.clear();
    Click(*dialog, ResistorDlg::kHeatSink);
    Click(*dialog, ResistorDlg::kFree);
    Click(*dialog, IDC_OK);
    ASSERT_EQ(compact.computed.size(), 2u);
    EXPECT_EQ(compact.computed[1].type, kCompactKelb2RPlus);
    EXPECT_TRUE(compact.computed[1].heatSink);
    EXPECT_EQ(compact.computed[1].convection, kFreeConvection);
    ASSERT_EQ(compact.sources.size(), 2u);
    // The shares are fractions of the total, not watts: the 3 W and 1 W blocks must add up to 1,
    // not to 4.
    EXPECT_DOUBLE_EQ(compact.sources[0].share + compact.sources[1].share, 1.0);
    CCompObj* resistor = Resistor();
    ASSERT_NE(resistor, nullptr);
    const auto& props = dynamic_cast<const CProps_RES&>(*resistor->GetProps());
    EXPECT_DOUBLE_EQ(props.GetJunctionBoardResistance(), 3.5);
    EXPECT_DOUBLE_EQ(props.GetJunctionCaseResistance(), 1.25);
    EXPECT_EQ(props.GetComponentType(), CProps_RES::kType2RPlus);
}

TEST_F(ResistorTest, TheResistorCoversTheAssemblyWithItsTopTowardsEachSide)
{
    const TPoint3d tops[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    TBox3d expected;
    // The box in the parent's coordinates: x from 0.1 to 0.14, y from 0.2 to 0.23, z from 0.3 to
    // 0.302. The same box is expected for all six sides, since turning the top must not move or
    // stretch the occupied space.
    assembly->GetBox(expected, assembly->GetFrame());
    for (int side = 0; side < 6; ++side) {
        SCOPED_TRACE(side);
        ResistorDlg* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        // The six buttons have consecutive ids in the order of the table above: +x, -x, +y, -y,
        // +z, -z.
        Click(*dialog, ResistorDlg::kTopPlusX + side);
        Click(*dialog, IDC_OK);
        CCompObj* resistor = Resistor();
        ASSERT_NE(resistor, nullptr);
        TBox3d box;
        resistor->GetBox(box, resistor->GetFrame());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(box.Min(axis), expected.Min(axis), 1e-12) << axis;
            EXPECT_NEAR(box.Max(axis), expected.Max(axis), 1e-12) << axis;
        }
        const TPoint3d up = resistor->GetFrame().map.MapToParent({0, 0, 1});
        // Zero tolerance: the turn has to consist of exact zeros and ones. An angle put through
        // sine and cosine would leave a tiny remainder and fail.
        EXPECT_TRUE(up.EqualsWithin(tops[side], 0.0));
        // The next side starts from the assembly again (Undo restores the tree anew).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        doc.OnEditUndo();
        assembly = FindNamedNode(Interior(), "Chip")->AsGroupObj();
        ASSERT_NE(assembly, nullptr);
        ASSERT_FALSE(assembly->HasFlags(kNodeInactive));
        Select(assembly);
    }
}
