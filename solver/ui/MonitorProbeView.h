// CMonitorProbeView: one curve per monitor probe for one variable (temperature, pressure or
// velocity) over every run of the history, against the iteration (steady runs) or the model time
// (transient runs), in the variable's display unit, with restart markers and the probe legend.
// Copy puts the shown probes' values on the clipboard.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/ValueAxis.h"
#include "solver/ui/MonitorCurveView.h"
#include "solver/ui/MonitorProbeCopy.h"
#include "solver/ui/MonitorProbeHistory.h"
#include "solver/ui/MonitorProbeLegend.h"
#include "solver/ui/MonitorProbeRows.h"

#include <QtCore/QByteArray>

class CFernixDoc;
class CMonitorData;
class QFontMetrics;
class QPainter;

struct TProbeLayout : TCurveLayout
{
    int xKind = -1;        // -1 none, 0 iterations, 1 model time
    bool curves = false;   // the last run has records, probes are listed and the plot is usable
    double currentX = 0.0; // the last record's iteration or model time (s)
    QString yTitle;        // the variable's name
    QString unitTitle;     // "(" + its unit + ")"
    QString xTitle;        // "Iterations" or "Current model time (<unit>)"
    TAxisPlan yAxis;       // the value axis as DrawAxisVert draws it
    TAxisPlan timeAxis;    // the model-time axis, in the time unit
};

class CMonitorProbeView : public CMonitorCurveView, public IMonitorProbeRows
{
public:
    static constexpr int kLeftMargin = 85;
    static constexpr int kRightMargin = 30;
    static constexpr int kLegendInset = 5;

    explicit CMonitorProbeView(CMonitorWnd& window, QWidget* parent = nullptr);
    ~CMonitorProbeView() override;

    // The probe list: rebuilt from the data, or the last occurrence of a probe removed.
    void OnProbesChanged(bool rebuild, CNodeObj* probe, bool resetAxis, bool notifyLegend) override;
    void Refresh() override;
    int ReplaceProbe(CNodeObj* oldProbe, CNodeObj* newProbe) override;
    void AddProbe(CNodeObj* probe) override;

    const TGrowArray<CNodeObj*>& GetProbeList() const { return m_probes; }
    CMonitorProbeLegend* GetLegend() const { return m_legend; }
    int GetXKind() const { return m_xKind; }
    // The layout of the last paint.
    const TProbeLayout& GetLayout() const { return m_layout; }

    // IMonitorProbeRows: rows are places in the probe list.
    int GetProbeCount() const override { return m_probes.GetCount(); }
    double GetLatestProbeValue(int row) const override;
    bool IsProbeShown(int row) const override;
    void ToggleProbe(int row) override;
    void SelectProbe(int row, bool openProperties) override;
    QString GetProbeName(int row) const override;
    QString GetProbePath(int row) const override;
    TProbeLine GetProbeLine(int row) const override;

protected:
    void CopyData() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CNodeObj* ProbeAt(int row) const;
    bool Lists(const CNodeObj* probe) const;
    void PlaceLegend();
    // The view's colours, font and texts for the variable shown.
    TProbeLegendStyle LegendStyle() const;
    TProbeCopyTexts CopyTexts() const;
    // Ranges, navigation and everything drawn, from the data (under its mutex).
    void ComputeLayout(const CMonitorData& data, const QFontMetrics& metrics);
    void ComputeAxes(const CMonitorData& data, const QFontMetrics& metrics);
    void DrawCurves(QPainter& painter, const CMonitorData& data) const;
    void DrawAxes(QPainter& painter) const;
    TAxisStyle AxisStyle(uint32_t flags, int precision) const;
    int Quantity() const;
    uint32_t VariableBit() const;
    CFernixDoc* Document() const;

    TGrowArray<CNodeObj*> m_probes;
    CMonitorProbeLegend* m_legend = nullptr;
    int m_xKind = -1;
    TProbeLayout m_layout;
    CProbeExtremesCache m_extremes;
};
