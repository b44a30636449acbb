// What bounds the flow on one grid block: the condition of every face on the block's six sides,
// the cells that solids block, and the faces whose normal velocity is held (walls, solids' faces,
// fixed-velocity faces). The element families fill it through their own files (Walls.h,
// Symmetry.h, Cyclic.h, Openings.h, FixedVelocityFaces.h, BlockedCells.h); Finish then derives
// the per-face states the equations read, so no equation asks an element anything per cell.
#pragma once

#include "flowsolver/core/BlockGrid.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace flowsolver {

// 0-based inclusive cell ranges.
struct TCellRange
{
    TIndex3 first{0, 0, 0};
    TIndex3 last{-1, -1, -1};
    bool Empty() const { return last[0] < first[0] || last[1] < first[1] || last[2] < first[2]; }
};

enum class ESideKind : uint8_t {
    Wall,          // no slip, moving tangentially at its wall velocity (0 for a still wall)
    Symmetry,      // no normal flow, no shear
    Opening,       // static pressure held at its gauge value; air flows in or out
    FixedVelocity, // the normal velocity held; air coming in has no tangential velocity
    Cyclic,        // joined to the face opposite
};

struct TSideFace
{
    ESideKind kind = ESideKind::Wall;
    double normalVelocity = 0.0;            // m/s along the axis (positive towards the higher side)
    double pressure = 0.0;                  // Pa, an opening's gauge pressure
    std::array<double, 3> wallVelocity{0, 0, 0}; // a wall's, or the tangential velocity of air held coming in
};

// How the tangential velocity of a momentum control volume meets a side face.
struct TTangentialCondition
{
    enum EKind : uint8_t {
        Free,   // no shear; air leaving carries the inner value out
        Held,   // the velocity at the face is the value below, with shear to it
        Inflow, // air coming in carries the value below, without shear
    };
    EKind kind = Free;
    double value = 0.0;
};

// The state of a velocity face after Finish.
enum class EFaceState : uint8_t { Solved, Held };

class CFlowBoundary
{
public:
    explicit CFlowBoundary(const CBlockGrid& grid);

    const CBlockGrid& Grid() const { return *m_grid; }

    // The side face of the cell on the side (0 low, 1 high) normal to the axis; only the
    // tangential indices of the cell count.
    TSideFace& Side(int axis, int side, const TIndex3& cell);
    const TSideFace& Side(int axis, int side, const TIndex3& cell) const;
    // Calls f(face) for the side faces of the range on that side.
    template <typename F>
    void ForSideFaces(int axis, int side, const TCellRange& range, F&& f);

    bool Cyclic(int axis) const { return m_cyclic[axis]; }
    void SetCyclicAxis(int axis) { m_cyclic[axis] = true; }

    std::vector<char>& BlockedCells() { return m_blocked; }
    bool Blocked(size_t cell) const { return m_blocked[cell] != 0; }
    const std::vector<char>& BlockedMask() const { return m_blocked; }

    // A face inside the block whose normal velocity is held (an element's face).
    void HoldInnerFace(int axis, const TIndex3& face, double velocity);
    // The fastest of those faces' velocities (m/s).
    double InnerHeldSpeed() const;

    // A face inside the block that a thin plate closes: no air through it, no slip on either side.
    void SetWallFace(int axis, const TIndex3& face);
    bool WallFace(int axis, size_t face) const { return !m_wallFaces[axis].empty() && m_wallFaces[axis][face] != 0; }
    // Those faces' marks by face index; empty where the axis has none.
    const std::vector<char>& WallFaces(int axis) const { return m_wallFaces[axis]; }

    // Air a flow source puts into a cell (m3/s; negative draws it out) and the speed it blows at.
    void AddMassSource(size_t cell, double volumeFlow, double speed);
    double MassSource(size_t cell) const { return m_sources.empty() ? 0.0 : m_sources[cell]; }
    double SourceSpeed() const { return m_sourceSpeed; }

    // Derives the face states; the fields' held faces take their values in ApplyHeldValues.
    void Finish();
    EFaceState FaceState(int axis, size_t face) const { return static_cast<EFaceState>(m_state[axis][face]); }
    void ApplyHeldValues(std::array<std::vector<double>, 3>& velocity) const;
    // The fastest held normal velocity, on the sides or inside the block (m/s), after Finish.
    double FastestHeldVelocity() const;

    // The condition the side face sets for the velocity component parallel to it, for air
    // flowing through it at the given outward velocity (m/s, positive leaving the block).
    TTangentialCondition Tangential(const TSideFace& face, int component, double outward) const;
    // Whether any side holds the pressure (so the pressure level is set by the boundary).
    bool HasPressureBoundary() const;
    // The mass a side lets in through held faces and the flow sources put in (kg/s per unit
    // density: m3/s), in and out.
    void HeldFlows(double& in, double& out) const;

private:
    size_t SideIndex(int axis, const TIndex3& cell) const;

    const CBlockGrid* m_grid;
    std::array<std::array<std::vector<TSideFace>, 2>, 3> m_sides;
    std::array<bool, 3> m_cyclic{false, false, false};
    std::vector<char> m_blocked;
    std::array<std::vector<uint8_t>, 3> m_state;
    std::array<std::vector<double>, 3> m_heldValue;
    struct TInnerFace
    {
        int axis;
        size_t face;
        double velocity;
    };
    std::vector<TInnerFace> m_inner;
    std::array<std::vector<char>, 3> m_wallFaces; // per face normal to each axis; empty while none
    std::vector<double> m_sources; // m3/s per cell; empty while there are none
    double m_sourceSpeed = 0.0;
};

template <typename F>
void CFlowBoundary::ForSideFaces(int axis, int side, const TCellRange& range, F&& f)
{
    TIndex3 at{0, 0, 0};
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    for (at[c] = std::max(range.first[c], 0); at[c] <= std::min(range.last[c], m_grid->Cells(c) - 1); ++at[c])
        for (at[b] = std::max(range.first[b], 0); at[b] <= std::min(range.last[b], m_grid->Cells(b) - 1); ++at[b])
            f(Side(axis, side, at));
}

// Asked for every face on the block's sides as the equations are assembled: inline.
inline size_t CFlowBoundary::SideIndex(int axis, const TIndex3& cell) const
{
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    return static_cast<size_t>(cell[c]) * m_grid->Cells(b) + cell[b];
}

inline TSideFace& CFlowBoundary::Side(int axis, int side, const TIndex3& cell)
{
    return m_sides[axis][side][SideIndex(axis, cell)];
}

inline const TSideFace& CFlowBoundary::Side(int axis, int side, const TIndex3& cell) const
{
    return m_sides[axis][side][SideIndex(axis, cell)];
}

inline TTangentialCondition CFlowBoundary::Tangential(const TSideFace& face, int component, double outward) const
{
    switch (face.kind) {
    case ESideKind::Wall: return {TTangentialCondition::Held, face.wallVelocity[component]};
    case ESideKind::FixedVelocity: return {TTangentialCondition::Held, face.wallVelocity[component]};
    case ESideKind::Opening:
        return outward < 0.0 ? TTangentialCondition{TTangentialCondition::Inflow, 0.0} : TTangentialCondition{};
    case ESideKind::Symmetry:
    case ESideKind::Cyclic: break;
    }
    return {};
}

} // namespace flowsolver
