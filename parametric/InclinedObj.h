// The inclined block object: no dialog of its own; a size change rebuilds the pieces.
#pragma once

#include "parametric/InclinedObjLayout.h"
#include "parametric/ParametricObj.h"

class CInclinedObj : public CParametricObj
{
    FX_DECLARE_SERIAL(CInclinedObj)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr int32_t kKindNameId = 1522;

    CInclinedObj();
    CInclinedObj(const CInclinedObj&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CInclinedObj>(*this); }
    void Serialize(CArchive& ar) override;

    const CInclinedObjLayout* GetInclinedLayout() const { return LayoutAs<CInclinedObjLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CInclinedObjLayout); }
    bool HasLiveLayout() const override { return !HasFlags(kNodeSizeFixed); }

    int32_t GetKindNameId() const override { return kKindNameId; }
    uint32_t GetEditKey() const override { return kKindNameId; }
    int32_t GetIconIndex() const override { return 21; }
    bool IsSizeValid(double, double, double) const override { return true; }
    TPoint3d GetSize() const override { return GetBoxExtent(); }
    // Each axis at or above its minimum takes the new size; the pieces are then built anew,
    // without the old looks.
    void SetSize(double x, double y, double z) override;
};
