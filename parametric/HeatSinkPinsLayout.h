// The rectangular heat sink's layout: a base plate with a row of plate fins (fin type 0) or a
// field of pins (fin type 1), optionally tapered, extruded from the base material or bonded into
// grooves with an adhesive, or a compact porous model of the fins that the solver resolves.
// x is widthwise, y lengthwise, z the height; lengths in metres.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/kinds/ModelProps.h"
#include "parametric/ObjLayout.h"

#include <cstdint>

class CHeatSinkPinsLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CHeatSinkPinsLayout)

public:
    static constexpr uint32_t kSchema = 7;
    enum EFinType : int32_t { kPlateFins = 0, kPins = 1 };
    enum EConstruction : int32_t { kExtruded = 0, kBonded = 1 };
    static constexpr int32_t kShapeBox = 1;
    static constexpr int32_t kShapeCylinder = 3;
    // A fit within this is a fit (sizes typed in the dialogs' units).
    static constexpr double kFitTolerance = 1e-7;

    CHeatSinkPinsLayout() = default;
    // Every field copied, the three properties objects cloned.
    CHeatSinkPinsLayout(const CHeatSinkPinsLayout& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CHeatSinkPinsLayout>(*this); }
    // The materials and sizes of a new sink (the fin type stays), then ResetGeometry.
    void SetDefaults(CDocFacade* doc) override;
    void SetDefaultsWithSize(CDocFacade* doc, double x, double y, double z) override;
    void Build(CParametricObj& object) override;
    bool CanDisableRadiation(double size) const override;
    void DisableRadiationIfSmall(double size) override;
    bool GetMinimumSizes(double& x, double& y, double& z) const override;
    // Every axis but the length of plate fins, which follows the base.
    bool IsSizeEditable(int32_t axis) const override { return !(finType == kPlateFins && axis == 1); }
    bool IsEqual(const CObjLayout& other) const override;

    // The fins' geometry from the base: five fins a base width / 11 wide, pitch 2.5 fin widths.
    void ResetGeometry();
    // The pitches that spread the fins evenly over the base between the margins.
    double EvenPitchX() const;
    double EvenPitchY() const;
    // Take the even pitch, or the fin length that the base leaves; false (nothing changed) when
    // the fins do not fit. With one column (row) the pitch stays and the fin alone must fit.
    bool FitPitchX();
    bool FitPitchY();
    bool FitPlateLength();
    // Whether a legacy layout can be rebuilt as it is.
    bool IsConvertible() const;

    // The modelled fin width: the tip width of tapered box fins, the mean of tapered cylinders.
    double ModelledFinWidth() const;
    // Fin positions, and the components a build makes of them, fit the model's int32 counts.
    bool CountsFit() const;
    static bool CountsFit(int64_t widthwise, int64_t lengthwise, bool threeParts);
    bool HasTaperedBoxFins() const { return tapered != 0 && finShape != kShapeCylinder; }

    fx::RefPtr<CModelProps> baseProps;
    double baseThickness = 0.0;
    fx::RefPtr<CModelProps> finProps;
    TPoint3d finSize; // width, length, height of one fin or pin
    int32_t finShape = -1;
    int32_t numberWidthwise = 0;
    int32_t numberLengthwise = 0;
    double marginLeft = 0.0, marginRight = 0.0, marginFront = 0.0, marginBack = 0.0;
    double offsetWidthwise = 0.0, offsetLengthwise = 0.0;
    int32_t finType = kPins;
    double baseWidth = 0.0, baseLength = 0.0;
    int32_t tapered = 0;
    double tipWidth = 0.0;
    int32_t construction = kExtruded;
    double grooveWidth = 0.0, grooveDepth = 0.0;
    fx::RefPtr<CModelProps> adhesiveProps;
    int32_t cellsBetweenFins = 0;
    int32_t cellsAlongHeight = 0;
    int32_t cellsAlongLength = 0;
    int32_t legacy = 0;
    double pitchWidthwise = 0.0, pitchLengthwise = 0.0;
    int32_t notConvertible = 0;
    int32_t compact = 0;
};

// New properties of a sink's materials: aluminium for the base and fins, the glue's contact
// resistance; they take the document's values when one is given.
fx::RefPtr<CModelProps> MakeHeatSinkMetal(CDocFacade* doc);
fx::RefPtr<CModelProps> MakeHeatSinkAdhesive(CDocFacade* doc);
