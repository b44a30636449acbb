// Loops shared out among OpenMP's threads, written once for code that runs both inside a team a
// solver keeps for a whole step (its threads start once, not once a loop) and on its own.
#pragma once

#include <omp.h>

namespace flowsolver {

// Calls body(i) for i in [0, count): shared among the team already running when there is one,
// else over a team of its own when large, else on the calling thread. The indices go to threads
// in the same static blocks either way. Inside a team the range must be large, or the call made
// by one thread alone (within a single construct): a small range is run whole by its caller.
template <typename Body>
void ForEachIndex(long count, bool large, Body body)
{
    if (!large) {
        for (long i = 0; i < count; ++i)
            body(i);
    } else if (omp_in_parallel()) {
#pragma omp for schedule(static)
        for (long i = 0; i < count; ++i)
            body(i);
    } else {
#pragma omp parallel for schedule(static)
        for (long i = 0; i < count; ++i)
            body(i);
    }
}

// Runs body() on a team of its own when large and no team is running yet, else on the threads
// that call it (a team's, or one alone).
template <typename Body>
void InTeam(bool large, Body body)
{
    if (large && !omp_in_parallel()) {
#pragma omp parallel
        body();
    } else {
        body();
    }
}

} // namespace flowsolver
