/*
 * Keeps the running study's interface in one slot shared by its setter and getter.
 */
#include "solver/OptimizationRun.h"

#include "model/services/ServiceSlot.h"

IOptimizationRun* GetOptimizationRun()
{
    return TServiceSlot<IOptimizationRun>::Get();
}

void SetOptimizationRun(IOptimizationRun* run)
{
    TServiceSlot<IOptimizationRun>::Set(run);
}
