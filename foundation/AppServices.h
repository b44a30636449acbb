// What the application shell asks of subsystems built above the foundation: the library
// managers it offers commands to last, the IC-package and data-centre library managers, and the
// solver runs. Each subsystem implements its interface and the program installs it at start-up;
// an interface nobody installed answers "nothing open, nothing running".
#pragma once

#include "foundation/CommandRouter.h"

#include <cstdint>

class CDocFacade;
class CObject;

// The objects, PCB-components and materials library managers.
class IAppLibraryManager : public ICommandTarget
{
public:
    // At start-up: opens the library file the profile names (a failure is reported by the
    // manager, and the profile forgets the path).
    virtual void OpenProfileLibrary() = 0;
    // Before the case closes: asks to save a modified library; false when the user cancels.
    virtual bool QuerySaveLibrary() = 0;
    // The open library, or null.
    virtual CObject* GetLibrary() const = 0;
};

// The IC-package and data-centre library managers.
class IAppLibrariesManager
{
public:
    virtual void OpenProfileLibraries() = 0;
    // Asks to save each modified library; false when the user cancels.
    virtual bool QueryCloseAll() = 0;

protected:
    virtual ~IAppLibrariesManager() = default;
};

// The solver runs of this program.
class IAppSolverRuns
{
public:
    virtual bool IsSolverRunning() const = 0;
    // Asks every running solver to stop.
    virtual void StopSolver() = 0;
    // Rebuilds the list of solver servers.
    virtual void RescanSolverServers() = 0;
    // The end of a run (run index, elapsed milliseconds).
    virtual void OnSolverFinished(intptr_t runIndex, intptr_t elapsedMs) = 0;
    // A batch runs with its network option, or a study runs a case on a server: the monitor
    // and the server choice wait.
    virtual bool IsNetworkRunActive() const = 0;
    // The document of the run in progress, kept after its end until the next run; null for none.
    virtual CDocFacade* GetRunDocFacade() const { return nullptr; }

protected:
    virtual ~IAppSolverRuns() = default;
};
