// The blower: a centrifugal fan in a scroll housing of length L (x), width W (y) and thickness T
// (z), with a round inlet of diameter d in one or both z faces and an outlet of height H at the
// top of the x-max face. It generates the housing body, the walls as boxes, a gauge over each
// inlet and the fan plane across the outlet, and keeps a mesh of the curved scroll, which the
// object draws itself and the solver receives as the housing's surface.
#pragma once

#include "grid/SurfaceRecords.h"
#include "model/kinds/Props_FANx.h"
#include "parametric/ObjLayout.h"

#include <cstdint>

class CBlowerObjLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CBlowerObjLayout)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr uint32_t kHousingColor = 0x3C3C3C;
    static constexpr int32_t kInletPoints = 60;

    // The defaults, with new fan properties and an empty mesh.
    CBlowerObjLayout();
    // Dimensions, switches and mesh copied; the fan properties cloned, never shared.
    CBlowerObjLayout(const CBlowerObjLayout& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CBlowerObjLayout>(*this); }
    void Build(CParametricObj& object) override;
    bool IsEqual(const CObjLayout& other) const override;

    // Dimensions that give a housing whose boxes all have a positive size and whose scroll
    // outline is simple: finite, 0 < d < W, 0.1 T < H <= W, 0.2 T < W <= L and T > 0. Only a file
    // can hold others; they build nothing.
    bool IsConsistent() const;
    // Replaces the facets and segments from the dimensions (empty when they are not consistent).
    void GenerateHousingMesh();
    // The closed outline of the scroll in the xy plane, counter-clockwise from the top (c, W).
    std::vector<TPoint2d> ScrollContour() const;

    double L = 0.24;
    double W = 0.2;
    double d = 0.1;
    double H = 0.07;
    double T = 0.1;
    bool inletZMin = false;
    bool inletZMax = true;
    fx::RefPtr<CProps_FAN> fanProps;
    TTriangleArray facets;
    TSegmentArray segments;
};
