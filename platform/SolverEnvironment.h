// The environment a solver run starts in, whoever launches it (the window or the starter service).
#pragma once

#include <string>
#include <vector>

namespace fx {

// This process's environment with the run's OpenMP thread count, and threads that sleep at their
// barriers (OMP_WAIT_POLICY=PASSIVE) unless the user's environment names a wait policy: on a busy
// machine spinning threads keep the cores from the very thread they wait for. The OpenMP runtime
// reads the policy when it loads, so it must be in the child's environment from the start.
std::vector<std::string> SolverEnvironment(int threads);

} // namespace fx
