// The report records of the IC package layouts: the package's body first, then each type's
// groups (mold, substrate, vias, balls, mask, leads, air gap, die, attach). Nothing in brief mode.
#include "checks/LayoutReportRecord.h"

#include "model/kinds/Props_SBL.h"
#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_DEL.h"
#include "packages/ChipObjLayout_Dip.h"
#include "packages/ChipObjLayout_Qfp.h"
#include "packages/ChipObjLayout_RES.h"
#include "packages/ChipObjLayout_TO2.h"

namespace {

// The identifiers that CReportGroupScope takes to open a group of rows.
enum EPackageGroup : int32_t {
    kGroupBody = 52,
    kGroupMold = 53,
    kGroupSubstrate = 54,
    kGroupVia = 55,
    kGroupDie = 56,
    kGroupAttach = 57,
    kGroupBalls = 58,
    kGroupMask = 59,
    kGroupLeads = 60,
    kGroupAirGap = 61,
};

// Rows are shared between groups: kRowThickness appears under the body, mold, die and others, so
// the open group tells which part a row describes.
enum EPackageRow : int32_t {
    kRowConductivity = 162,
    kRowConductivityVector = 163,
    kRowEmissivity = 103,
    kRowWidth = 274,
    kRowLength = 275,
    kRowThickness = 276,
    kRowModel = 277,
    kRowTotal = 278,
    kRowAlongWidth = 279,
    kRowAlongLength = 280,
    kRowDiameter = 281,
    kRowHeight = 283,
    kRowPitch = 284,
};
constexpr int32_t kConductivityTable = 350;

const CProps_SBL* Solid(const fx::RefPtr<CModelProps>& props)
{
    // Null for an empty pointer as well as for properties of another type; callers then leave out
    // the material rows.
    return dynamic_cast<const CProps_SBL*>(props.Get());
}

// Every package record starts with its body: the package size and its model, detailed or compact.
void WriteBody(const CChipObjLayout& layout, CPropsReportRecord& r)
{
    // The group lasts as long as this object, so the rows must be written before the function
    // ends.
    CReportGroupScope group(r.Writer(), kGroupBody);
    r.Double(kRowWidth, layout.width);
    r.Double(kRowLength, layout.length);
    r.Double(kRowThickness, layout.thickness);
    r.Enum(kRowModel, layout.model);
}

void WriteSizes(CPropsReportRecord& r, double width, double length, double thickness)
{
    r.Double(kRowWidth, width);
    r.Double(kRowLength, length);
    r.Double(kRowThickness, thickness);
}

// The mold's conductivity along the axes and its emissivity, when the layout has a mold.
void WriteMoldMaterial(CPropsReportRecord& r, const fx::RefPtr<CModelProps>& mold)
{
    // Without solid properties the mold group still keeps the size rows its caller has written.
    if (const CProps_SBL* block = Solid(mold)) {
        const fx::TConductivity& k = block->GetConductivity();
        r.Vector(kRowConductivityVector, k[0], k[1], k[2]);
        r.Double(kRowEmissivity, block->GetEmissivity());
    }
}

void WriteDie(CPropsReportRecord& r, double width, double length, double thickness, const fx::RefPtr<CModelProps>& die)
{
    CReportGroupScope group(r.Writer(), kGroupDie);
    WriteSizes(r, width, length, thickness);
    // Conductivity and heat source depend on the die's properties; the sizes above are written
    // regardless.
    if (const CProps_SBL* block = Solid(die)) {
        // The die's conductivity may vary with temperature, so it goes out with a table identifier
        // instead of as a plain number.
        r.Dependent(kRowConductivity, kConductivityTable, block->GetTemperatureConductivity());
        WriteHeatSourceRows(block->GetHeatSource(), r);
    }
}

void WriteAttach(CPropsReportRecord& r, double thickness, const fx::RefPtr<CModelProps>& props)
{
    CReportGroupScope group(r.Writer(), kGroupAttach);
    r.Double(kRowThickness, thickness);
    // Unlike the die's, this row is written even when the layout has no properties for the part,
    // so PartConductivity receives whatever pointer the layout holds.
    r.Double(kRowConductivity, CChipObjLayout::PartConductivity(props.Get()));
}

void WriteLeads(CPropsReportRecord& r, int32_t count, double height, double width, double pitch,
                const fx::RefPtr<CModelProps>& props)
{
    // The height is the caller's choice, because the package types derive it differently.
    CReportGroupScope group(r.Writer(), kGroupLeads);
    r.Int(kRowTotal, count);
    r.Double(kRowHeight, height);
    r.Double(kRowWidth, width);
    r.Double(kRowPitch, pitch);
    r.Double(kRowConductivity, CChipObjLayout::PartConductivity(props.Get()));
}

void WriteAirGap(CPropsReportRecord& r, double thickness)
{
    CReportGroupScope group(r.Writer(), kGroupAirGap);
    r.Double(kRowThickness, thickness);
}

// A package type's groups after the body.
template <class Layout>
using TWriteGroups = void (*)(const Layout&, TLayoutRecord&);

// Every package record: nothing in brief mode, else the body and then the type's own groups.
template <class Layout, TWriteGroups<Layout> writeGroups>
void WritePackageRecord(const Layout& layout, const TLayoutReportArgs& args)
{
    // Tested before the record is built, so brief mode does no work on the layout.
    if (args.writer->IsBrief())
        return;
    TLayoutRecord record(args);
    // The body comes first for each type, and the type's own groups follow in the order its
    // function writes them.
    WriteBody(layout, record.rows);
    writeGroups(layout, record);
}

template <class Layout, TWriteGroups<Layout> writeGroups>
void RegisterPackageRecord()
{
    // The group writer is a template argument, so each pair of type and writer becomes a plain
    // function whose address can be registered without carrying any state.
    RegisterLayoutRecord<Layout>(&WritePackageRecord<Layout, writeGroups>);
}

// The mold of a leaded package: its sizes and its material.
void WriteMold(CPropsReportRecord& r, double width, double length, double thickness,
               const fx::RefPtr<CModelProps>& mold)
{
    CReportGroupScope group(r.Writer(), kGroupMold);
    WriteSizes(r, width, length, thickness);
    WriteMoldMaterial(r, mold);
}

// A package layout of a type without groups of its own has its body only.
void WriteNoGroups(const CChipObjLayout&, TLayoutRecord&) {}

void WriteResistorGroups(const CChipObjLayout_RES& layout, TLayoutRecord& record)
{
    // The resistor's properties write their own rows; no group is opened here.
    record.Props(layout.resistor);
}

void WriteNetworkGroups(const CChipObjLayout_DEL& layout, TLayoutRecord& record)
{
    CPropsReportRecord& r = record.rows;
    CReportGroupScope group(r.Writer(), kGroupMold);
    // This type takes the mold's sizes from the package itself, so the mold group repeats the
    // three sizes of the body.
    WriteSizes(r, layout.width, layout.length, layout.thickness);
}

void WriteBgaGroups(const CChipObjLayout_Bga& layout, TLayoutRecord& record)
{
    CPropsReportRecord& r = record.rows;
    {
        // The braces end each group before the next one opens; without them the groups would stay
        // open together until the function returns.
        CReportGroupScope group(r.Writer(), kGroupMold);
        // Only the thickness is written for this mold, which is why WriteMold, with its three
        // sizes, is not used.
        r.Double(kRowThickness, layout.moldThickness);
        WriteMoldMaterial(r, layout.moldProps);
    }
    {
        CReportGroupScope group(r.Writer(), kGroupSubstrate);
        r.Double(kRowThickness, layout.substrateThickness);
        r.Double(kRowConductivity, CChipObjLayout::PartConductivity(layout.substrateProps.Get()));
    }
    {
        CReportGroupScope group(r.Writer(), kGroupVia);
        r.Double(kRowDiameter, layout.viaDiameter);
    }
    {
        CReportGroupScope group(r.Writer(), kGroupBalls);
        r.Int(kRowTotal, layout.ballCount);
        // The total and the counts along the two sides are separate fields of the layout; the
        // total is not computed from them here.
        r.Int(kRowAlongWidth, layout.ballsAlongWidth);
        r.Int(kRowAlongLength, layout.ballsAlongLength);
        r.Double(kRowDiameter, layout.ballDiameter);
        r.Double(kRowConductivity, CChipObjLayout::PartConductivity(layout.ballProps.Get()));
    }
    {
        CReportGroupScope group(r.Writer(), kGroupMask);
        r.Double(kRowThickness, layout.maskThickness);
        // The mask's conductivity is a plain number in the layout, while the substrate's and the
        // balls' come from properties.
        r.Double(kRowConductivity, layout.maskConductivity);
    }
    WriteDie(r, layout.dieWidth, layout.dieLength, layout.dieThickness, layout.dieProps);
    WriteAttach(r, layout.attachThickness, layout.attachProps);
}

void WriteDipGroups(const CChipObjLayout_Dip& layout, TLayoutRecord& record)
{
    CPropsReportRecord& r = record.rows;
    WriteMold(r, layout.moldWidth, layout.moldLength, layout.moldThickness, layout.moldProps);
    // The leads are put at half the mold's thickness: a mold 3.0 thick gives a lead height of 1.5.
    WriteLeads(r, layout.leadCount, layout.moldThickness / 2, layout.leadWidth, layout.leadPitch, layout.leadProps);
    WriteAirGap(r, layout.airGap);
    WriteDie(r, layout.dieWidth, layout.dieLength, layout.dieThickness, layout.dieProps);
    // Attach and paddle are reported as one layer: 0.02 and 0.2 give a thickness of 0.22, with the
    // conductivity taken from the paddle's properties.
    WriteAttach(r, layout.attachThickness + layout.paddleThickness, layout.paddleProps);
}

void WriteQfpGroups(const CChipObjLayout_Qfp& layout, TLayoutRecord& record)
{
    CPropsReportRecord& r = record.rows;
    WriteMold(r, layout.width, layout.length, layout.moldThickness, layout.moldProps);
    // The leads stand at the level of the leadframe, half the mold up less half the die.
    const double leadLevel = layout.moldThickness / 2 + layout.airGap - layout.dieThickness / 2;
    // With a mold of 1.4, an air gap of 0.1 and a die of 0.3 the level is 0.7 + 0.1 - 0.15 = 0.65.
    WriteLeads(r, layout.leadCount, leadLevel, layout.leadWidth, layout.leadPitch, layout.leadProps);
    WriteAirGap(r, layout.airGap);
    WriteDie(r, layout.dieWidth, layout.dieLength, layout.dieThickness, layout.dieProps);
    WriteAttach(r, layout.attachThickness + layout.paddleThickness, layout.paddleProps);
}

void WriteToGroups(const CChipObjLayout_TO2& layout, TLayoutRecord& record)
{
    CPropsReportRecord& r = record.rows;
    // The width comes from the package and the length from the mold. This type writes no air gap
    // group.
    WriteMold(r, layout.packageWidth, layout.moldLength, layout.moldThickness, layout.moldProps);
    WriteLeads(r, layout.leadCount, layout.moldThickness / 2, layout.leadWidth, layout.leadPitch, layout.leadProps);
    WriteDie(r, layout.dieWidth, layout.dieLength, layout.dieThickness, layout.dieProps);
    WriteAttach(r, layout.attachThickness + layout.paddleThickness, layout.paddleProps);
}

} // namespace

void RegisterPackageReportRecords()
{
    // A writer must take exactly the layout type it is paired with, or the template does not
    // compile. WriteNoGroups therefore serves the base layout only, and a new package type needs a
    // writer of its own and a line here.
    RegisterPackageRecord<CChipObjLayout, &WriteNoGroups>();
    RegisterPackageRecord<CChipObjLayout_RES, &WriteResistorGroups>();
    RegisterPackageRecord<CChipObjLayout_DEL, &WriteNetworkGroups>();
    RegisterPackageRecord<CChipObjLayout_Bga, &WriteBgaGroups>();
    RegisterPackageRecord<CChipObjLayout_Dip, &WriteDipGroups>();
    RegisterPackageRecord<CChipObjLayout_Qfp, &WriteQfpGroups>();
    RegisterPackageRecord<CChipObjLayout_TO2, &WriteToGroups>();
}
