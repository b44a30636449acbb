/*
 * Keeps two separate registries, one for solver input and one for reports, and dispatches each
 * write by the run-time class of the properties. Both write paths find the writer, copy it and
 * then call it.
 */
#include "model/services/PropsWriters.h"

#include "model/kinds/ModelProps.h"
#include "model/services/ClassRegistry.h"

namespace {

TClassRegistry<TSolverInputWriter>& SolverInputWriters()
{
    // Built on first use, so a registration made during static initialisation of another source
    // file still finds a constructed registry.
    static TClassRegistry<TSolverInputWriter> registry;
    return registry;
}

TClassRegistry<TPropsReportWriter>& ReportWriters()
{
    static TClassRegistry<TPropsReportWriter> registry;
    return registry;
}

} // namespace

void CPropsWriters::RegisterSolverInput(const CRuntimeClass* cls, TSolverInputWriter writer)
{
    SolverInputWriters().Register(cls, std::move(writer));
}

void CPropsWriters::RegisterReport(const CRuntimeClass* cls, TPropsReportWriter writer)
{
    ReportWriters().Register(cls, std::move(writer));
}

bool CPropsWriters::WriteSolverInput(const CModelProps& props, const TSolverInputArgs& args)
{
    // A copy, so a writer that registers writers cannot pull itself from under the call.
    const TSolverInputWriter* found = SolverInputWriters().Find(props);
    if (!found)
        return false;
    const TSolverInputWriter writer = *found;
    writer(props, args);
    return true;
}

bool CPropsWriters::WriteReport(const CModelProps& props, const TReportArgs& args)
{
    const TPropsReportWriter* found = ReportWriters().Find(props);
    if (!found)
        return false;
    // Copied before the call because registering for the same class, or Clear, would replace or
    // destroy the function that found points to.
    const TPropsReportWriter writer = *found;
    writer(props, args);
    return true;
}

void CPropsWriters::Clear()
{
    SolverInputWriters().handlers.clear();
    ReportWriters().handlers.clear();
}
