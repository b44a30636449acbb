// The geometry the 3-D draw list gives each shape, in the object's own axes over (0, 0, 0) to
// (sx, sy, sz): cylinders (optionally textured), prisms, corner tetrahedra and pyramids, domes,
// inclined blocks, baffles and their outlines, and the flow arrow other drawings use too.
#pragma once

#include <cstdint>

class CTexture;
class IBoxFacePainter;
struct T3DArrow;

// A texture for the cylinder routine: the picture, its mapping word and the reference size.
struct TShapeTexture
{
    CTexture* texture = nullptr;
    int32_t mapping = 0;
    double referenceSize = 1;
};

// Centred on the z axis, from z = 0 to h.
void DrawCylinderShape(double rx, double ry, double h, const TShapeTexture* texture);
void DrawCylinderEdges(double rx, double ry, double h);
void DrawPrismShape(double sx, double sy, double sz, IBoxFacePainter* painter);
void DrawPrismEdges(double sx, double sy, double sz);
void DrawCornerTetrahedron(double sx, double sy, double sz, bool wire);
void DrawCornerPyramid(double sx, double sy, double sz, bool wire);
void DrawDome(double sx, double sy, double sz);
void DrawDomeEdges(double sx, double sy, double sz);
void DrawInclinedBlock(double sx, double sy, double sz, double t);
void DrawInclinedBlockEdges(double sx, double sy, double sz, double t);
void DrawSlopedQuad(double x, double y, double z, bool front, double offset, IBoxFacePainter* painter);
void DrawBaffle(double sx, double sy, double sz, IBoxFacePainter* painter);
void DrawBaffleEdges(double sx, double sy, double sz);
// A line of length L along the direction from the point and an arrowhead (tip at 2L); reversed,
// the tip touches the point.
void GLDrawArrow(const double point[3], bool reversed, double length, const double direction[3]);
// The arrow's line and wire head in the current axes.
void DrawArrow3D(const T3DArrow& arrow);
// A sphere of n slices and n stacks about a point.
void DrawSphere(double x, double y, double z, double radius, int n);
