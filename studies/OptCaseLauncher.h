// How a study starts its cases: the solver run of the study's current case (locally, or on the
// case's locked server) and the solver servers it may lock. The study runs through the landed
// solver runs; tests give their own.
#pragma once

#include "starter/client/Kestrun.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CFernixDoc;
class COptCenterCase;

class IOptCaseLauncher
{
public:
    virtual ~IOptCaseLauncher() = default;
    // Starts the solver for the case at index (its values are applied to the document's model),
    // on the case's server when it holds one; a restart file, when given, is the fields file the
    // run starts from. False when the run did not start.
    virtual bool StartCase(CFernixDoc& doc, COptCenterCase& optCase, int32_t index, const QString* restartFile) = 0;
    // Locks up to count free solver servers: their sessions and computer names, in order.
    virtual int32_t LockFreeServers(int32_t count, std::vector<std::unique_ptr<fx::IKestrun>>& servers,
                                    QStringList& names) = 0;
    virtual void RescanServers() = 0;
    // Asks every running case's solver to stop; false when a request could not be written.
    virtual bool RequestStop() = 0;
    // The largest residual of the case's last record (0 for a transient run): a local case's from
    // the document's last run, a server case's from the progress file it brought back. A steady
    // run without an iteration record has no residual: infinity, so it never reads as converged.
    virtual double GetLastMaxResidual(CFernixDoc& doc, const COptCenterCase& optCase) = 0;
};

// The landed solver runs (GetSolverRuns) with the document's Solve sequence.
class CSolverCaseLauncher : public IOptCaseLauncher
{
public:
    bool StartCase(CFernixDoc& doc, COptCenterCase& optCase, int32_t index, const QString* restartFile) override;
    int32_t LockFreeServers(int32_t count, std::vector<std::unique_ptr<fx::IKestrun>>& servers,
                            QStringList& names) override;
    void RescanServers() override;
    bool RequestStop() override;
    double GetLastMaxResidual(CFernixDoc& doc, const COptCenterCase& optCase) override;
};
