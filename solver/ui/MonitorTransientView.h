// CMonitorTransientView: a fixed panel in the middle of the view with the run count, the last
// time step, its seconds, the model time in the current time unit and a bar of the model time
// against the run's end time. It takes none of the toolbar's commands.
#pragma once

#include "solver/ui/MonitorView.h"

#include <QtCore/QRect>
#include <QtCore/QStringList>

class CMonitorData;

// What the panel shows, in client pixels.
struct TTransientPanel
{
    QRect panel;       // 350 x 150 about the centre
    QStringList labels;
    QStringList values;
    QRect barFrame;    // 316 x 15
    int barWidth = 0;  // of the filled bar inside the frame
};

// The values the panel reads from the data.
struct TTransientValues
{
    int runCount = 0;
    int timeStep = 0;
    double seconds = 0.0;
    double modelTime = 0.0; // s
    double endTime = 0.0;   // s
};

class CMonitorTransientView : public CMonitorView
{
public:
    explicit CMonitorTransientView(CMonitorWnd& window, QWidget* parent = nullptr);

    // Under the data's mutex.
    static TTransientValues ReadValues(const CMonitorData& data);
    // The panel for a client size, with the current time unit.
    TTransientPanel ComputePanel(const TTransientValues& values, QSize client) const;
    const TTransientPanel& GetPanel() const { return m_panel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TTransientPanel m_panel;
};
