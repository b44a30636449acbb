// The radial heat sink: a stack of round fins of one diameter joined by centre posts, optionally
// standing on a contact post; every part a solid cylinder of one material. z is the stack's axis.
#pragma once

#include "model/kinds/ModelProps.h"
#include "parametric/ObjLayout.h"

#include <cstdint>

class CRadialHeatSinkLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CRadialHeatSinkLayout)

public:
    static constexpr uint32_t kSchema = 1;

    CRadialHeatSinkLayout() = default;
    // Every field copied, the material cloned.
    CRadialHeatSinkLayout(const CRadialHeatSinkLayout& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CRadialHeatSinkLayout>(*this); }
    void SetDefaults(CDocFacade* doc) override;
    void SetDefaultsWithSize(CDocFacade* doc, double x, double y, double z) override;
    void Build(CParametricObj& object) override;
    bool CanDisableRadiation(double size) const override;
    void DisableRadiationIfSmall(double size) override;
    bool GetMinimumSizes(double& x, double& y, double& z) const override;
    // Only the height, while the fins fit it.
    bool IsSizeEditable(int32_t axis) const override;
    bool IsEqual(const CObjLayout& other) const override;

    // The gap between fins; 0 for fewer than two fins.
    double GetFinGap() const;
    double GetTotalVolume() const;
    // The generated children the fins make (fins, the posts between them, the contact post) fit
    // the tree's int32 count.
    static bool CountFits(int64_t fins);

    fx::RefPtr<CModelProps> material;
    int32_t numberOfFins = 0;
    double finDiameter = 0.0;
    double finThickness = 0.0;
    double centrePostDiameter = 0.0;
    int32_t contactPost = 1;
    double postHeight = 0.0;
    double postDiameter = 0.0;
    double height = 0.0;
    int32_t cellsBetweenFins = 0;
    int32_t cellsAlongDiameter = 0;
};
