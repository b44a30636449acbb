// The collapsible legend in the steady view's top-right corner: the run count, the last
// iteration and its seconds, and, unless the view shows only its progress, the last residual of
// each solved equation beside its curve's colour. It draws only what the view hands it.
#pragma once

#include "solver/ui/CurveLayout.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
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

// Where the legend's parts go for a label font: the fixed places of the standard look (200 x 180,
// the colon at 136, rows 14 apart) while its texts fit them, pushed right and down as far as
// the labels and values of a larger font need.
struct TSteadyLegendGeometry
{
    int width = 200;
    int expandedHeight = 180;
    int rowStep = 14;
    int colonX = 136;
    int valueX = 145;
    int middle = 100;
    int residualX = 115;
    int firstSeparator = 66;
    int secondSeparator = 94;
    friend bool operator==(const TSteadyLegendGeometry&, const TSteadyLegendGeometry&) = default;
};
TSteadyLegendGeometry SteadyLegendGeometry(const QFontMetrics& metrics, const std::vector<TLegendRow>& rows,
                                           const TMonitorTexts& texts);

class CMonitorSteadyLegend : public QWidget
{
public:
    static constexpr int kCollapsedHeight = 12;

    CMonitorSteadyLegend(const CMonitorView& view, bool progressOnly, QWidget* parent);

    void SetValues(const TSteadyLegendValues& values);
    const std::vector<TLegendRow>& GetRows() const { return m_rows; }
    bool IsCollapsed() const { return m_collapsed; }
    const TSteadyLegendGeometry& GetGeometry() const { return m_geometry; }
    // At the top-right corner of the client, as high as its state asks.
    void Place(const TRect& client);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The geometry for the rows now held; a change of size keeps the right edge where it was.
    void UpdateGeometry();

    const CMonitorView& m_view;
    bool m_progressOnly;
    bool m_collapsed = false;
    std::vector<TLegendRow> m_rows;
    TSteadyLegendGeometry m_geometry;
};
