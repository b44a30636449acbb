// The rectangular heat sink object (plate fins or pins). Its size is edited by moving the fin
// columns and rows and growing the base, without a rebuild.
#pragma once

#include "parametric/HeatSinkPinsLayout.h"
#include "parametric/ParametricObj.h"

class CHeatSinkPinsObj : public CParametricObj
{
    FX_DECLARE_SERIAL(CHeatSinkPinsObj)

public:
    static constexpr uint32_t kSchema = 4;
    static constexpr int32_t kPlateKindNameId = 671;
    static constexpr int32_t kPinKindNameId = 1321;

    CHeatSinkPinsObj();
    CHeatSinkPinsObj(const CHeatSinkPinsObj&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CHeatSinkPinsObj>(*this); }
    void Serialize(CArchive& ar) override;

    const CHeatSinkPinsLayout* GetPinsLayout() const { return LayoutAs<CHeatSinkPinsLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CHeatSinkPinsLayout); }
    bool HasLiveLayout() const override { return !HasFlags(kNodeSizeFixed); }
    // Writes the layout's fin type (0 plate fins, 1 pins); nothing without a layout.
    void SetFinType(int32_t type);

    int32_t GetKindNameId() const override;
    uint32_t GetEditKey() const override { return kPlateKindNameId; }
    int32_t GetIconIndex() const override { return 22; }
    bool HasSize() const override { return true; }
    bool HasEditableProps() const override { return true; }
    // Base extent in x and y; z the base and, when it holds fins, the fin group.
    TPoint3d GetSize() const override;
    void SetSize(double x, double y, double z) override;

    bool HasParam(int32_t type) const override;
    bool GetParam(int32_t type, double& value) const override;
    bool SetParam(int32_t type, double value) override;
};
