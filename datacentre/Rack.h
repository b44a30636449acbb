// The rack, a server cabinet standing on the room's floor. Its front is the plane z = 0 and it
// extends backwards to z = -depth (with the rear door); only its height is typed in place.
#pragma once

#include "datacentre/CoolMdl.h"
#include "datacentre/RackLayout.h"
#include "platform/StringIds.h"

class CRack : public CCoolMdl
{
    FX_DECLARE_SERIAL_FOR_LOADING(CRack)

public:
    static constexpr uint32_t kSchema = 0;

    CRack();
    // Without the default layout and description, which the archive replaces.
    explicit CRack(fx::TForLoading) : CCoolMdl(fx::kForLoading) {}
    CRack(const CRack&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CRack>(*this); }
    void Serialize(CArchive& ar) override { SerializeCoolMdl(ar); }
    CObjLayout* NewLayoutForInlineRead() const override { return new CRackLayout; }

    const CRackLayout* GetRackLayout() const { return LayoutAs<CRackLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CRackLayout); }

    // Only the height is taken (when not below the minimum), then the rebuild.
    void SetSize(double x, double y, double z) override;
    // The depth with the rear door.
    TPoint3d GetSize() const override;
    int32_t GetIconIndex() const override { return 56; }
    int32_t GetKindNameId() const override { return IDS_DC_RACK; }
    bool HasEditableProps() const override { return true; }
    void WriteReport(CReportWriter& writer) const override;
    int32_t GetMountLevel() const override { return 0; }

    // The six faces of the box behind the front (z from -depth to 0), each one polygon.
    int32_t GetFacetCount() const override { return 6; }
    void GetFacet(int32_t index, TPolygonRecord& facet) const override;
    int32_t GetSegmentCount() const override { return 12; }
    void GetSegment(int32_t index, TSegmentRecord& segment) const override;
};

// A rack from a row of the standard library (no rebuild): one Whole Rack item of its height.
void SetupStandardRack(CRack& rack, const QString& name, double width, double depth, double height,
                       int32_t flowConfiguration, double flowRate, double heatLoad, double inletTemperatureC,
                       double ductA, double ductB, double ductC, double ductD);
