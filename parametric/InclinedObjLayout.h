// The inclined block: a solid slab of constant vertical thickness whose faces rise uniformly
// along y, built as a row of pieces of two triangular prisms each (and a box in a shortened last
// piece), named "Segment-%02d" from 1.
#pragma once

#include "model/kinds/ModelProps.h"
#include "parametric/ObjLayout.h"

#include <cstdint>

class CInclinedObjLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CInclinedObjLayout)

public:
    static constexpr uint32_t kSchema = 0;
    // A slope longer than this many thicknesses is not cut into pieces.
    static constexpr double kMaxSlopeInThicknesses = 250;

    CInclinedObjLayout() = default;
    // The sizes copied, the properties cloned.
    CInclinedObjLayout(const CInclinedObjLayout& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CInclinedObjLayout>(*this); }
    void SetDefaults(CDocFacade* doc) override;
    void Build(CParametricObj& object) override;
    bool CanDisableRadiation(double size) const override;
    void DisableRadiationIfSmall(double size) override;
    bool GetMinimumSizes(double& x, double& y, double& z) const override;
    bool IsSizeEditable(int32_t) const override { return true; }
    bool IsEqual(const CObjLayout& other) const override;

    // Finite, positive sizes and thickness with the top at or above the thickness: anything else
    // (only a file holds it) gives no pieces.
    bool IsBuildable() const;

    fx::RefPtr<CModelProps> props;
    TPoint3d size;
    double thickness = 0.0;
};
