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
#include "parametric/ui/BlowerObjDlg.h"
#include "parametric/ui/HeatSinkDlgs.h"
#include "parametric/ui/HollowBoxDlg.h"
#include "parametric/ui/RadialHeatSinkDlg.h"

#include <functional>

using namespace fxtest;

namespace {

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

QString Length(double metres, const CUnitsTable* units)
{
    return FormatFieldUnitValue(metres, units, CUnitsTable::qLength);
}

const std::vector<TDialogCase>& DialogCases()
{
    static const std::vector<TDialogCase> cases = {
        {"hollow box", CParametricDocServices::kCmdHollowBox, CHollowBoxDlg::kTemplateId, "Hollow Box",
         [](CDialogBase& d, const CUnitsTable* u) {
             TypeText(d, CHollowBoxDlg::kName, QStringLiteral("Renamed"));
             TypeText(d, CHollowBoxDlg::kSizeX, Length(0.25, u));
         }},
        {"blower", CParametricDocServices::kCmdBlowerFan, CBlowerObjDlg::kTemplateId, "Blower Fan Properties",
         [](CDialogBase& d, const CUnitsTable* u) { TypeText(d, CBlowerObjDlg::kL, Length(0.3, u)); }},
        {"radial heat sink", CParametricDocServices::kCmdRadialHeatSink, CRadialHeatSinkDlg::kTemplateId,
         "Radial Heat Sink",
         [](CDialogBase& d, const CUnitsTable*) {
             TypeText(d, CRadialHeatSinkDlg::kName, QStringLiteral("Renamed"));
             TypeText(d, CRadialHeatSinkDlg::kFins, QStringLiteral("4"));
         }},
        {"plate-fin heat sink", CParametricDocServices::kCmdPlateFinHeatSink, CPlateFinHeatSinkDlg::kTemplateId,
         "Plate Fin Heat Sink",
         [](CDialogBase& d, const CUnitsTable*) {
             auto& sink = dynamic_cast<CPlateFinHeatSinkDlg&>(d);
             TypeText(sink.GetBasePanel(), CPropPanelHeatSinkBase::kName, QStringLiteral("Renamed"));
             TypeText(sink.GetFinsPanel(), CPropPanelHeatSinkFins::kWidthwise, QStringLiteral("6"));
         },
         true},
        {"pin-fin heat sink", CParametricDocServices::kCmdPinFinHeatSink, CPinFinHeatSinkDlg::kTemplateId,
         "Pin Fin Heat Sink",
         [](CDialogBase& d, const CUnitsTable*) {
             auto& sink = dynamic_cast<CPinFinHeatSinkDlg&>(d);
             TypeText(sink.GetBasePanel(), CPropPanelHeatSinkBase::kName, QStringLiteral("Renamed"));
             TypeText(sink.GetFinsPanel(), CPropPanelHeatSinkFins::kWidthwise, QStringLiteral("7"));
         },
         true},
    };
    return cases;
}

std::vector<const CNodeObj*> Children(const CParametricObj& object)
{
    std::vector<const CNodeObj*> children;
    for (int32_t i = 0; i < object.GetChildCount(); ++i)
        children.push_back(object.GetChildAt(i));
    return children;
}

class ParametricDialogProtocol : public ParametricDialogTest
{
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
        ModifyFlagsRecursive(object, object->GetFlags() & kNodeCurrent, 0);
        const TObjectSnapshot opening = TakeSnapshot(*object);
        const std::vector<const CNodeObj*> before = Children(*object);
        CPropDlgBase* dlg = OpenModeless(object);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetTemplateId(), c.templateId);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8(c.caption));
        c.change(*dlg, app.GetUnitsTable());
        Click(*dlg, CPropDlgBase::kApply);
        EXPECT_EQ(hints.count, 1);
        EXPECT_NE(Children(*object), before) << "Apply rebuilt nothing";
        EXPECT_FALSE(CompareWithSnapshot(*object, opening, false).empty()) << "Apply changed nothing";
        const QString appliedName = object->GetName();
        Click(*dlg, IDC_CANCEL);
        FlushDeletes();
        EXPECT_EQ(doc.GetPropsDialog(), nullptr);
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
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_FALSE(CompareWithSnapshot(*LastTopObject(), opening, false).empty());
        doc.OnEditUndo();
        ASSERT_NE(LastTopObject(), nullptr);
        EXPECT_EQ(CompareWithSnapshot(*LastTopObject(), opening, true), "");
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
        runner.QueueDialog([&c, this](CDialogBase& d) {
            EXPECT_EQ(d.GetTemplateId(), c.templateId);
            c.change(d, app.GetUnitsTable());
            d.OnOK();
        });
        EXPECT_TRUE(object->EditProps(&doc, nullptr));
        EXPECT_FALSE(CompareWithSnapshot(*object, opening, false).empty());
        runner.QueueDialog([&c, this](CDialogBase& d) {
            c.change(d, app.GetUnitsTable());
            Click(d, CPropDlgBase::kApply);
            d.OnCancel();
        });
        const TObjectSnapshot afterOk = TakeSnapshot(*object);
        hints.count = 0;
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
        ModifyFlagsRecursive(object, kNodeHidden, 0);
        c.change(*dlg, app.GetUnitsTable());
        Click(*dlg, CPropDlgBase::kApply);
        ASSERT_GT(object->GetChildCount(), 0);
        for (int32_t i = 0; i < object->GetChildCount(); ++i)
            EXPECT_TRUE(object->GetChildAt(i)->HasFlags(kNodeHidden)) << i;
        Click(*dlg, IDC_CANCEL);
        for (int32_t i = 0; i < object->GetChildCount(); ++i)
            EXPECT_TRUE(object->GetChildAt(i)->HasFlags(kNodeHidden)) << "after the take-back " << i;
        FlushDeletes();
    }
}

} // namespace
