// The parametric board: a parametric group whose layout (always a CPcbLayout) describes a board
// with cutouts and the components placed on it, and regenerates them as plain components.
#pragma once

#include "boards/PcbLayout.h"
#include "parametric/ParametricObj.h"

class CPcbObj : public CParametricObj
{
    FX_DECLARE_SERIAL(CPcbObj)

public:
    static constexpr uint32_t kSchema = 3;
    static constexpr int32_t kKindNameId = 678;
    static constexpr int32_t kIconIndex = 27;

    // An empty layout, filled with its defaults.
    CPcbObj();
    CPcbObj(const CPcbObj&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CPcbObj>(*this); }
    void Serialize(CArchive& ar) override;

    const CPcbLayout* GetPcbLayout() const { return LayoutAs<CPcbLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CPcbLayout); }

    int32_t GetKindNameId() const override { return kKindNameId; }
    int32_t GetIconIndex() const override { return kIconIndex; }
    bool HasEditableProps() const override { return true; }
};
