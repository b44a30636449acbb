/*
 * Gives a cooling unit its default layout, icon, box geometry and standard-library setup. Facets
 * and segments come from GetSize() alone, so inlets and outlets do not alter them.
 * SetupStandardCRAC works on the layout the constructor created and replaces its values and
 * openings.
 */
#include "datacentre/CRAC.h"

#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL_FOR_LOADING(CCRAC, CCoolMdl, VERSIONABLE_SCHEMA | CCRAC::kSchema)

CCRAC::CCRAC() : CCoolMdl(new CCRACLayout)
{
    SetDescription(LoadString(IDS_DC_CRAC));
}

// A missing layout gets the same icon as a running unit.
int32_t CCRAC::GetIconIndex() const
{
    const CCRACLayout* layout = GetCRACLayout();
    return layout && layout->IsOff ? 65 : 54;
}

void CCRAC::GetFacet(int32_t index, TPolygonRecord& facet) const
{
    GetBoxFacet({}, GetSize(), index, facet);
}

void CCRAC::GetSegment(int32_t index, TSegmentRecord& segment) const
{
    GetBoxSegment({}, GetSize(), index, segment);
}

// The name is set even when there is no CCRACLayout; the check also makes the static_cast below
// valid.
void SetupStandardCRAC(CCRAC& crac, const QString& name, double flowRate, double outletAngle, double width,
                       double depth, double height, double returnT, double supplyT, double rise, int32_t count,
                       double size1, double size2, double offset2, const std::vector<double>& offsets1)
{
    crac.SetName(name);
    if (!crac.GetCRACLayout())
        return;
    auto* layout = static_cast<CCRACLayout*>(crac.GetLayoutForWrite());
    layout->Width = width;
    layout->Depth = depth;
    layout->Height = height;
    layout->FlowRate = flowRate;
    layout->UseOperatingPoint = true;
    layout->IsOff = layout->ConstantSupply = layout->UseThermostat = false;
    layout->ReturnT = returnT;
    layout->SupplyT = supplyT;
    layout->SupplyRise = rise;
    layout->OutletAngle = outletAngle;
    layout->TurningVane = layout->DuctAuto = false;
    layout->DuctHeight = 0.0;
    layout->Inlets.clear();
    layout->Outlets.clear();
    // The smallest bound wins: count 6 with three offsets gives three pairs, and a count of zero
    // or less gives none.
    const int32_t n = std::min({count, 4, static_cast<int32_t>(offsets1.size())});
    for (int32_t i = 0; i < n; ++i) {
        layout->Inlets.emplace_back(3, CFlow::kInlet, offsets1[size_t(i)], offset2, size1, size2);
        layout->Outlets.emplace_back(2, CFlow::kOutlet, offsets1[size_t(i)], offset2, size1, size2);
    }
}
