// Small closed solids for the STL tests, their STL bytes, and GTS's inside test as the oracle.
#pragma once

#include "exchange/StlRecords.h"

#include <QtCore/QByteArray>

#include <vector>

// Each component is one closed surface with outward normals (a cavity's surface faces inward).
using TStlSolidParts = std::vector<TStlTriangleArray>;

TStlTriangle MakeStlTriangle(const TPoint3d& a, const TPoint3d& b, const TPoint3d& c);
TStlTriangleArray AxisBox(const TPoint3d& lo, const TPoint3d& hi, bool inward = false);
TStlTriangleArray IcoSphere(const TPoint3d& centre, double radius, int subdivisions);
TStlTriangleArray Torus(const TPoint3d& centre, double major, double minor, int segments, int sides);
TStlTriangleArray Joined(const TStlSolidParts& parts);
// The prism of a polygon in the x-z plane (counter-clockwise, each corner seen from the first)
// from y0 to y1: one closed surface, outward.
TStlTriangleArray PrismAlongY(const std::vector<TPoint2d>& xz, double y0, double y1);

// Binary STL: 80-byte header, count, 50 bytes a facet (normals written as 0).
QByteArray BinaryStl(const TStlTriangleArray& triangles, const QByteArray& header = QByteArray());
QByteArray AsciiStl(const TStlTriangleArray& triangles, const char* lineEnd = "\n");

// The point lies inside an odd number of the parts, each asked of GTS as a closed surface.
class CGtsOracle
{
public:
    explicit CGtsOracle(const TStlSolidParts& parts);
    ~CGtsOracle();
    CGtsOracle(const CGtsOracle&) = delete;
    CGtsOracle& operator=(const CGtsOracle&) = delete;

    bool IsInside(const TPoint3d& p) const;

private:
    struct TPart;
    std::vector<TPart*> m_parts;
};
