// What the input writers ask of the solver-run code above them (the batch queue): installed at
// start-up; without it the answers are the "nothing running" ones.
#pragma once

#include "model/services/ServiceSlot.h"

class ISolverRunState
{
public:
    // A batch queue runs and its Network option is on.
    virtual bool IsBatchNetworkRun() const = 0;

protected:
    virtual ~ISolverRunState() = default;
};

inline bool IsBatchNetworkRun()
{
    const ISolverRunState* state = TServiceSlot<ISolverRunState>::Get();
    return state && state->IsBatchNetworkRun();
}
