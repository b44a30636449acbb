// The turbulence controls of a task: which model ("TurbModel": 0 laminar, 1 algebraic, 2 the
// differential k-epsilon, 3 and 4 k-epsilon without and with wall functions, 5 and 6
// Spalart-Allmaras without and with wall functions) and the constants the models read.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"

namespace flowsolver {

// Side faces where air comes in with a turbulence level of its own (an element's), in the form
// of the settings' level.
struct TTurbulentInflow
{
    int axis = 0, side = 0;
    TCellRange range;
    double level = 0.0;
};

struct TTurbulenceSettings
{
    bool LevelIsIntensity() const { return model == 2; }

    int model = 0;
    double prandtl = 0.9;        // turbulent Prandtl number of the heat flux
    double algebraicC = 0.18;    // the algebraic model's share of the wall-law eddy viscosity kept mid-passage
    double damper = 0.3;         // under-relaxation of the eddy viscosity, 0 < damper <= 1
    // Turbulence of inflows that carry no value of their own: an intensity under the
    // differential model (2), a kinematic eddy viscosity (m2/s) under the others.
    double level = 0.0015;
    bool coarseGrid = true;      // wall functions sized for near-wall cells beyond the buffer layer
    // Spalart-Allmaras: its equation is solved again within a flow iteration while more than
    // this share of the cells (%) comes out negative; its false time step in convective
    // passages of each cell.
    double saNegativeShare = 0.1;
    double saTimeScale = 0.3;
};

} // namespace flowsolver
