// The fields file a run leaves for a restart: named arrays of the first block's values, so a
// model that solves more (turbulence, a second-order run's earlier time level) adds its arrays
// by name and a reader takes the ones it knows. Text, every value to 17 digits:
//
//   FERNIX-FIELDS 3
//   nx ny nz iteration time
//   then per array: "<name> <count>", then one value a line
//
// The names the solver writes: "T" (cell temperatures), "P" (cell pressures), "U", "V", "W" (the
// face velocities normal to x, y, z), "MU" (the cells' viscosities, laminar and eddy); a turbulent
// run its model's (TurbulenceModel.h: "MU_WALL", and "K", "EPS" or "NUTILDE"); a transient run also "Step" (one value: the step that led to
// the stored time) and, when second order, "T-1", "U-1", "V-1", "W-1" (the level before). Version
// 2 files (the same arrays T, P, U, V, W) and the conduction-only form ("FERNIX-STANDIN-FIELDS 1":
// the temperatures alone) still read.
#pragma once

#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/core/FlowFields.h"

#include <string>
#include <utility>
#include <vector>

namespace flowsolver {

struct TStoredFields
{
    TIndex3 cells{0, 0, 0};
    int iteration = 0; // the steady iteration or the transient step
    double time = 0.0; // s, of a transient run
    std::vector<std::pair<std::string, std::vector<double>>> arrays;

    void Add(const std::string& name, std::vector<double> values);
    // The array of that name when it holds count values; null otherwise.
    const std::vector<double>* Find(const std::string& name, size_t count) const;
    // The flow's pressure, face velocities and cell viscosities under P, U, V, W and MU.
    void AddFlow(const TFlowFields& flow);
    // Fills the pressure and velocities when the file holds all four for this block's grid, and
    // the viscosities when it holds them.
    bool TakeFlow(const CBlockGrid& grid, TFlowFields& flow) const;
};

// Through a temporary file beside the path, renamed over it: a run stopped while it writes leaves
// the file before.
bool WriteFieldsFile(const std::string& path, const TStoredFields& fields);
// False with a sentence in error when the file is missing, damaged or of another block's cells.
bool ReadFieldsFile(const std::string& path, const TIndex3& cells, TStoredFields& fields, std::string& error);

} // namespace flowsolver
