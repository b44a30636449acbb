// The ball grid array package: mold, die and attach on a substrate whose conductivity accounts
// for its copper trace layers, a via region under the die, a ball mask and solder balls laid out
// as rectangular rings from the outside in.
#pragma once

#include "packages/MoldedChipObjLayout.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <tuple>

class CChipObjLayout_Bga : public TMoldedChipObjLayout<CChipObjLayout_Bga>
{
    FX_DECLARE_SERIAL_FOR_LOADING(CChipObjLayout_Bga)

public:
    static constexpr uint32_t kSchema = 2;
    // A ball stands 0.8 of its diameter high.
    static constexpr double kBallHeightFactor = 0.8;

    // The defaults, without a document.
    CChipObjLayout_Bga();
    // The default values without the six default properties objects: the current schema reads
    // its own, and an older one is given the defaults before its inline values are read.
    explicit CChipObjLayout_Bga(fx::TForLoading);
    // Every field copied, the six properties objects cloned.
    CChipObjLayout_Bga(const CChipObjLayout_Bga& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CChipObjLayout_Bga>(*this); }
    void Build(CParametricObj& object) override;
    // Also true while the mold is no thicker than the substrate, or has no properties.
    bool CanDisableRadiation(double size) const override;
    // The tolerance along x and y, three times it along z.
    bool GetMinimumSizes(double& x, double& y, double& z) const override;
    bool IsSizeEditable(int32_t) const override { return false; }
    int32_t GetPackageType() const override { return kPackageBga; }

    // The standard library's row (metres): the defaults for the active document, then the values.
    void SetFromLibraryRow(const QString& packageName, double packageWidth, double packageLength,
                           double moldThick, double substrateThick, int32_t traceLayers, double dieW, double dieL,
                           int32_t balls, int32_t alongWidth, int32_t alongLength, double pitch, double diameter);

    // The ball positions (minimum corners) in ball order, at most count of them: rectangular rings
    // from the outside in, each ring's corner its last position; a ring one position wide is a
    // line, its corner last. Answers how many were given to each.
    static int64_t ForEachBallPosition(int32_t count, int32_t alongWidth, int32_t alongLength, double packageWidth,
                                       double packageLength, double pitch, double diameter,
                                       const std::function<void(double x, double y)>& each);

    double substrateThickness = 0.0;
    fx::RefPtr<CModelProps> substrateProps;
    int32_t traceLayerCount = 0;
    double traceLayerThickness = 0.0;
    double traceCoverage = 0.0; // percent
    fx::RefPtr<CModelProps> traceProps;
    int32_t viaCount = 0;
    double viaDiameter = 0.0;
    double viaPlatingThickness = 0.0;
    int32_t ballCount = 0;
    int32_t ballsAlongWidth = 0;
    int32_t ballsAlongLength = 0;
    double ballPitch = 0.0;
    double ballDiameter = 0.0;
    fx::RefPtr<CModelProps> ballProps;
    double maskThickness = 0.0;
    double maskConductivity = 0.0;
    fx::RefPtr<CModelProps> attachProps;

private:
    friend MoldedBase;
    // The defaults but the parts' properties objects.
    void SetDefaultValues(CDocFacade* doc);
    // The parts in their stored order, with their default material rows.
    static constexpr TMoldedPart<CChipObjLayout_Bga> kParts[] = {
        {&CChipObjLayout_Bga::moldProps, kMoldMaterial},
        {&CChipObjLayout_Bga::substrateProps, 2},
        {&CChipObjLayout_Bga::traceProps, 11},
        {&CChipObjLayout_Bga::ballProps, 5},
        {&CChipObjLayout_Bga::dieProps, 7},
        {&CChipObjLayout_Bga::attachProps, 9},
    };
    // Every value of its own the comparison takes but the parts' properties.
    auto Values() const
    {
        return std::tie(substrateThickness, traceLayerCount, traceLayerThickness, traceCoverage, viaCount, viaDiameter,
                        viaPlatingThickness, ballCount, ballsAlongWidth, ballsAlongLength, ballPitch, ballDiameter,
                        maskThickness, maskConductivity);
    }
    // The size beyond which the mold's radiation is negligible.
    double MoldExtent() const { return std::max({width, length, moldThickness}); }
    // The substrate's in-plane and through-plane conductivity with its trace layers.
    void SubstrateConductivity(double& inPlane, double& throughPlane) const;
    // The via region's through-plane conductivity from the substrate's.
    double ViaConductivity(double throughPlane) const;
};
