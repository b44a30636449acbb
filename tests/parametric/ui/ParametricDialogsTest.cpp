// The edit protocol of every parametric object's dialog, one table: each object made by its
// insert command, opened by Object Properties and by EditProps; Apply rebuilds at once, Cancel
// after an Apply gives back the object as it was at opening, a Cancel without a change touches
// nothing, OK is one undo step, and a hidden object stays wholly hidden.
#include "ParametricDialogTestSupport.h"

#include "dialogs/PropDlgBase.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "parametric/ParametricServices.h"
#include "grid/GridAndElements.h"
#include "model/tree/PackageObj.h"
#include "parametric/ui/BlowerObjDlg.h"
#include "parametric/ui/CompArrayDlg.h"
#include "parametric/ui/CrossflowFanDlg.h"
#include "parametric/ui/FanHubShroudDlg.h"
#include "parametric/ui/HeatSinkDlgs.h"
#include "parametric/ui/HollowBoxDlg.h"
#include "parametric/ui/RadialHeatSinkDlg.h"
#include "platform/CommandIds.h"
#include "views/2DView.h"
#include "views/ViewTestSupport.h"

#include <functional>
#include <set>

using namespace fxtest;

namespace {

// One row for each kind of object. The protocol tests run over the whole table, so a new dialog
// needs only a row here. The change must alter more than the object's name, because the tests
// compare without the name when they ask whether Apply did anything.
struct TDialogCase
{
    const char* name;
    uint32_t command;
    uint32_t templateId;
    const char* caption;
    // Changes one value the way a user would.
    std::function<void(CDialogBase&, const CUnitsTable*)> change;
    // The fin heat sinks keep the name of their last Apply.
    bool keepsAppliedName = false;
};

// A free twin of the fixture's Length: the table is built outside any fixture, and its changes are
// handed only the units table.
QString Length(double metres, const CUnitsTable* units)
{
    return FormatFieldUnitValue(metres, units, CUnitsTable::qLength);
}

const std::vector<TDialogCase>& DialogCases()
{
    static const std::vector<TDialogCase> cases = {
        {"hollow box", ID_INSERT_HOLLOW_BOX, CHollowBoxDlg::kTemplateId, "Hollow Box",
         [](CDialogBase& d, const CUnitsTable* u) {
             TypeText(d, CHollowBoxDlg::kName, QStringLiteral("Renamed"));
             TypeText(d, CHollowBoxDlg::kSizeX, Length(0.25, u));
         }},
        {"blower", ID_INSERT_BLOWER_FAN, CBlowerObjDlg::kTemplateId, "Blower Fan Properties",
         [](CDialogBase& d, const CUnitsTable* u) { TypeText(d, CBlowerObjDlg::kL, Length(0.3, u)); }},
        {"cross-flow fan", ID_INSERT_CROSS_FLOW_FAN, CCrossflowFanDlg::kTemplateId, "Crossflow Fan",
         [](CDialogBase& d, const CUnitsTable* u) {
             // The field sits on a panel of the dialog, so the change needs the concrete type to
             // reach it. The cast to a reference throws when the row names the wrong dialog.
             auto& fan = dynamic_cast<CCrossflowFanDlg&>(d);
             TypeText(fan.GetInletsPanel(), CPropPanelCrossflowFanInlets::kL1, Length(0.3, u));
         }},
        {"axial fan", ID_INSERT_AXIAL_FAN, CFanHubShroudDlg::kTemplateId, "Axial Fan",
         [](CDialogBase& d, const CUnitsTable* u) {
             auto& fan = dynamic_cast<CFanHubShroudDlg&>(d);
             TypeText(fan.GetShroudPanel(), CPropPanelFanHubShroud::kShroudDepth, Length(0.02, u));
         }},
        {"radial heat sink", ID_INSERT_RADIAL_HEAT_SINK, CRadialHeatSinkDlg::kTemplateId,
         "Radial Heat Sink",
         [](CDialogBase& d, const CUnitsTable*) {
             TypeText(d, CRadialHeatSinkDlg::kName, QStringLiteral("Renamed"));
             TypeText(d, CRadialHeatSinkDlg::kFins, QStringLiteral("4"));
         }},
        {"plate-fin heat sink", ID_INSERT_PLATE_FIN_HEAT_SINK, CPlateFinHeatSinkDlg::kTemplateId,
         "Plate Fin Heat Sink",
         [](CDialogBase& d, const CUnitsTable*) {
             // Name and fin count are on two different panels. The rename matters here: it is what
             // shows that Cancel leaves the applied name in place while the rest goes back.
             auto& sink = dynamic_cast<CPlateFinHeatSinkDlg&>(d);
             TypeText(sink.GetBasePanel(), CPropPanelHeatSinkBase::kName, QStringLiteral("Renamed"));
             TypeText(sink.GetFinsPanel(), CPropPanelHeatSinkFins::kWidthwise, QStringLiteral("6"));
         },
         true},
        {"pin-fin heat sink", ID_INSERT_PIN_FIN_HEAT_SINK, CPinFinHeatSinkDlg::kTemplateId,
         "Pin Fin Heat Sink",
         [](CDialogBase& d, const CUnitsTable*) {
             auto& sink = dynamic_cast<CPinFinHeatSinkDlg&>(d);
             TypeText(sink.GetBasePanel(), CPropPanelHeatSinkBase::kName, QStringLiteral("Renamed"));
             TypeText(sink.GetFinsPanel(), CPropPanelHeatSinkFins::kWidthwise, QStringLiteral("7"));
         },
         true},
        {"components array", ID_INSERT_COMPONENTS_ARRAY, CCompArrayDlg::kTemplateId,
         "Components Array",
         [](CDialogBase& d, const CUnitsTable*) {
             TypeText(d, CCompArrayDlg::kName, QStringLiteral("Renamed"));
             TypeText(d, CCompArrayDlg::kCountX, QStringLiteral("3"));
         }},
    };
    return cases;
}

// The addresses of the children, compared to tell a rebuild from an object left alone: a rebuild
// makes new nodes, even when they come out equal in every value.
std::vector<const CNodeObj*> Children(const CParametricObj& object)
{
    std::vector<const CNodeObj*> children;
    for (int32_t i = 0; i < object.GetChildCount(); ++i)
        children.push_back(object.GetChildAt(i));
    return children;
}

// Every node of the subtree.
void CollectSubtree(const CNodeObj* node, std::set<const CNodeObj*>& nodes)
{
    nodes.insert(node);
    if (const CGroupObj* group = node->AsGroupObj())
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            CollectSubtree(group->GetChildAt(i), nodes);
}

class ParametricDialogProtocol : public ParametricDialogTest
{
protected:
    CGridAndElements& Pipeline() { return dynamic_cast<CGridAndElements&>(doc.GetGridPipeline()); }
    // The plan view draws the object's parts, and nothing that is no longer in the model.
    static void ExpectDrawnAsBuilt(C2DView& view, const CFernixDoc& doc, const CParametricObj& object)
    {
        std::set<const CNodeObj*> model, parts;
        CollectSubtree(doc.GetPackage(), model);
        CollectSubtree(&object, parts);
        // The object itself is not one of its parts; without this, an item for the object alone
        // would satisfy the count below.
        parts.erase(&object);
        int drawnParts = 0;
        for (const auto& item : view.GetDrawList().GetItems()) {
            // The node is only looked up by its address and not read, so an item still pointing at
            // a removed part can be reported without touching that part.
            const CNodeObj* node = item->GetNode();
            EXPECT_TRUE(model.count(node)) << "the plan view draws a part the rebuild removed";
            drawnParts += parts.count(node) ? 1 : 0;
        }
        // With an empty draw list the loop above would pass without checking anything.
        EXPECT_GT(drawnParts, 0) << "the plan view shows none of the parts";
    }
};

TEST_F(ParametricDialogProtocol, ApplyRebuildsAndCancelGivesTheObjectBackAsAtOpening)
{
    for (const TDialogCase& c : DialogCases()) {
        SCOPED_TRACE(c.name);
        CParametricObj* object = Insert(c.command);
        ASSERT_NE(object, nullptr);
        // The blower's body takes the document's values only when its command makes it; any
        // rebuild makes it anew from the layout alone. The take-back is a rebuild of that kind.
        object->Rebuild();
        // The rebuild made new children. They are given the object's current flag if it is set,
        // because the snapshot below compares the flags of each child exactly.
        ModifyFlagsRecursive(object, object->GetFlags() & kNodeCurrent, 0);
        doc.ResetModelData(); // rebuilt outside the edit protocol: a model data built before is stale
        const TObjectSnapshot opening = TakeSnapshot(*object);
        const std::vector<const CNodeObj*> before = Children(*object);
        const auto view = MakePlanView(doc, 0);
        // A grid has to exist before the Apply; the generation count read next is the baseline
        // that the request after the Apply must exceed.
        ASSERT_NE(Pipeline().GetSolverGrid(true), nullptr);
        const int32_t generations = Pipeline().GetPassCounts().gridGenerations;
        CPropDlgBase* dlg = OpenModeless(object);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetTemplateId(), c.templateId);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8(c.caption));
        c.change(*dlg, app.GetUnitsTable());
        Click(*dlg, CPropDlgBase::kApply);
        EXPECT_EQ(hints.count, 1);
        EXPECT_NE(Children(*object), before) << "Apply rebuilt nothing";
        // Compared without the name, so the rename some rows type cannot pass for a rebuilt shape.
        EXPECT_FALSE(CompareWithSnapshot(*object, opening, false).empty()) << "Apply changed nothing";
        ExpectDrawnAsBuilt(*view, doc, *object);
        // The grid was made for the object before the Apply: the next request makes it anew.
        ASSERT_NE(Pipeline().GetSolverGrid(true), nullptr);
        EXPECT_GT(Pipeline().GetPassCounts().gridGenerations, generations) << "the grid of the old parts was kept";
        // Read before Cancel, as the rows with keepsAppliedName expect this name to outlive the
        // take-back.
        const QString appliedName = object->GetName();
        Click(*dlg, IDC_CANCEL);
        FlushDeletes();
        EXPECT_EQ(doc.GetPropsDialog(), nullptr);
        // One notice came from the Apply and a second from the Cancel that took it back.
        EXPECT_EQ(hints.count, 2);
        EXPECT_EQ(CompareWithSnapshot(*object, opening, !c.keepsAppliedName), "");
        EXPECT_EQ(object->GetName(), c.keepsAppliedName ? appliedName : opening.name);
    }
}

TEST_F(ParametricDialogProtocol, CancelWithoutAChangeRebuildsNothingAndSendsNothing)
{
    for (const TDialogCase& c : DialogCases()) {
        SCOPED_TRACE(c.name);
        CParametricObj* object = Insert(c.command);
        const TObjectSnapshot opening = TakeSnapshot(*object);
        const std::vector<const CNodeObj*> before = Children(*object);
        CPropDlgBase* dlg = OpenModeless(object);
        ASSERT_NE(dlg, nullptr);
        c.change(*dlg, app.GetUnitsTable()); // typed, never applied
        Click(*dlg, IDC_CANCEL);
        FlushDeletes();
        EXPECT_EQ(hints.count, 0);
        // Equal addresses, not just equal values: the very same children are still there, so no
        // rebuild ran.
        EXPECT_EQ(Children(*object), before);
        EXPECT_EQ(CompareWithSnapshot(*object, opening, true), "");
        EXPECT_EQ(UndoSteps(), 0);
    }
}

TEST_F(ParametricDialogProtocol, OkIsOneUndoStepThatUndoTakesBack)
{
    for (const TDialogCase& c : DialogCases()) {
        SCOPED_TRACE(c.name);
        CParametricObj* object = Insert(c.command);
        const TObjectSnapshot opening = TakeSnapshot(*object);
        CPropDlgBase* dlg = OpenModeless(object);
        ASSERT_NE(dlg, nullptr);
        c.change(*dlg, app.GetUnitsTable());
        Click(*dlg, IDC_OK);
        FlushDeletes();
        // Insert cleared the undo store, so the single step is the one OK made.
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_FALSE(CompareWithSnapshot(*LastTopObject(), opening, false).empty());
        doc.OnEditUndo();
        // The object is looked up again by its place, since Undo may have replaced it; the pointer
        // from Insert is not used after OK.
        ASSERT_NE(LastTopObject(), nullptr);
        EXPECT_EQ(CompareWithSnapshot(*LastTopObject(), opening, true), "");
        // Starts the next row with a new document, so the last top object is again the one that
        // row inserts.
        doc.DeleteContents();
        doc.InitNewDocument();
    }
}

TEST_F(ParametricDialogProtocol, EditPropsRunsTheDialogModalAndOkWrites)
{
    for (const TDialogCase& c : DialogCases()) {
        SCOPED_TRACE(c.name);
        CParametricObj* object = Insert(c.command);
        const TObjectSnapshot opening = TakeSnapshot(*object);
        // Queued before EditProps, which runs the dialog modally and returns only after it has
        // closed. The queued function plays the user and must end the dialog itself, here with OK.
        runner.QueueDialog([&c, this](CDialogBase& d) {
            EXPECT_EQ(d.GetTemplateId(), c.templateId);
            c.change(d, app.GetUnitsTable());
            d.OnOK();
        });
        EXPECT_TRUE(object->EditProps(&doc, nullptr));
        EXPECT_FALSE(CompareWithSnapshot(*object, opening, false).empty());
        // Only queued here; it runs inside the second EditProps, after the snapshot and the
        // counter reset below. The Cancel must therefore lead back to the state the first OK left,
        // not to the one at insertion.
        runner.QueueDialog([&c, this](CDialogBase& d) {
            c.change(d, app.GetUnitsTable());
            Click(d, CPropDlgBase::kApply);
            d.OnCancel();
        });
        const TObjectSnapshot afterOk = TakeSnapshot(*object);
        hints.count = 0;
        // EditProps tells the two endings apart: true after the OK above, false after this Cancel,
        // although an Apply came before it.
        EXPECT_FALSE(object->EditProps(&doc, nullptr));
        // A modal Cancel after an Apply gives the object back too, with one notice.
        EXPECT_EQ(CompareWithSnapshot(*object, afterOk, !c.keepsAppliedName), "");
        EXPECT_EQ(hints.count, 2);
    }
}

TEST_F(ParametricDialogProtocol, AHiddenObjectStaysWhollyHiddenAfterApply)
{
    for (const TDialogCase& c : DialogCases()) {
        SCOPED_TRACE(c.name);
        CParametricObj* object = Insert(c.command);
        CPropDlgBase* dlg = OpenModeless(object);
        ASSERT_NE(dlg, nullptr);
        // Hidden while the dialog is already open, so both the Apply and the take-back have to go
        // by the flags the object has now. Parts made anew without the flag would appear in the
        // views although their object is hidden.
        ModifyFlagsRecursive(object, kNodeHidden, 0);
        c.change(*dlg, app.GetUnitsTable());
        Click(*dlg, CPropDlgBase::kApply);
        // Without children the loop below would check nothing and still pass.
        ASSERT_GT(object->GetChildCount(), 0);
        for (int32_t i = 0; i < object->GetChildCount(); ++i) {
            EXPECT_TRUE(object->GetChildAt(i)->HasFlags(kNodeHidden)) << i;
        }
        Click(*dlg, IDC_CANCEL);
        // The take-back rebuilds once more, so the flag is checked again on the children it made.
        for (int32_t i = 0; i < object->GetChildCount(); ++i) {
            EXPECT_TRUE(object->GetChildAt(i)->HasFlags(kNodeHidden)) << "after the take-back " << i;
        }
        FlushDeletes();
    }
}

} // namespace
