// The standard k-epsilon model (Launder and Spalding) with wall functions: k and epsilon carried
// by the air (first-order upwind) and diffused by mu + mu_t / sigma, produced by mu_t G and
// destroyed implicitly; in each wall cell epsilon is the log layer's value at the cell's centre
// and k is produced by the wall shear, both from the velocity scale u* = C_mu^1/4 k^1/2, and the
// wall shear follows Spalding's law at y* = u* y / nu, so the same cells serve from the sublayer
// to the log layer. A value that falls below 0 is clipped to a small floor and counted.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/turbulence/StrainRate.h"
#include "flowsolver/turbulence/TurbulenceModel.h"
#include "flowsolver/turbulence/TurbulenceSettings.h"
#include "flowsolver/turbulence/TurbulentTransport.h"
#include "flowsolver/turbulence/WallDistance.h"

#include <vector>

namespace flowsolver {

struct TKEpsilonConstants
{
    double cMu = 0.09, c1 = 1.44, c2 = 1.92, sigmaK = 1.0, sigmaEpsilon = 1.3;
};

struct TInflowTurbulence
{
    double k = 0.0, epsilon = 0.0; // m2/s2, m2/s3
};

// k and epsilon of air coming in at a speed with a turbulence level of the settings' form: an
// intensity under the differential model, a kinematic eddy viscosity (m2/s) under the others.
TInflowTurbulence InflowTurbulence(const TTurbulenceSettings& settings, double level, const TFluid& fluid, double speed);

class CKEpsilonModel : public CTurbulenceModel
{
public:
    // k and epsilon start, and come in through openings and fixed flows, at the settings' level
    // on the reference velocity (InflowTurbulence).
    CKEpsilonModel(const CFlowBoundary& boundary, TWallDistance wallDistance, const TFluid& fluid,
                   const TTurbulenceSettings& settings, double referenceVelocity);
    ~CKEpsilonModel() override;

    // Inflows with their own level: their k and epsilon follow the patch's mean inflow speed.
    void SetInflows(std::vector<TTurbulentInflow> inflows) { m_inflows = std::move(inflows); }

    TTurbulenceResiduals Update(TFlowFields& fields) override;
    const std::vector<double>& WallViscosity() const override { return m_wallViscosity; }
    const std::vector<double>& YPlus() const override { return m_yPlus; }
    const std::vector<double>* TurbulentEnergy() const override { return &m_k; }
    const std::vector<double>& Dissipation() const { return m_epsilon; }
    std::vector<std::pair<std::string, std::vector<double>*>> RestartArrays() override
    {
        return {{"MU_WALL", &m_wallViscosity}, {"K", &m_k}, {"EPS", &m_epsilon}};
    }
    // The eddy viscosity and y+ follow from k and epsilon read back. The run's own y+ came from
    // the k of the iteration before, which the file does not hold: the same once converged.
    void Restored(const TFlowFields& fields) override;
    void LeaveNegative() override { m_kTransport.LeaveNegative(); }

private:
    // Element inflows' faces hold the k and epsilon of their own level.
    void HoldInflows(const TFlowFields& fields);
    // The wall-law y+ of a cell at the friction velocity its k gives.
    double YStar(size_t c, double uStar) const;
    // The log layer's epsilon at distance y from the wall for the cell's k.
    double LogLayerDissipation(double k, double y) const;

    const CFlowBoundary& m_boundary;
    TWallDistance m_distance;
    TFluid m_fluid;
    TTurbulenceSettings m_settings;
    TKEpsilonConstants m_constants;
    std::vector<char> m_wallCell;
    std::vector<double> m_k, m_epsilon, m_eddy, m_wallViscosity, m_yPlus;
    std::vector<double> m_uPlus; // each wall cell's last wall-law u+, the next one's first guess; 0: none
    double m_kFloor = 0.0, m_epsilonFloor = 0.0;
    double m_cMu75 = 0.0; // C_mu^3/4, the log layer's dissipation constant
    double m_referenceVelocity = 1.0;
    std::vector<TTurbulentInflow> m_inflows;
    CTurbulentTransport m_kTransport, m_epsilonTransport;
    CStrainRate m_strain;
};

} // namespace flowsolver
