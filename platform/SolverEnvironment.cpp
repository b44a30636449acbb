#include "platform/SolverEnvironment.h"

#include "platform/Process.h"

#include <algorithm>
#include <cstdlib>

namespace fx {

std::vector<std::string> SolverEnvironment(int threads)
{
    std::vector<std::string> environment = EnvironmentWith("OMP_NUM_THREADS", std::to_string(threads));
    const char* policy = std::getenv("OMP_WAIT_POLICY");
    if (policy && *policy)
        return environment;
    // An empty value names no policy: it goes, and the passive one takes its place.
    std::erase_if(environment, [](const std::string& entry) { return entry.starts_with("OMP_WAIT_POLICY="); });
    environment.emplace_back("OMP_WAIT_POLICY=PASSIVE");
    return environment;
}

} // namespace fx
