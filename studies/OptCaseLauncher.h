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
    // Starts the solver for the case at index (its values are applied to the document's model);
    // a restart file, when given, is the fields file the run starts from. False when the run did
    // not start.
    virtual bool StartCase(CFernixDoc& doc, COptCenterCase& optCase, int32_t index, const QString* restartFile) = 0;
    // Locks up to count free solver servers: their sessions and computer names, in order.
    virtual int32_t LockFreeServers(int32_t count, std::vector<std::unique_ptr<fx::IKestrun>>& servers,
                                    QStringList& names) = 0;
    virtual void RescanServers() = 0;
    // Asks every running case's solver to stop; false when a request could not be written.
    virtual bool RequestStop() = 0;
    // The largest residual of the last record of the document's last run (0 for a transient run).
    virtual double GetLastMaxResidual(CFernixDoc& doc) = 0;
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
    double GetLastMaxResidual(CFernixDoc& doc) override;
};
