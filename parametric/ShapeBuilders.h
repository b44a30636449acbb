// The shapes that no single component covers, built once from ordinary components into a plain
// group: a block with an elliptic hole, an elliptic cylinder sector (solid or hollow), a
// cylindrical cutout, a hollow cylinder wall and an inclined block. Each builder clears the group
// and fills it; every part carries its own clone of the properties, and the properties' power is
// then shared out over the parts (by volume; the hollow cylinder's plates by area). Parts are
// named "Segment-%02d" in the order made.
#pragma once

#include <array>
#include <cstdint>

class CGroupObj;
class CModelProps;

// Included quadrants in the order +x +y, -x +y, -x -y, +x -y.
using TQuadrants = std::array<bool, 4>;
inline constexpr TQuadrants kAllQuadrants = {true, true, true, true};

// The segment counts the block, sector and hollow cylinder dialogs offer, and the cutout's slab
// counts (3, 5, ... 21), by list index; 0 for an index outside the list.
int32_t SectorSegmentCount(int32_t index);
int32_t CutoutSegmentCount(int32_t index);

// The X x Y x Z block (origin at the hole's centre, z from 0) less the s-gon inscribed in the
// ellipse of semi-axes X/2, Y/2.
void BuildBlockWithHole(CGroupObj& group, double X, double Y, double Z, const CModelProps* props, int32_t segments,
                        const TQuadrants& quadrants);
// The block's parts added without clearing, numbered after counter; the new counter.
int32_t AddHoleSegments(CGroupObj& group, double X, double Y, double Z, const CModelProps* props, int32_t segments,
                        const TQuadrants& quadrants, int32_t counter);

// The s-gon inscribed in the ellipse X/2, Y/2 over z from 0 to Z; hollow, with a round interior of
// diameter D snapped to an outer polygon coordinate within 1 mm.
void BuildCylinderSector(CGroupObj& group, double X, double Y, double Z, const CModelProps* props, int32_t segments,
                         const TQuadrants& quadrants, bool hollow, double D);
// The largest interior diameter a sector of diameters X, Y and that many segments allows.
double SectorInteriorLimit(double X, double Y, int32_t segments);

// The ellipse a, b over z from 0 to Z as c cutout slabs in equal angle steps (named from 0).
void BuildCylinderCutout(CGroupObj& group, double a, double b, double Z, int32_t slabs);

// The wall of thickness t along the s-gon circumscribed about the ellipse a, b, from the angle
// start to end (radians); plates of the properties' kind.
void BuildHollowCylinder(CGroupObj& group, double a, double b, double Z, double start, double end,
                         const CModelProps* props, double t, int32_t sides);

// Whether the slab is too long for its depth to be cut into steps ((h / cos alpha) / d > 250).
bool InclinedBlockTooLong(double d, double h, double alpha);
// The slab between z = y tan(alpha) and that plus d, for x 0..w and y 0..h; end form bit 0 adds
// the start wedge, bit 1 the end wedge. False (the group left empty) for a slab too long.
bool BuildInclinedBlock(CGroupObj& group, double d, double h, double w, double o, double alpha,
                        const CModelProps* props, int32_t endForm);
