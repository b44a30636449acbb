/*
 * Puts the iteration log classes and the monitor data into the runtime class registry, then calls
 * the registration of the input writers.
 */
#include "solver/SolverClasses.h"

#include "platform/RuntimeClass.h"
#include "solver/IterationLog.h"
#include "solver/MonitorData.h"
#include "solver/PropsRecords.h"

void RegisterSolverClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CIterationLogBase));
    CRuntimeClass::Register(RUNTIME_CLASS(CIterationLogSteady));
    CRuntimeClass::Register(RUNTIME_CLASS(CIterationLogTransient));
    CRuntimeClass::Register(RUNTIME_CLASS(CMonitorData));
    RegisterSolverInputWriters();
}
