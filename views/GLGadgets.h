// Small self-drawn 3-D symbols that keep their geometry in display lists: the axes triad of the
// 3-D views' bottom-left corner, the gravity arrow of the top-left corner, and the fan and vent
// symbols the draw list puts on fans and vents. The layouts (fan radius and side strips, vent
// cells and holes, the arrow's turn) are plain functions as well.
#pragma once

#include "foundation/BoxGeometry.h"
#include "views/GLDrawable.h"
#include "views/GLGlyphs.h"

#include <QtGui/QFont>

#include <cstdint>
#include <optional>

// Four lines from the tip (0, 0, z + h) to the base points at +-b and the loop through them.
void GLDrawWireArrowHead(double b, double h, double z);

class TGLAxesTriadSW : public IGLResListener
{
public:
    ~TGLAxesTriadSW() override = default;
    void CreateGLResources() override;
    void ReleaseGLResources() override { m_lists.Free(); }
    // Without a font the letters are left out.
    void SetLabelFont(const std::optional<QFont>& font) { m_font = font; }
    bool HasLetters() const { return m_font.has_value(); }
    void Draw();
    TGLDisplayLists& GetLists() { return m_lists; }

    uint32_t colours[3] = {0x191980, 0x198019, 0x801919}; // x, y, z as 0x00BBGGRR

private:
    TGLDisplayLists m_lists;
    std::optional<QFont> m_font;
    float m_centres[3][2] = {};
};

class TGLDirVector : public IGLResListener
{
public:
    ~TGLDirVector() override = default;
    void CreateGLResources() override;
    void ReleaseGLResources() override { m_lists.Free(); }
    void SetLabelFont(const std::optional<QFont>& font) { m_font = font; }
    // Below 1e-15 in length: along +z.
    void SetDirection(double x, double y, double z);
    const TPoint3d& GetDirection() const { return m_direction; }
    // Degrees between +z and the direction.
    double GetAngle() const { return m_angle; }
    void Draw();
    TGLDisplayLists& GetLists() { return m_lists; }

    uint32_t arrowColour = 0;
    uint32_t cubeColour = 0x0080FF;
    uint32_t labelColour = 0;

private:
    TGLDisplayLists m_lists;
    std::optional<QFont> m_font;
    float m_centre[2] = {};
    TPoint3d m_direction{0, 0, 1};
    double m_angle = 0;
};

// The fan symbol's size on a flat box: radius m = min of the half sizes, and the strips beside
// the central square (on the longer side's two ends) that a solid symbol fills.
struct TFanLayout
{
    double radius = 0;
    double centre[2] = {};
    int stripAxis = -1; // 0 x, 1 y; -1 none (a square face)
    double strips[2][4] = {}; // x0, y0, x1, y1
};
TFanLayout ComputeFanLayout(const TBox3d& box);

class TGLFanGadget : public IGLResListener
{
public:
    ~TGLFanGadget() override = default;
    void CreateGLResources() override;
    void ReleaseGLResources() override { m_lists.Free(); }
    // A symbol on the z-minimum face of the flat box; sense -1, 0, +1.
    void Draw(const TBox3d& box, const double flow[3], int sense, bool solid, bool hideArrows);
    TGLDisplayLists& GetLists() { return m_lists; }

private:
    TGLDisplayLists m_lists;
};

// The vent plate's cells: the longer side (x when equal) in 7, the other in n; holes at the
// (7 - 1) x (n - 1) interior grid points. A plate of no size has cell 0 and no holes.
struct TVentLayout
{
    int longAxis = 0;
    double cell[2] = {};  // along x, y
    int cells[2] = {};    // along x, y
    int holes = 0;
};
TVentLayout ComputeVentLayout(const TBox3d& box);

class TGLVentGadget : public IGLResListener
{
public:
    ~TGLVentGadget() override = default;
    void CreateGLResources() override {}
    void ReleaseGLResources() override {}
    void Draw(const TBox3d& box, bool draw);
};
