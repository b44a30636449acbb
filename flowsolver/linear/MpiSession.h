// MPI for the solver's own process: hypre is built on MPI, and the solver runs as one process the
// launcher starts (no mpirun), so MPI starts here once, as a singleton of one rank, the first
// time a hypre solver is made, and ends at the process's exit.
#pragma once

#include <string>

namespace flowsolver {

// True once MPI runs in this process (started here or by a launcher such as mpirun); false with
// the reason in error when it cannot start. Calls after the first answer the same.
bool StartMpi(std::string* error = nullptr);

} // namespace flowsolver
