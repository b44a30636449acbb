// The board of a parametric board: a rectangular outline of a thickness with rectangular cutouts,
// and its material, entered or computed from a stack of layers.
#pragma once

#include "boards/PcbOwnedPart.h"
#include "model/tree/ObjBase.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class CVisualProps;

class CPcbBoardLayer : public CPcbOwnedPart
{
    FX_DECLARE_SERIAL(CPcbBoardLayer)

public:
    static constexpr uint32_t kSchema = 1;
    enum Method : int32_t { kEntered = 0, kFromMetalFraction = 1 };

    CPcbBoardLayer() = default;
    CPcbBoardLayer(const CPcbBoardLayer&) = default;
    void Serialize(CArchive& ar) override;

    double thickness = 0.0;         // m
    int32_t conductivityMethod = kEntered;
    double kLayer = 0.0;            // W/(m K), what the board computation uses
    double metalFraction = 0.0;     // 0-1
    double kMetal = 0.0;
    double kNonMetal = 0.0;
};

using TPcbBoardLayers = std::vector<std::unique_ptr<CPcbBoardLayer>>;

class CPcbBoardProps : public CPcbOwnedPart
{
    FX_DECLARE_SERIAL(CPcbBoardProps)

public:
    static constexpr uint32_t kSchema = 4;
    enum Method : int32_t { kEntered = 0, kFromLayers = 1 };

    // The defaults of SetDefaults.
    CPcbBoardProps();
    // The layers copied, the look cloned.
    CPcbBoardProps(const CPcbBoardProps& other);
    ~CPcbBoardProps() override;
    void Serialize(CArchive& ar) override;

    // No layers, entered conductivities of the profile's default, no power, the look of a solid
    // block, emissivity 0.9 switched on.
    void SetDefaults();
    // Through the stack (layers in series) and along it (in parallel); false, outputs untouched,
    // without layers, for a stack of no positive thickness, or when a result is not finite.
    bool ComputeLayerConductivities(double& throughPlane, double& inPlane) const;
    double GetTotalLayerThickness() const;

    CVisualProps* GetVisualProps() const { return m_visualProps.Get(); }
    void SetVisualProps(CVisualProps* look);

    int32_t conductivityMethod = kEntered;
    double kThroughPlane = 0.0; // W/(m K), z
    double kInPlane = 0.0;      // W/(m K), x and y
    TPcbBoardLayers layers;
    double power = 0.0;         // W
    double emissivity = 0.9;
    int32_t emissivityEnabled = 1;

private:
    fx::RefPtr<CVisualProps> m_visualProps;
    // The look an older file stored, which the solid block's default replaces: kept alive, because
    // the same archive may name it again.
    fx::RefPtr<CVisualProps> m_storedLook;
};

// A rectangle of the board's own x-y plane.
struct TPcbRect
{
    double xMin = 0.0, yMin = 0.0, xMax = 0.0, yMax = 0.0;
};

class CPcbBoardOutline_Rect : public CPcbOwnedPart, public TPcbRect
{
    FX_DECLARE_SERIAL(CPcbBoardOutline_Rect)

public:
    static constexpr uint32_t kSchema = 1;

    CPcbBoardOutline_Rect() { SetSquare(0.1); }
    CPcbBoardOutline_Rect(const CPcbBoardOutline_Rect&) = default;
    void Serialize(CArchive& ar) override;

    // (0, 0)-(size, size).
    void SetSquare(double size) { xMin = yMin = 0.0, xMax = yMax = size; }
};

class CPcbBoardCutout_Rect : public CPcbOwnedPart, public TPcbRect
{
    FX_DECLARE_SERIAL(CPcbBoardCutout_Rect)

public:
    static constexpr uint32_t kSchema = 1;

    CPcbBoardCutout_Rect() = default;
    CPcbBoardCutout_Rect(const CPcbBoardCutout_Rect&) = default;
    void Serialize(CArchive& ar) override;

    QString name;
};

using TPcbCutouts = std::vector<std::unique_ptr<CPcbBoardCutout_Rect>>;

class CPcbBoardGeom : public CPcbOwnedPart
{
    FX_DECLARE_SERIAL(CPcbBoardGeom)

public:
    static constexpr uint32_t kSchema = 1;

    CPcbBoardGeom() = default;
    CPcbBoardGeom(const CPcbBoardGeom& other);
    void Serialize(CArchive& ar) override;

    // A square outline of the size, 2 mm thick, no cutouts.
    void SetDefaults(double size);
    // No outline, no cutouts.
    void Clear();

    double thickness = 0.002; // m
    std::unique_ptr<CPcbBoardOutline_Rect> outline;
    TPcbCutouts cutouts;
};

class CPcbBoard : public CPcbOwnedPart
{
    FX_DECLARE_SERIAL(CPcbBoard)

public:
    static constexpr uint32_t kSchema = 1;

    CPcbBoard() = default;
    CPcbBoard(const CPcbBoard& other);
    void Serialize(CArchive& ar) override;

    // A new square geometry of the size and default material.
    void SetDefaults(double size);

    std::unique_ptr<CPcbBoardGeom> geometry;
    std::unique_ptr<CPcbBoardProps> properties;
};
