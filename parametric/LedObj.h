// The LED object: a parametric object around one resistor-model box (and its probe when the
// voltage follows the temperature), resized by a rebuild.
#pragma once

#include "parametric/LedLayout.h"
#include "parametric/ParametricObj.h"

class CLedObj : public CParametricObj
{
    FX_DECLARE_SERIAL(CLedObj)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr int32_t kKindNameId = 1697;

    CLedObj();
    // The layout and the parts cloned; the copy's body power reads the copy's own probe.
    CLedObj(const CLedObj& other);
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CLedObj>(*this); }
    void Serialize(CArchive& ar) override;

    const CLedLayout* GetLedLayout() const { return LayoutAs<CLedLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CLedLayout); }
    bool HasLiveLayout() const override { return !HasFlags(kNodeSizeFixed); }

    int32_t GetKindNameId() const override { return kKindNameId; }
    uint32_t GetEditKey() const override { return kKindNameId; }
    int32_t GetIconIndex() const override { return 59; }
    bool HasEditableProps() const override { return true; }
    // Every side above 0 (a product above 0 would take two negative sides).
    bool IsSizeValid(double x, double y, double z) const override { return x > 0 && y > 0 && z > 0; }
    TPoint3d GetSize() const override;
    // The layout takes the size, then the LED is built anew.
    void SetSize(double x, double y, double z) override;

private:
    // The generated body's temperature-dependent power reads the generated probe of this LED.
    void BindBodyPowerToOwnProbe();
};
