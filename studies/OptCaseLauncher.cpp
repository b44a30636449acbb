/*
 * Connects a study to the solver runs that GetSolverRuns returns. StartCase either points the next
 * run at the case's server, through a staging folder, or leaves the run local. The stagingFolder
 * it stores in the case later decides where GetLastMaxResidual looks: in the residual file of that
 * folder or in the document's monitor data.
 */
#include "studies/OptCaseLauncher.h"

#include "document/FernixDoc.h"
#include "document/SolverSettings.h"
#include "solver/IterationLog.h"
#include "solver/MonitorData.h"
#include "solver/ProgressReader.h"
#include "solver/SolveCommands.h"
#include "solver/SolverRunFiles.h"
#include "solver/SolverRuns.h"
#include "starter/client/SolverServers.h"
#include "studies/OptCenterCase.h"

#include <QtCore/QDir>

#include <limits>

bool CSolverCaseLauncher::StartCase(CFernixDoc& doc, COptCenterCase& optCase, int32_t index, const QString* restartFile)
{
    CSolverRuns* runs = GetSolverRuns();
    if (optCase.server) {
        // Folder names count from one: the case at index 0 is staged as case-1.
        const QString name = QStringLiteral("case-%1").arg(index + 1);
        optCase.stagingFolder = runs ? MakeStagingFolder(doc.Services().Installation(), name) : QString();
        // An empty name covers both absent solver runs and a folder that could not be made, so
        // runs is not null past this point.
        if (optCase.stagingFolder.isEmpty())
            return false;
        TRunTarget target;
        // The target gets a plain pointer; the case goes on owning the server and must keep it
        // while the run uses it.
        target.server = optCase.server.get();
        target.host = optCase.serverName;
        target.stagingFolder = optCase.stagingFolder;
        target.caseIndex = index;
        runs->SetNextRunTarget(target);
    }
    const bool started = StartSolverRun(doc, restartFile ? 1 : 0, restartFile) != 0;
    if (!started && optCase.server) {
        // A start refused before the launcher took the target must not send the next run there.
        runs->SetNextRunTarget({});
        // Without this, GetLastMaxResidual would look for a residual file of a run that did not
        // start.
        optCase.stagingFolder.clear();
    }
    return started;
}

int32_t CSolverCaseLauncher::LockFreeServers(int32_t count, std::vector<std::unique_ptr<fx::IKestrun>>& servers,
                                             QStringList& names)
{
    CSolverRuns* runs = GetSolverRuns();
    if (!runs)
        return 0;
    // Goes in as the number wanted and is returned as the number locked.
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
    // False as well when there are no solver runs to ask.
    return runs && runs->RequestStop() != 0;
}

double CSolverCaseLauncher::GetLastMaxResidual(CFernixDoc& doc, const COptCenterCase& optCase)
{
    if (!optCase.stagingFolder.isEmpty()) {
        // Tested before the file is opened, so a transient server case gives 0 even without a
        // residuals.dat.
        const CSolverSettings* settings = doc.GetSolverSettings();
        if (settings && settings->IsTransient())
            return 0.0;
        bool found = false;
        const double residual =
            ReadLastMaxResidual(QDir(optCase.stagingFolder).filePath(QStringLiteral("residuals.dat")), &found);
        return found ? residual : std::numeric_limits<double>::infinity();
    }
    const auto* data = dynamic_cast<const CMonitorData*>(doc.GetMonitorData());
    if (!data)
        return std::numeric_limits<double>::infinity();
    // The monitor answers 0 both for a transient run and for a steady run stopped before its
    // first record; only the first is a residual of 0.
    if (data->GetLastRunKind() == CMonitorData::kSteadyRun) {
        const CIterationLogBase* run = data->GetRun(data->GetRunCount() - 1);
        if (!run || run->GetCount() == 0)
            return std::numeric_limits<double>::infinity();
    }
    return data->GetLastMaxResidual();
}
