#include "flowsolver/linear/MpiSession.h"

#include <mpi.h>

#include <cstdlib>
#include <mutex>

namespace flowsolver {

namespace {

// Run alone, Open MPI would start a daemon and a PMIx server that listen on the network (which
// fails on a machine with no interface up) and probe every transport and interface, printing
// warnings. One rank needs none of it: it stays isolated, talks only to itself, and skips the
// IPv4 interface scan that warns when no interface is up. Settings the user gave win, and a
// process that a launcher started keeps the launcher's.
void QuietSingletonSettings()
{
    if (std::getenv("OMPI_COMM_WORLD_SIZE") || std::getenv("PMIX_RANK") || std::getenv("PMI_RANK"))
        return;
    static const char* const kSettings[][2] = {
        {"OMPI_MCA_ess_singleton_isolated", "1"},
        {"OMPI_MCA_btl", "self"},
        {"OMPI_MCA_pml", "ob1"},
        {"OMPI_MCA_if", "^posix_ipv4"},
    };
    for (const auto& setting : kSettings)
        setenv(setting[0], setting[1], 0);
}

void FinishMpi()
{
    int finalized = 0;
    MPI_Finalized(&finalized);
    if (!finalized)
        MPI_Finalize();
}

} // namespace

bool StartMpi(std::string* error)
{
    static std::once_flag once;
    static bool running = false;
    static std::string failure;
    std::call_once(once, [] {
        int initialised = 0;
        MPI_Initialized(&initialised);
        if (initialised) {
            running = true;
            return;
        }
        QuietSingletonSettings();
        // Only the thread that starts MPI calls it; OpenMP's threads work between the calls.
        int provided = 0;
        if (MPI_Init_thread(nullptr, nullptr, MPI_THREAD_FUNNELED, &provided) != MPI_SUCCESS) {
            failure = "MPI could not start in the solver's process";
            return;
        }
        running = true;
        std::atexit(FinishMpi);
    });
    if (!running && error)
        *error = failure;
    return running;
}

} // namespace flowsolver
