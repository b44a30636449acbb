// The algebraic (LVEL) eddy viscosity for the coarse grids of electronics and rooms: each cell's
// velocity scale comes from Spalding's law of the wall at its wall distance and local speed, its
// eddy viscosity from the law's slope there, kept whole near walls and falling towards the
// passage's middle to the share C of it (the shear falls to nothing there, the law's slope does
// not). The shear on walls follows the same law at the wall cell, whatever the cell's size.
#pragma once

#include "flowsolver/core/FlowFields.h"
#include "flowsolver/discretisation/FlowControls.h"
#include "flowsolver/turbulence/TurbulenceModel.h"
#include "flowsolver/turbulence/TurbulenceSettings.h"
#include "flowsolver/turbulence/WallDistance.h"

#include <vector>

namespace flowsolver {

class CAlgebraicModel : public CTurbulenceModel
{
public:
    CAlgebraicModel(const CBlockGrid& grid, const std::vector<char>& blocked, TWallDistance wallDistance,
                    const TFluid& fluid, const TTurbulenceSettings& settings);

    // New viscosities from the present velocities, under-relaxed by the damper into
    // fields.viscosity; the wall viscosities at once (they follow the wall cells' velocities).
    TTurbulenceResiduals Update(TFlowFields& fields) override;

    const std::vector<double>& WallViscosity() const override { return m_wallViscosity; }
    const std::vector<double>& YPlus() const override { return m_yPlus; }
    const TWallDistance& Distance() const { return m_distance; }
    std::vector<std::pair<std::string, std::vector<double>*>> RestartArrays() override
    {
        return {{"MU_WALL", &m_wallViscosity}};
    }
    // y+ and the wall viscosities from the velocities read back, as the last update set them.
    void Restored(const TFlowFields& fields) override;

private:
    // The law of the wall at a cell's speed and wall distance: its y+ and wall viscosity; u+.
    double SetWallLaw(const TFlowFields& fields, const TIndex3& at, size_t c, double nu);

    const CBlockGrid& m_grid;
    const std::vector<char>& m_blocked;
    TWallDistance m_distance;
    TFluid m_fluid;
    TTurbulenceSettings m_settings;
    std::vector<double> m_wallViscosity, m_yPlus;
};

} // namespace flowsolver
