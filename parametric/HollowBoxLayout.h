// The hollow box: up to six walls of one component kind around an outer size. Volumetric kinds
// make walls of the wall thickness inside the outer size; planar kinds make plates on its faces,
// their own thickness set to the wall thickness. A wall power is shared by face area.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/kinds/ModelProps.h"
#include "parametric/ObjLayout.h"

#include <cstdint>

class CHollowBoxLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CHollowBoxLayout)

public:
    static constexpr uint32_t kSchema = 2;
    // Side bits: x-min, x-max, y-min, y-max, z-min, z-max.
    static constexpr int32_t kAllSides = 0x3F;
    static constexpr double kMinimumSize = 0.001;

    CHollowBoxLayout() = default;
    // Every field copied, the wall properties cloned.
    CHollowBoxLayout(const CHollowBoxLayout& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CHollowBoxLayout>(*this); }
    void SetDefaults(CDocFacade* doc) override;
    void Build(CParametricObj& object) override;
    bool CanDisableRadiation(double size) const override;
    void DisableRadiationIfSmall(double size) override;
    bool GetMinimumSizes(double& x, double& y, double& z) const override;
    bool IsSizeEditable(int32_t) const override { return true; }
    bool IsEqual(const CObjLayout& other) const override;

    // The wall of a side bit (0-5): its string id and the size and translation of the wall.
    static uint32_t WallNameId(int32_t side);

    fx::RefPtr<CModelProps> props;
    double thickness = 0.0;
    TPoint3d size;
    int32_t sides = 0;
};
