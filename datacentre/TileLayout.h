// A tile: one square of the raised floor or the drop ceiling that differs from the rest, a solid,
// perforated, cut-out, custom or missing tile. Its build makes the one component of the square
// and sets the tile at the floor or ceiling level of the room.
#pragma once

#include "datacentre/CoolMdlLayout.h"
#include "model/kinds/DependentProp.h"

#include <cstdint>

class CTileLayout : public CCoolMdlLayout
{
    FX_DECLARE_SERIAL(CTileLayout)

public:
    static constexpr uint32_t kSchema = 1;
    enum ETileType : int32_t { kSolid = 0, kPerforated = 1, kWithCutout = 2, kCustom = 3, kMissing = 4 };
    enum EPlacement : int32_t { kFloor = 0, kCeiling = 1 };
    static constexpr double kDefaultTileSize = 0.6096;

    // Width and depth from the active document's usable tile size.
    CTileLayout();
    CTileLayout(const CTileLayout&) = default;

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CTileLayout>(*this); }
    void Build(CParametricObj& object) override;
    bool IsSizeEditable(int32_t axis) const override { return axis != 1; }
    int32_t GetModelType() const override { return kTile; }

    bool IsSameAs(const CTileLayout& other) const;

    // The perforated tile's flow (m3/s) at its percent open and damper.
    double GetPerforatedFlow() const;
    // The damper's flow factor at an opening (%): 0 below 20 % and outside -1-101 %.
    static double GetDamperFactor(double percentOpen);

    int32_t TileType = kPerforated;
    double PercentOpen = 25.0;        // %
    double DamperPercentOpen = 100.0; // %
    bool HasDamper = false;
    double CutoutArea = 0.016129;  // m2
    double PressureDrop = 24.90889; // Pa
    CDependentPropImpl TileFlow{0.5403798}; // m3/s
    int32_t Placement = kFloor;
};
