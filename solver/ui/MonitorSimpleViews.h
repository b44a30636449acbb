// The two views of the convergence monitor without curves: the empty view (no run yet) and the
// initialisation view, which shows how far the solver has prepared its run.
#pragma once

#include "solver/ui/MonitorView.h"

class CMonitorEmptyView : public CMonitorView
{
public:
    using CMonitorView::CMonitorView;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CMonitorInitialView : public CMonitorView
{
public:
    using CMonitorView::CMonitorView;

    // "Initializing: 42.0%" of the preparation progress.
    QString GetProgressText(double progress) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
