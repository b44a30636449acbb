// The collapsible legend in the steady view's top-right corner: the run count, the last
// iteration and its seconds, and, unless the view shows only its progress, the last residual of
// each solved equation beside its curve's colour. It draws only what the view hands it.
#pragma once

#include "solver/ui/CurveLayout.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <vector>

struct TMonitorTexts;

// The last record's values, handed over at each paint of the view.
struct TSteadyLegendValues
{
    int runCount = 0;
    int iteration = 0;
    double seconds = 0.0;
    double residuals[5] = {}; // pressure, X, Y, Z velocity, temperature
    bool flow = false;
    bool heatTransfer = false;
};

// The colour ids of the equations' curves, in the order of TSteadyLegendValues::residuals.
inline constexpr int kSteadyCurveColors[5] = {104, 105, 106, 107, 103};

// The rows in order: the three counts, then (unless progress-only) one per solved equation with
// the colour id of its curve as key.
std::vector<TLegendRow> SteadyLegendRows(const TSteadyLegendValues& values, const TMonitorTexts& texts,
                                         bool progressOnly);

class CMonitorView;

class CMonitorSteadyLegend : public QWidget
{
public:
    static constexpr int kWidth = 200;
    static constexpr int kExpandedHeight = 180;
    static constexpr int kCollapsedHeight = 12;

    CMonitorSteadyLegend(const CMonitorView& view, bool progressOnly, QWidget* parent);

    void SetValues(const TSteadyLegendValues& values);
    const std::vector<TLegendRow>& GetRows() const { return m_rows; }
    bool IsCollapsed() const { return m_collapsed; }
    // At the top-right corner of the client, as high as its state asks.
    void Place(const TRect& client);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const CMonitorView& m_view;
    bool m_progressOnly;
    bool m_collapsed = false;
    std::vector<TLegendRow> m_rows;
};
