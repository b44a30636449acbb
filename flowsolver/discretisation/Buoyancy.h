// The air's buoyancy: the body force (rho(T) - rho_ref) g on each velocity face's control volume,
// rho from the fluid's density curve over temperature and rho_ref the curve's value at the
// temperature level, which is also the density of the mass fluxes. The pressure solved is so the
// static pressure less its hydrostatic part rho_ref g.x; with a linear curve the force is the
// Boussinesq one, -rho_ref beta (T - T_ref) g.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"

#include <array>
#include <vector>

namespace flowsolver {

// A piecewise-linear curve of density over temperature, its end values beyond its points.
struct TDensityCurve
{
    std::vector<double> temperature, density; // K ascending, kg/m3
    double At(double t) const;
    bool Varies() const;
};

class CBuoyancy
{
public:
    CBuoyancy(const CFlowBoundary& boundary, TDensityCurve curve, const std::array<double, 3>& gravity,
              double referenceTemperature);

    // Gravity is on and the density changes with temperature: there is a force to compute.
    bool Active() const { return m_active; }
    double ReferenceDensity() const { return m_referenceDensity; }
    // The force on each solved velocity face (N), 0 on held faces.
    void Forces(const std::vector<double>& cellTemperature, std::array<std::vector<double>, 3>& force) const;

private:
    const CFlowBoundary& m_boundary;
    TDensityCurve m_curve;
    std::array<double, 3> m_gravity;
    double m_referenceDensity;
    bool m_active;
    mutable std::vector<double> m_excess; // rho - rho_ref per cell
};

} // namespace flowsolver
