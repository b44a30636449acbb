// The cooling device's layout: a supplemental cooler of one of 19 preset models (in-row units,
// units hung over the racks, units above the aisle) that set its size, flow, thermal model and
// openings at once, with its working status.
#pragma once

#include "datacentre/CoolMdlLayout.h"

class CCoolDeviceLayout : public CCoolMdlLayout
{
    FX_DECLARE_SERIAL(CCoolDeviceLayout)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr int32_t kModelTypeCount = 19;
    enum EStatus : int32_t { kFullyOperational = 0, kCoolingFailed = 1, kSwitchedOff = 2 };
    // How the body is drawn, by model type.
    enum EShape : int32_t { kBox = 0, kHungProfile = 1, kOverheadProfile = 2 };

    CCoolDeviceLayout();
    CCoolDeviceLayout(const CCoolDeviceLayout&) = default;

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CCoolDeviceLayout>(*this); }
    void Build(CParametricObj& object) override;
    int32_t GetModelType() const override { return kCoolDevice; }

    // The preset of ModelType (none outside 0-18).
    void ApplyModelPreset();
    bool IsSameAs(const CCoolDeviceLayout& other) const;
    // A model type outside 0-18 stands, draws and builds as a box.
    EShape GetShape() const;
    // 0 on the floor for the floor models, 2 hung with the top at the ceiling.
    int32_t GetMountLevel() const;

    int32_t ModelType = 0;
    int32_t Status = kFullyOperational;
    CFlowArray Inlets;
    CFlowArray Outlets;
    // The model type whose default looks the body mesh carries (not stored).
    int32_t TexturedModelType = 1;
};
