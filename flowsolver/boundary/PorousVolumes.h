// Porous volumes (filters, heat-sink fins, a rack's interior): a Darcy-Forchheimer sink in the
// momentum of every velocity face inside them, from the record's law: a rated point (law 0) or
// a curve (law 1) of pressure drop over the volume's length along its one flow direction, across
// which no air moves inside it, or per-metre coefficients (law 2) in every direction. The cells'
// conduction is their porosity's share of the air's and the rest of the volume's own.
#pragma once

#include "flowsolver/boundary/FaceTerms.h"
#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/boundary/LossLaw.h"
#include "flowsolver/core/FlowFields.h"

#include <array>
#include <string>
#include <vector>

namespace flowsolver {

struct TPorousSpec
{
    std::string path;
    TCellRange cells;
    TLossLaw law;       // a table's drop is over the length along the direction; coefficients per metre
    int direction = -1; // the one axis air flows along; -1: every axis
    double porosity = 1.0;
    std::array<double, 3> conductivity{0, 0, 0}; // W/(m K) of the volume's own material
    bool pinFins = false; // a heat sink whose pin-fin correlation the record asks for
};

class CPorousVolume
{
public:
    // Call before the boundary is finished: the faces across the one flow direction inside the
    // volume are held.
    CPorousVolume(CFlowBoundary& boundary, TPorousSpec spec);

    const TPorousSpec& Spec() const { return m_spec; }
    void AddTerms(const TFlowFields& fields, const TFluid& fluid, TFaceTerms& terms) const;
    // The porosity-weighted conductivity of its cells, in place of the air's.
    void WeightConductivities(std::array<std::vector<double>, 3>& conductivity, double airConductivity) const;
    // m3/s along the direction through its middle section, and the pressure drop across it (Pa).
    double Flow(const TFlowFields& fields) const;
    double PressureDrop(const TFlowFields& fields) const;

private:
    struct TFace
    {
        int axis;
        size_t face;
        double volume; // m3 of the face's control volume inside the porous cells
    };
    TPorousSpec m_spec;
    const CBlockGrid* m_grid;
    std::vector<TFace> m_faces;
    double m_length = 1.0; // along the direction, for a table's drop
};

// The law and conduction of a POROUS record (its cells already in spec); false with a sentence
// naming the element.
bool PorousSpecOf(const TFlowRecord& record, TPorousSpec& spec, std::string& error);

} // namespace flowsolver
