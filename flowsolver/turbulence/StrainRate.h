// The squared strain rate G = 2 S_ij S_ij of the cells, which the eddy viscosity turns into
// turbulence production (P = mu_t G), or the squared vorticity. Gradients from the cell-centre velocities: a wall's own
// velocity on a wall side or a solid's face, no gradient through open, symmetry and fixed-flow
// sides, the cell across on a cyclic one; the normal derivatives from the staggered faces.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/FlowFields.h"

#include <array>
#include <vector>

namespace flowsolver {

// Cells a wall-function model puts in the log layer (its wall cells) and every cell's wall distance.
struct TLogLayerCells
{
    const std::vector<char>* wallCells = nullptr;
    const std::vector<double>* distance = nullptr;
};

class CStrainRate
{
public:
    // The boundary (and the log-layer cells' arrays) outlive this. With logLayer, a cell beside a
    // wall cell takes the log profile's velocity gradient across it, as a wall-function model
    // assumes the profile there.
    explicit CStrainRate(const CFlowBoundary& boundary, TLogLayerCells logLayer = {});
    // G of every cell (0 in blocked ones) from the present velocities; the array is kept, and
    // refilled by the next call, so an iteration allocates nothing.
    const std::vector<double>& Squared(const TFlowFields& fields) { return Fill(fields, false); }
    // The squared vorticity 2 W_ij W_ij (the square of its magnitude) from the same gradients, in
    // the same kept array.
    const std::vector<double>& VorticitySquared(const TFlowFields& fields) { return Fill(fields, true); }

private:
    const std::vector<double>& Fill(const TFlowFields& fields, bool vorticity);
    // The cells [first, end) of the row at (j, k), all amid air, side by side without branches.
    void FillAmidRun(const TFlowFields& fields, int j, int k, int first, int end, double sign);

    const CFlowBoundary& m_boundary;
    TLogLayerCells m_logLayer;
    // Cells inside the block along every axis with air across all six faces (no solid, plate or
    // side), whose neighbours are one step away: tabled once, as the boundary stays as built.
    std::vector<char> m_amidAir;
    std::array<std::vector<double>, 3> m_centre; // the cell-centre velocities
    std::vector<double> m_squared;
};

} // namespace flowsolver
