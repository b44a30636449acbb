// The grid lines of one axis of an STL solid's voxel grid: sorted coordinates, each a face line
// (a facet lies in it, so thinning keeps it) or a free line that thinning may remove.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class CStlGridLines
{
public:
    explicit CStlGridLines(double tolerance) : m_tolerance(tolerance) {}

    void Clear() { m_nodes.clear(); }
    int32_t GetCount() const { return static_cast<int32_t>(m_nodes.size()); }
    std::vector<double> GetCoordinates() const;
    // Whether the line nearest to the coordinate (within the tolerance) is free.
    bool IsFree(double coordinate) const;

    // A coordinate within the tolerance of a line joins it (free only when both are);
    // otherwise it becomes a new line.
    void Insert(double coordinate, bool free);
    // The same as inserting each coordinate in turn (the order decides which of several close
    // coordinates becomes the line), but by one sort rather than a search per coordinate.
    void InsertAll(const std::vector<double>& coordinates, const std::vector<uint8_t>& free);
    // The first and the last line become face lines.
    void MarkEndsAsFaceLines();
    // Equally spaced free lines in the gaps wider than accuracy percent of the extent, at most
    // ten times the line count over the whole extent. An accuracy that is not a positive number
    // adds none.
    void Refine(double accuracyPercent);
    // Free lines nearer than accuracy percent of the extent to the line kept before them go;
    // two face lines always stay.
    void Thin(double accuracyPercent);

private:
    // Coordinate -> free flag (1 free, 0 face line).
    std::map<double, int> m_nodes;
    double m_tolerance;
};
