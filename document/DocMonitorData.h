// The document's convergence history as the document reaches it. The class belongs to the solver
// runs, above the document: the document keeps it as a CObject, creates and reads it by its
// run-time class name, and calls it through this interface.
#pragma once

class CObject;

class IDocMonitorData
{
public:
    // Forgets the monitor window and every run (a project loaded without a history).
    virtual void Reset() = 0;
    // Has an open monitor window rebuild its probe lists (the end of an interactive edit).
    virtual void RefreshMonitor() = 0;
    // Shows or hides the run's probes in the views (saves and undo snapshots).
    virtual void ShowProbes(bool show) = 0;

protected:
    ~IDocMonitorData() = default;
};

// The run-time class name under which the document creates and reads its monitor data.
inline constexpr char kMonitorDataClassName[] = "CMonitorData";

// The interface of a monitor data object; null for null or any other object.
IDocMonitorData* AsDocMonitorData(CObject* object);
