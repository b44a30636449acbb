// What the monitor data tells the convergence monitor window. The window implements it while it
// is open; the monitor data never calls a window directly.
#pragma once

#include <cstdint>

class CMonitorData;
class CNodeObj;

class IMonitorWindow
{
public:
    // The data changed: the window re-chooses and repaints its view on the user-interface thread.
    // Called from any thread, so it only queues the command and returns at once.
    virtual void PostDataChanged() = 0;
    // The rest is called on the user-interface thread.
    // A probe left the views (probe set), or the probe lists need rebuilding.
    virtual void OnProbesChanged(CNodeObj* probe, bool rebuild, bool notifyLegend) = 0;
    // Another object now stands at a probe's place in the model.
    virtual void ReplaceProbe(CNodeObj* oldProbe, CNodeObj* newProbe) = 0;
    // A probe that was gone is back.
    virtual void AddProbe(CNodeObj* probe) = 0;
    virtual void RefreshView() = 0;
    // The data is being deleted or reset (a project loaded over it): the window lets go of it
    // and closes, so nothing reads it afterwards.
    virtual void OnMonitorDataGone(const CMonitorData* data) = 0;

protected:
    ~IMonitorWindow() = default;
};
