// The Spalart-Allmaras one-equation model (standard constants, fully turbulent: no trip term):
// the modified viscosity nu~ carried by the air, produced by cb1 S~ nu~, destroyed by
// cw1 fw (nu~ / d)^2 at the wall distance d, diffused by (nu + nu~) / sigma with the cb2
// term, and nu_t = nu~ fv1. Without wall functions nu~ is 0 on the walls and their shear is
// the laminar one, which asks for wall cells in the viscous sublayer. With wall functions, for
// coarse grids, the wall cells' shear follows Spalding's law at their speed and distance and
// their nu~ is the model's own inner-layer value kappa u_tau y, and the cells beside them take
// the log profile's velocity gradient. Its equation is solved once per flow iteration, again
// while more than the task's share of cells comes out negative, on a local false time step of
// the task's time scale times each cell's convective passage (or its source's growth time).
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/turbulence/StrainRate.h"
#include "flowsolver/turbulence/TurbulenceModel.h"
#include "flowsolver/turbulence/TurbulenceSettings.h"
#include "flowsolver/turbulence/TurbulentTransport.h"
#include "flowsolver/turbulence/WallDistance.h"

#include <vector>

namespace flowsolver {

struct TSpalartAllmarasConstants
{
    double cb1 = 0.1355, cb2 = 0.622, sigma = 2.0 / 3.0, cv1 = 7.1, cw2 = 0.3, cw3 = 2.0;
    // Keep S~ above 0 where the near-wall term would take it below (Allmaras, Johnson and Spalart).
    double cv2 = 0.7, cv3 = 0.9;
    double Cw1() const;
};

// The nu~ whose eddy viscosity nu~ fv1(nu~ / nu) is the given one (m2/s).
double ModifiedViscosityOf(double eddyViscosity, double laminarViscosity);

class CSpalartAllmarasModel : public CTurbulenceModel
{
public:
    // nu~ starts, and comes in through openings and fixed flows, at the settings' level (an
    // eddy viscosity, m2/s). settings.model 6 takes wall functions, 5 none.
    CSpalartAllmarasModel(const CFlowBoundary& boundary, TWallDistance wallDistance, const TFluid& fluid,
                          const TTurbulenceSettings& settings);
    // The vorticity keeps pointers into this model's own arrays.
    CSpalartAllmarasModel(const CSpalartAllmarasModel&) = delete;
    CSpalartAllmarasModel& operator=(const CSpalartAllmarasModel&) = delete;

    // Inflows with their own level (an eddy viscosity) hold the nu~ of it on their faces.
    void SetInflows(const std::vector<TTurbulentInflow>& inflows);

    TTurbulenceResiduals Update(TFlowFields& fields) override;
    const std::vector<double>& WallViscosity() const override { return m_wallViscosity; }
    const std::vector<double>& YPlus() const override { return m_yPlus; }
    const std::vector<double>& ModifiedViscosity() const { return m_nuTilde; }
    const std::vector<char>* ResolvedWallCells() const override { return m_wallFunctions ? nullptr : &m_wallCell; }
    void LeaveNegative() override { m_transport.LeaveNegative(); }
    std::vector<std::pair<std::string, std::vector<double>*>> RestartArrays() override
    {
        return {{"MU_WALL", &m_wallViscosity}, {"NUTILDE", &m_nuTilde}};
    }
    void Restored(const TFlowFields& fields) override;

private:
    void SetWallCells(const TFlowFields& fields);
    TTurbulenceResiduals Solve(const TFlowFields& fields, const std::vector<double>& vorticity2);
    double EddyViscosity(size_t c) const;
    double OuterYPlus(size_t c, double eddy, double vorticity2) const;

    const CFlowBoundary& m_boundary;
    TWallDistance m_distance;
    TFluid m_fluid;
    TTurbulenceSettings m_settings;
    TSpalartAllmarasConstants m_constants;
    bool m_wallFunctions = true;
    std::vector<char> m_wallCell;
    std::vector<double> m_nuTilde, m_wallViscosity, m_yPlus, m_target;
    // Per cell, the area over the half width of its faces on plates: nu~ is 0 on a plate's faces
    // as on a solid's, a conductance to 0 from each side, while the transport couples nothing
    // through it.
    std::vector<double> m_plateFaces;
    size_t m_fluidCells = 0;
    CTurbulentTransport m_transport;
    CStrainRate m_vorticity;
};

} // namespace flowsolver
