/*
 * Gathers what elements say about the block's sides, blocked cells, plates and held faces, and
 * turns it into one state and one held value per velocity face. Finish does that step, so whatever
 * shapes a face has to be recorded before it; ApplyHeldValues then copies the held values into the
 * velocity arrays. The side records and mass sources are also read directly, by
 * HasPressureBoundary and HeldFlows, which do not depend on Finish.
 */
#include "flowsolver/boundary/FlowBoundary.h"

#include "flowsolver/core/CellWalk.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

CFlowBoundary::CFlowBoundary(const CBlockGrid& grid) : m_grid(&grid)
{
    for (int a = 0; a < 3; ++a) {
        const size_t count = static_cast<size_t>(grid.Cells((a + 1) % 3)) * grid.Cells((a + 2) % 3);
        for (auto& side : m_sides[a])
            side.assign(count, TSideFace{});
    }
    m_blocked.assign(grid.CellCount(), 0);
}

void CFlowBoundary::HoldInnerFace(int axis, const TIndex3& face, double velocity)
{
    m_inner.push_back({axis, m_grid->FaceShape(axis).Index(face), velocity});
}

// Reads the recorded list and not the derived values, so it already answers before Finish.
double CFlowBoundary::InnerHeldSpeed() const
{
    double speed = 0.0;
    for (const TInnerFace& inner : m_inner)
        speed = std::max(speed, std::fabs(inner.velocity));
    return speed;
}

void CFlowBoundary::SetWallFace(int axis, const TIndex3& face)
{
    // The marks are made with the first plate on the axis; until then the array stays empty, which
    // WallFace reads as no plate.
    if (m_wallFaces[axis].empty())
        m_wallFaces[axis].assign(m_grid->FaceShape(axis).Count(), 0);
    m_wallFaces[axis][m_grid->FaceShape(axis).Index(face)] = 1;
}

void CFlowBoundary::AddMassSource(size_t cell, double volumeFlow, double speed)
{
    if (m_sources.empty())
        m_sources.assign(m_grid->CellCount(), 0.0);
    // Sources sharing a cell add up to their net flow, while the speed kept is the largest
    // magnitude of them.
    m_sources[cell] += volumeFlow;
    m_sourceSpeed = std::max(m_sourceSpeed, std::fabs(speed));
}

void CFlowBoundary::Finish()
{
    const TArrayShape& cells = m_grid->CellShape();
    for (int a = 0; a < 3; ++a) {
        const TArrayShape& faces = m_grid->FaceShape(a);
        // Both arrays start afresh, so running Finish again leaves nothing of an earlier result.
        m_state[a].assign(faces.Count(), static_cast<uint8_t>(EFaceState::Solved));
        m_heldValue[a].assign(faces.Count(), 0.0);
        const int n = cells.n[a];
        ForEachCell(faces, [&](const TIndex3& at, size_t f) {
            const int along = at[a];
            TIndex3 low = at, high = at;
            // On the block's sides one of the two is no real cell (-1 or n), so the branches below
            // replace it or pick the other before indexing.
            low[a] = along - 1;
            bool held = false;
            double value = 0.0;
            if (along == 0 || along == n) {
                if (m_cyclic[a]) {
                    // Face n is face 0 again: solved there, copied here.
                    low[a] = n - 1;
                    high[a] = 0;
                    // With 10 cells, face 0 lies between cells 9 and 0, and a solid in either one
                    // closes it.
                    held = along == n || Blocked(cells.Index(low)) || Blocked(cells.Index(high));
                } else {
                    const TIndex3 cell = along == 0 ? high : low;
                    const TSideFace& side = Side(a, along == 0 ? 0 : 1, cell);
                    // An opening with air behind it is the one side face left to be solved. A
                    // solid behind the face closes it, so even a fixed velocity there is held at
                    // 0.
                    held = side.kind != ESideKind::Opening || Blocked(cells.Index(cell));
                    if (side.kind == ESideKind::FixedVelocity && !Blocked(cells.Index(cell)))
                        value = side.normalVelocity;
                }
            } else {
                held = Blocked(cells.Index(low)) || Blocked(cells.Index(high)) || WallFace(a, f);
            }
            if (held) {
                m_state[a][f] = static_cast<uint8_t>(EFaceState::Held);
                m_heldValue[a][f] = value;
            }
        });
    }
    // Comes last so that an element's velocity overrides what the neighbouring cells or a plate
    // gave the face; of two entries for one face the later stands.
    for (const TInnerFace& inner : m_inner) {
        m_state[inner.axis][inner.face] = static_cast<uint8_t>(EFaceState::Held);
        m_heldValue[inner.axis][inner.face] = inner.velocity;
    }
}

void CFlowBoundary::ApplyHeldValues(std::array<std::vector<double>, 3>& velocity) const
{
    for (int a = 0; a < 3; ++a) {
        const size_t count = velocity[a].size();
        for (size_t f = 0; f < count; ++f)
            if (m_state[a][f] == static_cast<uint8_t>(EFaceState::Held))
                velocity[a][f] = m_heldValue[a][f];
    }
}

double CFlowBoundary::FastestHeldVelocity() const
{
    double speed = 0.0;
    for (const auto& values : m_heldValue)
        for (double v : values)
            speed = std::max(speed, std::fabs(v));
    return speed;
}

bool CFlowBoundary::HasPressureBoundary() const
{
    for (int a = 0; a < 3; ++a)
        for (const auto& side : m_sides[a])
            for (const TSideFace& face : side)
                if (face.kind == ESideKind::Opening && !m_cyclic[a])
                    return true;
    return false;
}

void CFlowBoundary::HeldFlows(double& in, double& out) const
{
    in = out = 0.0;
    const TArrayShape& cells = m_grid->CellShape();
    for (int a = 0; a < 3; ++a) {
        if (m_cyclic[a])
            continue;
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            TIndex3 at{0, 0, 0};
            at[a] = side == 0 ? 0 : cells.n[a] - 1;
            for (at[c] = 0; at[c] < cells.n[c]; ++at[c])
                for (at[b] = 0; at[b] < cells.n[b]; ++at[b]) {
                    const TSideFace& face = Side(a, side, at);
                    if (face.kind != ESideKind::FixedVelocity || Blocked(cells.Index(at)))
                        continue;
                    // On side 1 a velocity of -0.5 m/s is 0.5 inward; through a cell face of 0.1
                    // by 0.2 m it counts 0.01 m3/s as in.
                    const double inward = (side == 0 ? 1.0 : -1.0) * face.normalVelocity;
                    const double flow = inward * m_grid->Width(b, at[b]) * m_grid->Width(c, at[c]);
                    (flow > 0.0 ? in : out) += std::abs(flow);
                }
        }
    }
    for (double source : m_sources)
        (source > 0.0 ? in : out) += std::fabs(source);
}

} // namespace flowsolver
