// The blower object: its layout generates the housing's parts and keeps the scroll mesh, which
// the object hands to the views and the solver as its own geometry. Its size is not edited in
// place; only its dialog changes the layout.
#pragma once

#include "parametric/BlowerObjLayout.h"
#include "parametric/ParametricObj.h"
#include "parametric/RenderGeometry.h"

class CBlowerObj : public CParametricObj, public IRenderGeometry
{
    FX_DECLARE_SERIAL(CBlowerObj)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr uint32_t kEditKey = 1718;

    CBlowerObj();
    // The layout cloned, then the parts built anew, so the copy's fan shares the copy's fan
    // properties.
    CBlowerObj(const CBlowerObj& other);
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CBlowerObj>(*this); }
    void Serialize(CArchive& ar) override;

    const CBlowerObjLayout* GetBlowerLayout() const { return LayoutAs<CBlowerObjLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CBlowerObjLayout); }

    uint32_t GetEditKey() const override { return kEditKey; }
    int32_t GetIconIndex() const override;
    bool HasEditableProps() const override { return true; }
    // The housing's extent (L, W, T).
    TPoint3d GetSize() const override;
    // Only from another blower: its layout is shared, then the parts are built anew.
    void CopyPropsFrom(CNodeObj* other) override;

    int32_t GetFacetCount() const override;
    void GetFacet(int32_t index, TPolygonRecord& facet) const override;
    int32_t GetSegmentCount() const override;
    void GetSegment(int32_t index, TSegmentRecord& segment) const override;
};
