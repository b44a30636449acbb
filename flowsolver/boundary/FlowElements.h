// The flow elements of a block that act while the flow is solved: fans and ducts, planar
// resistances and vents, porous volumes, flow sources, and the gauges the fans and the output
// read. Before every outer
// iteration they refresh what they impose from the current fields: the fans' operating points and
// the resistances' terms in the momentum equations.
#pragma once

#include "flowsolver/boundary/FaceTerms.h"
#include "flowsolver/boundary/Fans.h"
#include "flowsolver/boundary/FlowSources.h"
#include "flowsolver/boundary/Gauges.h"
#include "flowsolver/boundary/PlanarResistances.h"
#include "flowsolver/boundary/PorousVolumes.h"

#include <deque>
#include <string>
#include <vector>

namespace flowsolver {

class CFlowElements
{
public:
    // The fans' gauges are held here, so they stay where the fans point.
    std::deque<CGauge> gauges;
    std::vector<CFan> fans;
    std::vector<CPlanarResistance> resistances;
    CFlowSources sources;
    std::vector<CPorousVolume> porous;
    double fanRelaxation = 1.0; // of the curves' operating points, per iteration

    void Allocate(const CBlockGrid& grid) { m_terms.Allocate(grid); }
    const TFaceTerms& Terms() const { return m_terms; }
    bool Empty() const
    {
        return fans.empty() && resistances.empty() && gauges.empty() && sources.Empty() && porous.empty();
    }

    void Update(TFlowFields& fields, const TFluid& fluid);
    // The porous volumes' cells conduct by their porosity (CPorousVolume), before the energy
    // equation binds the conductivities.
    void WeightConductivities(std::array<std::vector<double>, 3>& conductivity, double airConductivity) const;
    // After a restart: the fans' operating points from the fields read back (CFan::Resume).
    void Resume(const TFlowFields& restored, TFlowFields& fields);
    // Whether every fan's operating point agrees with its curve (FlowSolver's precision).
    bool Settled(const TFlowFields& fields, double precision) const;
    // Lines for the run's output: each fan's flow and rise (flagged when it has not settled),
    // each resistance's and porous volume's flow and pressure drop, each flow source's mass (and
    // temperatures, given the run's), each gauge's mean pressure.
    std::vector<std::string> Report(const TFlowFields& fields, double precision,
                                    const std::vector<double>* temperatures = nullptr) const;

private:
    TFaceTerms m_terms;
};

} // namespace flowsolver
