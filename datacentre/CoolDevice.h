// The cooling device, a supplemental cooler in the room: an in-row unit drawn as its box, or a
// unit hung over the racks or above the aisle drawn as its side profile extruded along its width.
#pragma once

#include "datacentre/CoolDeviceLayout.h"
#include "datacentre/CoolMdl.h"

#include <vector>

class CCoolDevice : public CCoolMdl
{
    FX_DECLARE_SERIAL_FOR_LOADING(CCoolDevice)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr int32_t kKindNameId = 5350;

    CCoolDevice();
    // Without the default layout, which the archive replaces.
    explicit CCoolDevice(fx::TForLoading) : CCoolMdl(fx::kForLoading) {}
    CCoolDevice(const CCoolDevice&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CCoolDevice>(*this); }
    void Serialize(CArchive& ar) override { SerializeCoolMdl(ar); }
    CObjLayout* NewLayoutForInlineRead() const override { return new CCoolDeviceLayout; }

    const CCoolDeviceLayout* GetDeviceLayout() const { return LayoutAs<CCoolDeviceLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CCoolDeviceLayout); }

    int32_t GetIconIndex() const override { return 55; }
    int32_t GetKindNameId() const override { return kKindNameId; }
    bool HasEditableProps() const override { return true; }
    void WriteReport(CReportWriter& writer) const override;
    int32_t GetMountLevel() const override;

    // 12 for the box, 20 and 44 for the two profiles.
    int32_t GetFacetCount() const override;
    void GetFacet(int32_t index, TPolygonRecord& facet) const override;
    // 12 for the box, 15 and 36 for the two profiles.
    int32_t GetSegmentCount() const override;
    void GetSegment(int32_t index, TSegmentRecord& segment) const override;

    // The side profile (y, z) points of a profile shape; empty for the box.
    std::vector<TPoint2d> GetProfile() const;
};

// A device from a row of the standard library: its name and model type only (no preset).
void SetupStandardCoolDevice(CCoolDevice& device, const QString& name, int32_t modelType);
