// The computer-room air conditioner: it takes the room's warm air in through its inlets and blows
// it back cooled through its outlets, usually down into the raised floor.
#pragma once

#include "datacentre/CRACLayout.h"
#include "datacentre/CoolMdl.h"
#include "platform/StringIds.h"

#include <vector>

class CCRAC : public CCoolMdl
{
    FX_DECLARE_SERIAL_FOR_LOADING(CCRAC)

public:
    static constexpr uint32_t kSchema = 0;

    CCRAC();
    // Without the default layout and description, which the archive replaces.
    explicit CCRAC(fx::TForLoading) : CCoolMdl(fx::kForLoading) {}
    CCRAC(const CCRAC&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CCRAC>(*this); }
    void Serialize(CArchive& ar) override { SerializeCoolMdl(ar); }
    CObjLayout* NewLayoutForInlineRead() const override { return new CCRACLayout; }

    const CCRACLayout* GetCRACLayout() const { return LayoutAs<CCRACLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CCRACLayout); }

    int32_t GetIconIndex() const override;
    int32_t GetKindNameId() const override { return IDS_DC_CRAC; }
    bool HasEditableProps() const override { return true; }
    void WriteReport(CReportWriter& writer) const override;
    int32_t GetMountLevel() const override { return 0; }

    int32_t GetFacetCount() const override { return 12; }
    void GetFacet(int32_t index, TPolygonRecord& facet) const override;
    int32_t GetSegmentCount() const override { return 12; }
    void GetSegment(int32_t index, TSegmentRecord& segment) const override;
};

// A CRAC from a row of the standard library (no rebuild): up to four inlet/outlet pairs.
void SetupStandardCRAC(CCRAC& crac, const QString& name, double flowRate, double outletAngle, double width,
                       double depth, double height, double returnT, double supplyT, double rise, int32_t count,
                       double size1, double size2, double offset2, const std::vector<double>& offsets1);
