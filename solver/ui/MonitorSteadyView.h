// CMonitorSteadyView: the residuals of a steady history on a log scale, one curve per solved
// equation and run, the runs' precisions as a dotted line, markers where restarts begin, and a
// legend; or, when the profile asks for no residuals, only the current run's progress bar.
#pragma once

#include "solver/ui/MonitorCurveView.h"
#include "solver/ui/MonitorSteadyLegend.h"

#include <QtCore/QByteArray>

#include <array>
#include <vector>

class CIterationLogSteady;
class CMonitorData;
class QFontMetrics;
class QPainter;

// A horizontal piece of the precision line, in pixels.
struct TPrecisionPiece
{
    int left = 0;
    int right = 0;
    int y = 0;
    friend bool operator==(const TPrecisionPiece&, const TPrecisionPiece&) = default;
};

struct TSteadyLayout : TCurveLayout
{
    bool progressOnly = false;
    double progress = 0.0;       // of the last run
    QString progressText;        // "%3.0f%%"
    bool curves = false;         // the last record's iteration is above 0 and the plot is usable
    std::vector<TPrecisionPiece> precision;
    TSteadyLegendValues legend;
};

class CMonitorSteadyView : public CMonitorCurveView
{
public:
    // Log scale margins and the progress bar's size.
    static constexpr int kProgressWidth = 300;
    static constexpr int kProgressHeight = 20;

    explicit CMonitorSteadyView(CMonitorWnd& window, QWidget* parent = nullptr);

    bool IsProgressOnly() const { return m_progressOnly; }
    CMonitorSteadyLegend* GetLegend() const { return m_legend; }
    // The layout of the last paint.
    const TSteadyLayout& GetLayout() const { return m_layout; }
    // The clipboard's text of the data: every run's residuals, tab-separated.
    static QByteArray BuildCopyText(const CMonitorData& data, const TMonitorTexts& texts);

protected:
    void CopyData() override;
    bool IsNavigable() const override { return !m_progressOnly; }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Ranges, navigation and everything drawn, from the data (under its mutex).
    void ComputeLayout(const CMonitorData& data, const QFontMetrics& metrics);
    void ComputeRanges(const CMonitorData& data);
    void ComputePrecision(const CMonitorData& data);
    void ComputeMarkers(const CMonitorData& data);
    void ComputeVerticalTicks();
    void DrawCurves(QPainter& painter, const CMonitorData& data);
    // What a paint needs of every record of a run, kept between paints and extended as records
    // arrive, so a paint does not walk 10^5 records again: the decimal logarithms of its residuals
    // (NaN for none) and its largest and smallest residuals.
    struct TRunLogs;
    const TRunLogs& RunLogs(int runIndex, const CIterationLogSteady& run);
    void DrawAxes(QPainter& painter) const;
    void DrawProgress(QPainter& painter) const;

    bool m_progressOnly;
    CMonitorSteadyLegend* m_legend = nullptr;
    TSteadyLayout m_layout;
    struct TRunLogs
    {
        const CIterationLogSteady* run = nullptr;
        int32_t firstIteration = 0;
        std::array<std::vector<double>, 5> logs;
        double maxResidual = 0.0; // the largest record maximum, 0 for none yet
        double minResidual = 0.0; // the smallest record minimum above 0, 0 for none yet
    };
    std::vector<TRunLogs> m_runLogs;
};
