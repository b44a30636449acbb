// The report records of the parametric layouts: the hollow box, the fin and the radial heat
// sinks, the fans, the arrays and the LED. Nothing in brief mode but a fin heat sink's mass.
#include "checks/LayoutReportRecord.h"

#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "parametric/CompArrayLayout.h"
#include "parametric/CrossflowFanLayout.h"
#include "parametric/FanHubShroudLayout.h"
#include "parametric/HeatSinkPinsLayout.h"
#include "parametric/HollowBoxLayout.h"
#include "parametric/LayoutReportWriters.h"
#include "parametric/LedLayout.h"
#include "parametric/ObjArrayLayout.h"
#include "parametric/ParametricObj.h"
#include "parametric/RadialHeatSinkLayout.h"

namespace {

void WriteHollowBoxRecord(const CHollowBoxLayout& layout, const TLayoutReportArgs& args)
{
    if (args.writer->IsBrief())
        return;
    // The property reports get a pointer to the frame inside record, so record must stay in scope
    // until the last of them is written.
    TLayoutRecord record(args);
    CPropsReportRecord& r = record.rows;
    args.writer->BeginGroup(33);
    // A box without properties still gets this row, as empty text, while record.Props writes
    // nothing for it.
    r.Text(93, layout.props ? GetKindName(layout.props->GetKindIndex()) : QString());
    r.Vector(91, layout.size);
    r.Double(92, layout.thickness);
    record.Props(layout.props);
    // X min, x max, y min, y max, z min, z max.
    const int32_t ids[6] = {88, 85, 89, 86, 90, 87};
    // Bit n of sides belongs to entry n of ids: sides = 5 has bits 0 and 2 set, so rows 88 and 89
    // are true and the other four false.
    for (int32_t side = 0; side < 6; ++side)
        r.Bool(ids[side], (layout.sides & (1 << side)) != 0);
    args.writer->EndGroup();
}

void WriteRadialRecord(const CRadialHeatSinkLayout& layout, const TLayoutReportArgs& args)
{
    if (args.writer->IsBrief())
        return;
    TLayoutRecord record(args);
    CPropsReportRecord& r = record.rows;
    args.writer->BeginGroup(36);
    r.Int(128, layout.numberOfFins);
    r.Double(256, layout.height);
    record.Props(layout.material);
    r.Double(257, layout.finDiameter);
    r.Double(258, layout.finThickness);
    r.Double(259, layout.centrePostDiameter);
    r.Bool(260, layout.contactPost != 0);
    // The post's own sizes are written only when there is a contact post; row 260 above tells
    // which case applies.
    if (layout.contactPost) {
        r.Double(261, layout.postDiameter);
        r.Double(262, layout.postHeight);
    }
    args.writer->EndGroup();
}

// Volume and mass of the active components under the sink, as the model data counts them.
TModelStatistics SinkStatistics(const TLayoutReportArgs& args)
{
    TModelStatistics statistics;
    auto* doc = dynamic_cast<CFernixDoc*>(args.doc);
    // Without a CFernixDoc or an object the statistics stay as constructed, and the caller still
    // writes its mass row from them.
    if (!doc || !args.object)
        return statistics;
    if (CPreprocModelData* data = doc->GetCurrentModelData().AsPreprocModelData())
        data->CollectStatistics(statistics, args.object);
    return statistics;
}

// The mass row comes before the brief-mode test, so the statistics are collected in both modes. A
// full record goes on with the volume, then the groups for base, fins, construction (plate fins
// only) and margins.
void WriteFinSinkRecord(const CHeatSinkPinsLayout& layout, const TLayoutReportArgs& args)
{
    const TModelStatistics statistics = SinkStatistics(args);
    TLayoutRecord record(args);
    CPropsReportRecord& r = record.rows;
    CReportWriter& w = *args.writer;
    r.Double(323, statistics.totalMass);
    if (w.IsBrief())
        return;
    r.Double(324, statistics.totalVolume);
    // Any fin type other than pins or plate fins ends after mass and volume, so below this test
    // "not pins" means plate fins.
    const bool pins = layout.finType == CHeatSinkPinsLayout::kPins;
    if (!pins && layout.finType != CHeatSinkPinsLayout::kPlateFins)
        return;
    w.BeginGroup(48);
    r.Double(248, layout.baseWidth);
    r.Double(249, layout.baseLength);
    r.Double(131, layout.baseThickness);
    record.Props(layout.baseProps);
    w.EndGroup();

    w.BeginGroup(49);
    if (pins)
        r.Text(130, GetShapeName(layout.finShape));
    r.Int(128, layout.numberWidthwise);
    if (pins)
        r.Int(129, layout.numberLengthwise);
    r.Vector(127, layout.finSize);
    r.Bool(250, layout.tapered != 0);
    if (layout.tapered)
        r.Double(251, layout.tipWidth);
    // Pins are written with the base's properties here; plate fins get theirs in group 50, where
    // they depend on the construction.
    if (pins)
        record.Props(layout.baseProps);
    w.EndGroup();

    if (!pins) {
        w.BeginGroup(50);
        r.Enum(252, layout.construction);
        // Bonded fins have properties of their own and an adhesive, whose conductivity row is left
        // out when the adhesive or that property is missing. With any other construction the fins
        // are written with the base's properties.
        if (layout.construction == CHeatSinkPinsLayout::kBonded) {
            r.Double(253, layout.grooveWidth);
            r.Double(254, layout.grooveDepth);
            fx::RefPtr<IScalarProp> conductivity;
            if (layout.adhesiveProps && layout.adhesiveProps->GetConductivityProp(conductivity, false))
                r.Double(255, conductivity->GetValue());
            record.Props(layout.finProps);
        } else {
            record.Props(layout.baseProps);
        }
        w.EndGroup();
    }

    w.BeginGroup(51);
    r.Double(123, layout.marginLeft);
    r.Double(121, layout.marginRight);
    r.Double(124, layout.marginFront);
    r.Double(122, layout.marginBack);
    // The two offsets are written for pins only; for plate fins the group ends after the four
    // margins.
    if (pins) {
        r.Double(125, layout.offsetWidthwise);
        r.Double(126, layout.offsetLengthwise);
    }
    w.EndGroup();
}

void WriteCrossflowFanRecord(const CCrossflowFanLayout& layout, const TLayoutReportArgs& args)
{
    if (args.writer->IsBrief())
        return;
    TLayoutRecord record(args);
    args.writer->BeginGroup(33);
    // The flow per area needs a face, and the layout gives its size: rotor length by L5, with no
    // depth because the face is a flat rectangle.
    record.FanProps(layout.fanProps, {layout.RotorLength(), layout.L5, 0});
    args.writer->EndGroup();
}

void WriteAxialFanRecord(const CFanHubShroudLayout& layout, const TLayoutReportArgs& args)
{
    if (args.writer->IsBrief())
        return;
    TLayoutRecord record(args);
    args.writer->BeginGroup(33);
    record.FanProps(layout.fanProps, {layout.size.x, layout.size.y, 0});
    // A hub diameter or shroud depth of zero leaves its row out instead of writing a zero.
    if (layout.hubDiameter > 0)
        record.rows.Double(269, layout.hubDiameter);
    if (layout.shroudDepth > 0)
        record.rows.Double(270, layout.shroudDepth);
    args.writer->EndGroup();
}

// Both array writers use these rows, so a changed id or order shows in both records. Id 76,
// between the counts and the pitches, is the component array's kind row.
void WriteLatticeRows(CPropsReportRecord& r, const TArrayLattice& lattice)
{
    r.Int(73, lattice.count[0]);
    r.Int(74, lattice.count[1]);
    r.Int(75, lattice.count[2]);
    r.Double(77, lattice.pitch[0]);
    r.Double(78, lattice.pitch[1]);
    r.Double(79, lattice.pitch[2]);
}

void WriteCompArrayRecord(const CCompArrayLayout& layout, const TLayoutReportArgs& args)
{
    if (args.writer->IsBrief())
        return;
    TLayoutRecord record(args);
    CPropsReportRecord& r = record.rows;
    args.writer->BeginGroup(33);
    r.Text(76, layout.props ? GetKindName(layout.props->GetKindIndex()) : QString());
    r.Vector(72, layout.elementSize);
    // Fan properties need a face to report flow per area, so they get a temporary one of the
    // element's size; other kinds are written without a component.
    if (layout.GetKindIndex() == kKindFAN)
        record.FanProps(layout.props, layout.elementSize);
    else
        record.Props(layout.props);
    WriteLatticeRows(r, layout.lattice);
    args.writer->EndGroup();
}

void WriteObjArrayRecord(const CObjArrayLayout& layout, const TLayoutReportArgs& args)
{
    if (args.writer->IsBrief())
        return;
    TLayoutRecord record(args);
    args.writer->BeginGroup(33);
    // Only the lattice is written: unlike the component array, this record has no kind, element
    // size or properties.
    WriteLatticeRows(record.rows, layout.lattice);
    args.writer->EndGroup();
}

void WriteLedRecord(const CLedLayout& layout, const TLayoutReportArgs& args)
{
    if (args.writer->IsBrief())
        return;
    TLayoutRecord record(args);
    CPropsReportRecord& r = record.rows;
    args.writer->BeginGroup(36);
    r.Double(241, layout.size.x);
    r.Double(242, layout.size.y);
    r.Double(325, layout.size.z);
    r.Double(205, layout.junctionBoard);
    // With option 1 both junction values are written, with any other option only junctionBoard.
    if (layout.resistanceOption == 1)
        r.Double(265, layout.junctionCase);
    r.Double(234, layout.current);
    r.Dependent(263, 357, layout.voltage);
    r.Double(326, layout.efficiency);
    args.writer->EndGroup();
}

} // namespace

// Each writer is stored under its layout's class, and the stored callback casts to that class
// without checking. The explicit template argument makes the compiler reject a writer for another
// layout type, so keep it when adding a line.
void RegisterLayoutReportRecords()
{
    RegisterLayoutRecord<CHollowBoxLayout>(&WriteHollowBoxRecord);
    RegisterLayoutRecord<CHeatSinkPinsLayout>(&WriteFinSinkRecord);
    RegisterLayoutRecord<CRadialHeatSinkLayout>(&WriteRadialRecord);
    RegisterLayoutRecord<CCrossflowFanLayout>(&WriteCrossflowFanRecord);
    RegisterLayoutRecord<CFanHubShroudLayout>(&WriteAxialFanRecord);
    RegisterLayoutRecord<CCompArrayLayout>(&WriteCompArrayRecord);
    RegisterLayoutRecord<CObjArrayLayout>(&WriteObjArrayRecord);
    RegisterLayoutRecord<CLedLayout>(&WriteLedRecord);
}
