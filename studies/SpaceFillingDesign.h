// The points of an optimisation study's global map, spread over the box of its parameters: the
// axial points through the box's centre first (when asked), then points placed one at a time where
// a repulsion energy is lowest, away from the points already placed, from their coordinates along
// every axis, from the faces of the box and from the planes where two of the point's own
// coordinates are equal. Placement works in the unit cube; points are mapped to the box and
// rounded on count axes. The same inputs always give the same map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TSpaceFillingDesign
{
public:
    using TPoint = std::vector<double>;

    // Placements stop after this many energy evaluations.
    static constexpr int32_t kMaxEvaluations = 10000;

    // Empty lists, dimension 0, no bounds, the random sequence from its start.
    void Init(bool axial);
    // Frees the bounds and every list, then sets d with bounds of 0 and no count axis.
    void SetDimension(int32_t dimension);
    // Nothing before SetDimension or for an axis outside it.
    void SetBounds(int32_t axis, double lower, double upper);
    void SetInteger(int32_t axis, bool integer);
    // Up to n points replace the output; false, with an empty output, when n is not above the
    // points placed already or the bounds are missing.
    bool Generate(int32_t count);
    int32_t GetCount() const { return int32_t(m_output.size()); }
    double GetValue(int32_t point, int32_t axis) const { return m_output[size_t(point)][size_t(axis)]; }
    // The repulsion energy of a unit-cube point against the placed points; infinite on a placed
    // point's coordinate, a face of the cube or a plane of two equal coordinates.
    double Energy(const TPoint& u) const;
    // A pattern search for a low-energy point from a random start; true when it converged,
    // false when it stopped at kMaxEvaluations.
    bool PlacePoint(TPoint& x);
    void Free();

    // The unit-cube points the energy repels from (the two seeds first).
    const std::vector<TPoint>& GetPlacedUnitPoints() const { return m_placedUnit; }
    // The coordinate a draw of the random sequence gives.
    double NextUnitRandom();

private:
    void Reset();
    double ToBox(int32_t axis, double u) const;

    int32_t m_dimension = 0;
    bool m_boundsSet = false;
    std::vector<double> m_lower, m_upper;
    std::vector<int32_t> m_integer;
    std::vector<TPoint> m_placed;     // in parameter units
    std::vector<TPoint> m_placedUnit; // in the unit cube
    std::vector<TPoint> m_output;
    bool m_axial = false;
    uint32_t m_random = 1;
};
