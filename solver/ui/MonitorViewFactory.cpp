/*
 * Turns a view kind into a new view built on the monitor window, which owns it once
 * setCentralWidget has taken it.
 */
#include "solver/ui/MonitorViewFactory.h"

#include "solver/ui/MonitorProbeView.h"
#include "solver/ui/MonitorSimpleViews.h"
#include "solver/ui/MonitorSteadyView.h"
#include "solver/ui/MonitorTransientView.h"

CMonitorView* CreateMonitorView(int kind, CMonitorWnd& window)
{
    switch (kind) {
    case kMonitorEmptyView: return new CMonitorEmptyView(window);
    case kMonitorInitialView: return new CMonitorInitialView(window);
    case kMonitorSteadyView: return new CMonitorSteadyView(window);
    case kMonitorTransientView: return new CMonitorTransientView(window);
    case kMonitorProbeView: return new CMonitorProbeView(window);
    // SwitchView checks for this null and keeps the view it shows.
    default: return nullptr;
    }
}
