/*
 * Connects the rack object to its layout, which holds the dimensions: a typed height goes into the
 * layout and a rebuild follows, while size, faces and edges are computed from it on each call.
 * SetupStandardRack fills a layout from given values and leaves the rebuild to its caller.
 */
#include "datacentre/Rack.h"

#include "platform/StringIds.h"
#include "platform/StringTable.h"

FX_IMPLEMENT_SERIAL_FOR_LOADING(CRack, CCoolMdl, VERSIONABLE_SCHEMA | CRack::kSchema)

CRack::CRack() : CCoolMdl(new CRackLayout)
{
    SetDescription(LoadString(IDS_DC_RACK));
}

void CRack::SetSize(double, double y, double)
{
    if (!GetRackLayout())
        return;
    CCoolMdlLayout* layout = GetCoolLayoutForWrite();
    double minimum[3] = {};
    layout->GetMinimumSizes(minimum[0], minimum[1], minimum[2]);
    // A height below the minimum, or NaN, is ignored, but the rebuild runs all the same.
    if (y >= minimum[1])
        layout->Height = y;
    Rebuild();
}

TPoint3d CRack::GetSize() const
{
    const CRackLayout* layout = GetRackLayout();
    return layout ? TPoint3d{layout->Width, layout->Height, layout->GetEffectiveDepth()} : TPoint3d{};
}

void CRack::GetFacet(int32_t index, TPolygonRecord& facet) const
{
    const TPoint3d size = GetSize();
    GetBoxFace({0, 0, -size.z}, {size.x, size.y, 0}, index, facet);
}

void CRack::GetSegment(int32_t index, TSegmentRecord& segment) const
{
    const TPoint3d size = GetSize();
    GetBoxSegment({0, 0, -size.z}, {size.x, size.y, 0}, index, segment);
}

void SetupStandardRack(CRack& rack, const QString& name, double width, double depth, double height,
                       int32_t flowConfiguration, double flowRate, double heatLoad, double inletTemperatureC,
                       double ductA, double ductB, double ductC, double ductD)
{
    rack.SetName(name);
    if (!rack.GetRackLayout())
        return;
    auto* layout = static_cast<CRackLayout*>(rack.GetLayoutForWrite());
    layout->Width = width;
    layout->Depth = depth;
    layout->Height = height;
    layout->FlowConfiguration = flowConfiguration;
    layout->DuctA = ductA;
    layout->DuctB = ductB;
    layout->DuctC = ductC;
    layout->DuctD = ductD;
    layout->DuctHeight = 0.0;
    // DuctA alone decides whether there is a duct.
    layout->HasTopExhaustDuct = ductA > 0.0;
    // Celsius to kelvin: 25 becomes 298.15.
    layout->MaxInletTemperature = inletTemperatureC + 273.15;
    // A default layout already holds one whole-rack item; kept, it would make two, and
    // CRackLayout::Build treats a rack as whole only with exactly one.
    layout->Items.RemoveAll();
    RackItem& whole = layout->Items.AppendDefault();
    whole.Type = RackItem::kWholeRack;
    whole.Height = height;
    whole.FlowRate = flowRate;
    whole.HeatLoad = heatLoad;
    whole.FlowGiven = flowRate != 0.0 ? 1 : 0;
}
