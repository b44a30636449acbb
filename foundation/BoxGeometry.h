// Plain geometric records of the model (points, rectangles, axis-aligned boxes, 3 x 3 matrices)
// and the small numeric helpers that work on them. Tolerances are absolute lengths.
#pragma once

#include <cfloat>
#include <cmath>

struct TPoint2d
{
    double x = 0;
    double y = 0;

    bool Equals(const TPoint2d& p) const { return x == p.x && y == p.y; }
    // Per axis: lo when p is below lo, else the smaller of p and hi.
    static TPoint2d Clamp(const TPoint2d& p, const TPoint2d& lo, const TPoint2d& hi);

    friend TPoint2d operator+(const TPoint2d& a, const TPoint2d& b) { return {a.x + b.x, a.y + b.y}; }
    friend TPoint2d operator-(const TPoint2d& a, const TPoint2d& b) { return {a.x - b.x, a.y - b.y}; }
    friend TPoint2d operator*(const TPoint2d& a, double s) { return {a.x * s, a.y * s}; }
    friend bool operator==(const TPoint2d&, const TPoint2d&) = default;
};

TPoint2d Midpoint2d(const TPoint2d& a, const TPoint2d& b);

struct TRect2d
{
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;

    TPoint2d GetSize() const { return {x1 - x0, y1 - y0}; }
    // Closed: a point on the border is inside.
    bool Contains(const TPoint2d& p) const { return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1; }
    // Moves the rectangle so that its centre is p.
    void CenterAt(const TPoint2d& p);
    // Swaps corners per axis so that x0 <= x1 and y0 <= y1.
    void Normalize();

    friend bool operator==(const TRect2d&, const TRect2d&) = default;
};

// A point or a vector. Axis indices are 0 (x), 1 (y) and 2 (z).
struct TPoint3d
{
    double x = 0;
    double y = 0;
    double z = 0;

    double operator[](int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }
    double& operator[](int axis) { return axis == 0 ? x : (axis == 1 ? y : z); }

    // Every coordinate within t of q's (boundary included).
    bool EqualsWithin(const TPoint3d& q, double t) const;
    // Every coordinate within t of 0.
    bool IsSmall(double t) const;
    bool IsZero() const { return x == 0 && y == 0 && z == 0; }
    double Length() const;
    // Scales to unit length and returns the old length. A zero vector becomes non-finite.
    double Normalize();
    // Index of the largest (smallest) absolute coordinate; ties go to the lower index.
    int DominantAxis() const;
    int MinorAxis() const;

    friend TPoint3d operator+(const TPoint3d& a, const TPoint3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend TPoint3d operator-(const TPoint3d& a, const TPoint3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend TPoint3d operator*(const TPoint3d& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(const TPoint3d&, const TPoint3d&) = default;
};

TPoint3d CrossProduct(const TPoint3d& a, const TPoint3d& b);
double DotProduct(const TPoint3d& a, const TPoint3d& b);
// Exact equality of all three coordinates.
inline bool Point3Equal(const TPoint3d& a, const TPoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
// Per axis: lo when p is below lo, else the smaller of p and hi.
TPoint3d ClampPoint3d(const TPoint3d& p, const TPoint3d& lo, const TPoint3d& hi);

// An axis-aligned box. Empty: minima +DBL_MAX, maxima -DBL_MAX, so that including anything into
// it gives that thing's box. Default-constructed boxes are empty.
struct TBox3d
{
    double xmin = DBL_MAX;
    double ymin = DBL_MAX;
    double zmin = DBL_MAX;
    double xmax = -DBL_MAX;
    double ymax = -DBL_MAX;
    double zmax = -DBL_MAX;

    static TBox3d Empty() { return {}; }
    // The box spanned by two corner points (per axis the smaller and the larger).
    static TBox3d FromPoints(const TPoint3d& a, const TPoint3d& b);

    double Min(int axis) const { return axis == 0 ? xmin : (axis == 1 ? ymin : zmin); }
    double Max(int axis) const { return axis == 0 ? xmax : (axis == 1 ? ymax : zmax); }
    double& Min(int axis) { return axis == 0 ? xmin : (axis == 1 ? ymin : zmin); }
    double& Max(int axis) { return axis == 0 ? xmax : (axis == 1 ? ymax : zmax); }
    double Size(int axis) const { return Max(axis) - Min(axis); }
    TPoint3d GetMin() const { return {xmin, ymin, zmin}; }
    TPoint3d GetMax() const { return {xmax, ymax, zmax}; }

    void SetEmpty() { *this = TBox3d(); }
    void SetInfinite();
    void SetZero();
    bool IsEmpty() const;
    // max >= min on every axis.
    bool IsValid() const { return xmax >= xmin && ymax >= ymin && zmax >= zmin; }
    TPoint3d GetSize() const { return {xmax - xmin, ymax - ymin, zmax - zmin}; }
    TPoint3d GetCenter() const;

    // Grow to include b (or p); true when something changed.
    bool Include(const TBox3d& b);
    bool IncludePoint(const TPoint3d& p);
    // Minima - t, maxima + t (per axis for InflateBy).
    void Inflate(double t);
    void InflateBy(const TPoint3d& v);
    // When the boxes overlap or touch, this becomes their intersection and true is returned;
    // otherwise this becomes empty and false is returned.
    bool IntersectWith(const TBox3d& b);

    friend bool operator==(const TBox3d&, const TBox3d&) = default;
};

// Nine values, row by row.
struct TMatrix3
{
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    double& operator()(int row, int col) { return m[row * 3 + col]; }
    double operator()(int row, int col) const { return m[row * 3 + col]; }
    // Replaces the matrix by its inverse and returns the determinant. A singular matrix
    // (determinant exactly 0) is left unchanged and 0 returned.
    double Invert();
};

// The single rotation equal to rotating by angle a (radians) about unit axis A, then by b about
// unit axis B.
void ComposeRotations(double a, const TPoint3d& axisA, double b, const TPoint3d& axisB, double& angleOut,
                      TPoint3d& axisOut);

// Whether the ray from p along v passes through the box: it must cross two faces, or one when
// originCounts is set or p lies in the box (boundary included).
bool RayHitsBox(const TPoint3d& p, const TPoint3d& v, const TBox3d& box, bool originCounts);

// x rounded to n significant decimal digits (halves rounded up); 0 stays 0.
double RoundToSignificant(double x, int n);

// A model extent that is not positive and finite counts as one metre, so that sizes stored as
// fractions of it still round-trip.
inline double UsableModelExtent(double extent)
{
    return std::isfinite(extent) && extent > 0.0 ? extent : 1.0;
}
