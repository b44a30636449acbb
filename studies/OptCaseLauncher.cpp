#include "studies/OptCaseLauncher.h"

#include "document/FernixDoc.h"
#include "solver/MonitorData.h"
#include "solver/SolveCommands.h"
#include "solver/SolverRuns.h"
#include "starter/client/SolverServers.h"
#include "studies/OptCenterCase.h"

bool CSolverCaseLauncher::StartCase(CFernixDoc& doc, COptCenterCase&, int32_t, const QString* restartFile)
{
    return StartSolverRun(doc, restartFile ? 1 : 0, restartFile) != 0;
}

int32_t CSolverCaseLauncher::LockFreeServers(int32_t count, std::vector<std::unique_ptr<fx::IKestrun>>& servers,
                                             QStringList& names)
{
    CSolverRuns* runs = GetSolverRuns();
    if (!runs)
        return 0;
    int found = count;
    fx::LockFreeSolverServers(runs->GetSolverServers(), found, servers, names, runs->GetStarterOptions());
    return found;
}

void CSolverCaseLauncher::RescanServers()
{
    if (CSolverRuns* runs = GetSolverRuns())
        runs->RescanSolverServers();
}

bool CSolverCaseLauncher::RequestStop()
{
    CSolverRuns* runs = GetSolverRuns();
    return runs && runs->RequestStop() != 0;
}

double CSolverCaseLauncher::GetLastMaxResidual(CFernixDoc& doc)
{
    const auto* data = dynamic_cast<const CMonitorData*>(doc.GetMonitorData());
    return data ? data->GetLastMaxResidual() : 0.0;
}
