/*
 * Plots one variable of the monitor history as a curve per probe and answers the legend's
 * questions about the same probes, a row being an index in m_probes. A paint takes the data's
 * lock, lets ComputeLayout settle ranges, axes and markers in m_layout, and gathers and draws the
 * curves; the axes follow from m_layout without the lock, and the legend gets its x kind and
 * current x last. OnProbesChanged, AddProbe and ReplaceProbe keep the list free of duplicates and
 * of probes that do not report the variable. Zoom and visible ranges live in the navigation
 * object, which the layout feeds and then reads back.
 */
#include "solver/ui/MonitorProbeView.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/Props_FSR.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/IterationLog.h"
#include "solver/MonitorData.h"
#include "solver/ui/DecimatedCurve.h"
#include "solver/ui/IterationAxisTicks.h"
#include "solver/ui/MonitorDataLock.h"
#include "solver/ui/MonitorProbeHistory.h"
#include "solver/ui/MonitorWnd.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kMinorTick = 5;
constexpr int kMajorTick = 10;
constexpr int kTicksPerMajor = 5;
constexpr int kValueTickSpacing = 5;
constexpr int kTimeTickSpacing = 10;
// Ticks outside the plot, the ends' values beyond the ends, and the tick labels beside the ticks
// (a label by the axis line would be crossed by the ticks between its neighbours).
constexpr uint32_t kValueAxisFlags = 0x53A | AXIS_LABELS_BESIDE;
constexpr uint32_t kTimeAxisFlags = 0x4BA;
constexpr int kValueAxisDigits = 4;
constexpr int kTimeDigits = 3;

// y = a + b x: the units' conversions are linear, and one lookup serves a whole curve.
struct TLinearConversion
{
    // Two conversions fix the line: for a unit with an offset such as degrees Celsius, 0 gives a =
    // -273.15 and 1 gives b = 1, so 300 K becomes 26.85. Without a units table it stays y = x.
    TLinearConversion(const CUnitsTable* units, int quantity)
    {
        if (!units)
            return;
        a = units->FromSI(quantity, 0.0);
        b = units->FromSI(quantity, 1.0) - a;
    }
    double operator()(double x) const { return a + b * x; }
    double a = 0.0;
    double b = 1.0;
};

// The result is -1 both for no run and for a run without records, so callers test a single value.
int LastRecordIndex(const CIterationLogBase* run)
{
    return run ? run->GetCount() - 1 : -1;
}

} // namespace

CMonitorProbeView::CMonitorProbeView(CMonitorWnd& window, QWidget* parent)
    : CMonitorCurveView(window, EPlotNavigationKind::kProbe, parent)
{
    setObjectName(QStringLiteral("probe-view"));
    // The legend stores the reference to this view, still under construction, and asks for none of
    // its rows from its own constructor.
    m_legend = new CMonitorProbeLegend(*this, GetUnits(), this);
    m_legend->SetStyle(LegendStyle());
    PlaceLegend();
}

// The variable's name and quantity are taken at the moment of the call, so the legend needs a new
// style after the variable changes.
TProbeLegendStyle CMonitorProbeView::LegendStyle() const
{
    TProbeLegendStyle style;
    style.arrows = GetColor(111);
    style.strip = GetColor(112);
    style.body = GetColor(113);
    style.labels = GetColor(115);
    style.values = GetColor(114);
    style.separators = GetColor(116);
    style.cursor = QCursor(MonitorCursorShape(kCursorArrow));
    style.font = GetLabelFont();
    style.iterationText = GetTexts().iterationNumber;
    style.modelTimeText = GetTexts().currentModelTime;
    style.variableText = GetTexts().variable;
    style.variableName = GetVariableName();
    style.unitQuantity = Quantity();
    return style;
}

// The legend goes first: its operations reach back into this view.
CMonitorProbeView::~CMonitorProbeView()
{
    // As a child widget it would otherwise be deleted by the QWidget destructor, when m_probes and
    // the other members of this class are already gone.
    delete m_legend;
    m_legend = nullptr;
}

void CMonitorProbeView::resizeEvent(QResizeEvent* event)
{
    CMonitorCurveView::resizeEvent(event);
    PlaceLegend();
}

void CMonitorProbeView::PlaceLegend()
{
    const TRect client = GetClientRect();
    // The legend's current height is passed on, so resizing the window keeps a collapsed legend
    // collapsed.
    m_legend->setGeometry(client.right - CMonitorProbeLegend::kWidth - kLegendInset, client.top + kLegendInset,
                          CMonitorProbeLegend::kWidth, m_legend->CurrentHeight());
}

int CMonitorProbeView::Quantity() const
{
    const TMonitorVariable* row = FindMonitorVariable(GetVariable());
    return row ? row->quantity : CUnitsTable::qDimensionless;
}

uint32_t CMonitorProbeView::VariableBit() const
{
    const TMonitorVariable* row = FindMonitorVariable(GetVariable());
    // A variable missing from the table gets bit 0, and Lists then accepts no probe.
    return row ? row->probeBit : 0;
}

CFernixDoc* CMonitorProbeView::Document() const
{
    // The window closes when the active document holds other data, so the active one is its own.
    auto* doc = dynamic_cast<CFernixDoc*>(CDocFacade::GetActive());
    CMonitorData* data = GetMonitorWnd().GetData();
    // Null also when there is no data or the active document holds other data; SelectProbe then
    // does nothing.
    return doc && data && doc->GetMonitorData() == data ? doc : nullptr;
}

// ---- The probe list ----------------------------------------------------------------------------

bool CMonitorProbeView::Lists(const CNodeObj* probe) const
{
    const CProps_MPO* props = GetProbeProps(probe);
    return props && (props->GetMonitoredMask() & VariableBit()) != 0;
}

// Works in two ways: with rebuild the list is collected anew from the data and probe is ignored,
// otherwise the one probe is taken out and resetAxis is ignored. Without data a rebuild empties
// the list.
void CMonitorProbeView::OnProbesChanged(bool rebuild, CNodeObj* probe, bool resetAxis, bool notifyLegend)
{
    CMonitorData* data = GetMonitorWnd().GetData();
    if (rebuild) {
        // The window gives a new view its variable before the first rebuild.
        m_legend->SetStyle(LegendStyle());
        if (data) {
            CMonitorDataLock lock(*data);
            // Taking over the kind here means that the next ComputeLayout sees no change of kind
            // and so does not reset the view on that account.
            if (resetAxis)
                m_xKind = GetProbeXKind(*data);
            CollectVariableProbes(*data, static_cast<int32_t>(VariableBit()), m_probes);
        } else {
            m_probes.RemoveAll();
        }
        m_legend->Reset();
        return;
    }
    // One removal is enough, because a probe stands in the list at most once.
    for (int32_t i = m_probes.GetCount() - 1; i >= 0; --i) {
        if (m_probes[i] == probe) {
            m_probes.RemoveAt(i);
            break;
        }
    }
    // When the legend is not told, its SyncCount notices the smaller count at the next layout or
    // mouse event.
    if (notifyLegend)
        m_legend->OnProbeRemoved();
}

void CMonitorProbeView::AddProbe(CNodeObj* probe)
{
    // A probe that is back in the model joins only the lists its variables allow, and only once.
    if (probe && Lists(probe) && m_probes.Find(probe) < 0)
        m_probes.Add(probe);
}

// Returns the old probe's place even when its entry was dropped, and -1 when it was not listed. In
// a list A, B, C, replacing B by D gives A, D, C; replacing B by C drops B and leaves A, C. Both
// return 1.
int CMonitorProbeView::ReplaceProbe(CNodeObj* oldProbe, CNodeObj* newProbe)
{
    int32_t index = -1;
    for (int32_t i = m_probes.GetCount() - 1; i >= 0 && index < 0; --i)
        if (m_probes[i] == oldProbe)
            index = i;
    if (index < 0)
        return -1;
    // The new object must report this variable and must not stand in the list twice.
    if (newProbe && Lists(newProbe) && (newProbe == oldProbe || m_probes.Find(newProbe) < 0))
        m_probes[index] = newProbe;
    else
        m_probes.RemoveAt(index);
    return index;
}

void CMonitorProbeView::Refresh()
{
    // The legend goes back to its first rows; ranges, axes and curves are worked out again by the
    // paint that update() asks for.
    m_legend->Reset();
    update();
}

// ---- Rows of the legend --------------------------------------------------------------------------

CNodeObj* CMonitorProbeView::ProbeAt(int row) const
{
    // Null for a row outside the list, which lets the row methods below answer 0, false or empty
    // without a range check of their own.
    return row >= 0 && row < m_probes.GetCount() ? m_probes[row] : nullptr;
}

double CMonitorProbeView::GetLatestProbeValue(int row) const
{
    const CMonitorData* data = GetViewData();
    const CNodeObj* probe = ProbeAt(row);
    if (!data || !probe)
        return 0.0;
    // The lock is taken per call, since the legend asks row by row from its own paint, after
    // paintEvent here has released its lock.
    CMonitorDataLock lock(*data);
    float value = 0.0f;
    return data->GetProbeValue(probe, GetVariable(), value, -1, -1) ? value : 0.0;
}

bool CMonitorProbeView::IsProbeShown(int row) const
{
    const CMonitorData* data = GetViewData();
    const CNodeObj* probe = ProbeAt(row);
    if (!data || !probe)
        return false;
    CMonitorDataLock lock(*data);
    return data->IsProbeShown(probe) != 0;
}

void CMonitorProbeView::ToggleProbe(int row)
{
    CMonitorData* data = ValidateView();
    if (CNodeObj* probe = ProbeAt(row); data && probe) {
        CMonitorDataLock lock(*data);
        data->ToggleProbeShown(probe);
    }
    // The shown flag is kept in the data, and DrawCurves reads it again at the next paint.
    update();
}

void CMonitorProbeView::SelectProbe(int row, bool openProperties)
{
    CNodeObj* probe = ProbeAt(row);
    CFernixDoc* doc = Document();
    if (!probe || !doc)
        return;
    // The Min and Max bounds and probes that left the model are not in the tree.
    if (!IsNodeInSubtree(probe, doc->GetPackageRoot()) && !IsNodeInSubtree(probe, doc->GetComponentsRoot()))
        return;
    // The posted command names no probe, so the current node has to be set before it.
    doc->SetCurrentNode(probe, true, true, true);
    if (openProperties)
        GetAppFacade().PostMainWindowCommand(ID_OBJECT_PROPERTIES);
}

QString CMonitorProbeView::GetProbeName(int row) const
{
    const CNodeObj* probe = ProbeAt(row);
    return probe ? probe->GetName() : QString();
}

QString CMonitorProbeView::GetProbePath(int row) const
{
    const CNodeObj* probe = ProbeAt(row);
    const CFernixDoc* doc = Document();
    return probe ? GetNodePath(probe, doc ? doc->GetCurrentContainer() : nullptr, true) : QString();
}

TProbeLine CMonitorProbeView::GetProbeLine(int row) const
{
    // The leading :: is needed: without it the name finds this member, which takes a row and not a
    // probe.
    return ::GetProbeLine(ProbeAt(row));
}

// ---- Layout ----------------------------------------------------------------------------------------

TAxisStyle CMonitorProbeView::AxisStyle(uint32_t flags, int precision) const
{
    // ComputeAxes plans with this style and DrawAxes draws with it, so the same flags and
    // precision must go to both.
    TAxisStyle style;
    style.lineWidth = 1;
    style.minorLength = kMinorTick;
    style.minorWidth = 1;
    style.majorLength = kMajorTick;
    style.majorWidth = 1;
    style.flags = flags;
    style.lineColor = GetColor(102);
    style.textColor = GetColor(101);
    style.font = GetLabelFont();
    style.precision = precision;
    return style;
}

// Needs the data's lock held by the caller. The order matters: the navigation gets the plot
// rectangle and full ranges first, and its visible ranges are then read back for the axes.
void CMonitorProbeView::ComputeLayout(const CMonitorData& data, const QFontMetrics& metrics)
{
    CPlotNavigation& nav = GetNavigation();
    m_layout = TProbeLayout{};
    m_layout.client = GetClientRect();

    // The kind of the last run decides at every paint: a history of the other kind may have
    // replaced the one the view was made for, and its x values mean something else.
    const int xKind = GetProbeXKind(data);
    if (xKind != m_xKind && m_xKind != kProbeXNone) {
        // Visible ranges of one kind mean nothing in the other: 0 to 500 iterations would be read
        // as 0 to 500 seconds. The very first paint, with no kind yet, is not a change.
        nav.OnCommand(ID_MONITOR_RESET_VIEW);
        GetMonitorWnd().UpdateCommandStates();
    }
    // Set before ComputeAxes and DrawCurves, which choose their x values by the member.
    m_xKind = xKind;
    m_layout.xKind = xKind;
    const CIterationLogBase* last = data.GetRun(data.GetRunCount() - 1);
    if (const int index = LastRecordIndex(last); index >= 0)
        m_layout.currentX = GetProbeRecordX(*last, index, xKind);

    const int h = metrics.height();
    const TRect& client = m_layout.client;
    // With a font height of 16 the plot starts 30 below the client's top and ends 53 above its
    // bottom. The x title, drawn 30 below the plot, takes 16 more and leaves 7 pixels free.
    m_layout.plot = {client.left + kLeftMargin, client.top + h + 14, client.right - kRightMargin,
                     client.bottom - (2 * h + 21)};
    nav.SetPlotRect(m_layout.plot);

    const TProbeFullRanges ranges = ComputeProbeFullRanges(data, xKind, GetVariable(), GetUnits(), Quantity(), &m_extremes);
    // Without records the navigation keeps the ranges it had, and drawn below becomes false.
    if (ranges.hasRecords) {
        nav.SetModelTimeAxis(xKind == kProbeXModelTime, ranges.minXStep);
        const TPlotRanges full{{0.0, ranges.xMax}, {ranges.yMin, ranges.yMax}};
        nav.SetFullRanges(full);
        // The visible ranges follow the full ones just while a reset is pending; otherwise a zoom
        // stays as it is while new records widen the full ranges.
        if (nav.IsResetPending()) {
            nav.SetVisibleRanges(full);
            nav.SetWindowRect(m_layout.plot);
        }
    }
    const bool drawn = ranges.hasRecords && !m_probes.IsEmpty();
    nav.SetNavigationOff(!drawn);
    UpdateScrollBars();
    m_layout.full = nav.GetFullRanges();
    m_layout.visible = nav.GetVisibleRanges();
    m_layout.window = nav.GetWindowRect();

    // A plot under 2 x 2 pixels shows the background alone.
    m_layout.curves = drawn && m_layout.plot.Width() >= 2 && m_layout.plot.Height() >= 2;
    if (m_layout.curves)
        ComputeAxes(data, metrics);
}

void CMonitorProbeView::ComputeAxes(const CMonitorData& data, const QFontMetrics& metrics)
{
    const CUnitsTable* units = GetUnits();
    const TRect& plot = m_layout.plot;
    const TPlotRange& x = m_layout.visible.x;
    const TPlotRange& y = m_layout.visible.y;
    m_layout.yTitle = GetVariableName();
    m_layout.unitTitle = QLatin1Char('(') + (units ? units->GetCurrentUnitName(Quantity()) : QString()) + QLatin1Char(')');
    m_layout.xTitle = m_xKind == kProbeXIterations ? GetTexts().iterations
                                                   : FormatModelTimeTitle(GetTexts().currentModelTime, units);

    // The y range is already in display units, so the step needs no conversion.
    const double yStep = GetAxisTickStep(y.min, y.max, plot.Height(), kValueTickSpacing);
    m_layout.yAxis = PlanAxis(Qt::Vertical, plot.bottom, plot.top, plot.left, y.min, y.max, yStep, kTicksPerMajor,
                              AxisStyle(kValueAxisFlags, kValueAxisDigits));
    if (m_xKind == kProbeXIterations) {
        m_layout.xTicks = IterationAxisTicks(x, plot, metrics.height());
    } else {
        // The x range is kept in seconds; its two ends are converted for the tick values alone,
        // while curves and markers are mapped with the seconds.
        const TLinearConversion time(units, CUnitsTable::qTime);
        const double t0 = time(x.min);
        const double t1 = time(x.max);
        m_layout.timeAxis = PlanAxis(Qt::Horizontal, plot.left, plot.right, plot.bottom, t0, t1,
                                     GetAxisTickStep(t0, t1, plot.Width(), kTimeTickSpacing), kTicksPerMajor,
                                     AxisStyle(kTimeAxisFlags, kTimeDigits));
    }
    for (const TProbeRestartMarker& marker : CollectProbeRestartMarkers(data, m_xKind, x.min, x.max))
        m_layout.markers.push_back({MapToPixelX(marker.x, x, plot), marker.label});
    // Thinning comes after the loop, as it has to see all markers together.
    ThinMarkerLabels(m_layout.markers, metrics);
}

// ---- Painting ----------------------------------------------------------------------------------------

void CMonitorProbeView::paintEvent(QPaintEvent*)
{
    CMonitorData* data = ValidateView();
    if (!data)
        return;
    QPainter painter(this);
    // The font is set before the layout because the margins are measured with the painter's
    // metrics, and DrawAxes reads the font back from the painter.
    painter.setFont(GetLabelFont());
    {
        // The lock covers the two steps that read the history; DrawAxes works from m_layout and
        // can run without it.
        CMonitorDataLock lock(*data);
        ComputeLayout(*data, painter.fontMetrics());
        painter.fillRect(rect(), GetColor(100));
        if (m_layout.curves)
            DrawCurves(painter, *data);
    }
    if (m_layout.curves)
        DrawAxes(painter);
    // Handed over after the layout, which has just computed both values; the setters do not
    // repaint, hence the update.
    m_legend->SetXKind(m_xKind);
    m_legend->SetCurrentX(m_layout.currentX);
    m_legend->update();
}

void CMonitorProbeView::DrawCurves(QPainter& painter, const CMonitorData& data) const
{
    const TCurveMapping mapping{m_layout.visible.x, m_layout.visible.y, m_layout.plot};
    const TLinearConversion shown(GetUnits(), Quantity());
    const int variable = GetVariable();
    // Hidden probes are left out first, so that probes[p] and curves[p] belong together
    // throughout.
    std::vector<CNodeObj*> probes;
    for (CNodeObj* probe : m_probes)
        if (data.IsProbeShown(probe))
            probes.push_back(probe);
    // Sized once, because outs holds pointers into this vector and a later resize would leave them
    // dangling.
    std::vector<TDecimatedCurve> curves(probes.size());
    // Per run, the shown probes it reports and where their values stand in its records.
    std::vector<TDecimatedCurve*> outs;
    std::vector<int32_t> positions;
    for (int32_t r = 0; r < data.GetRunCount(); ++r) {
        const CIterationLogBase* run = data.GetRun(r);
        if (!IsRunOfXKind(run, m_xKind))
            continue;
        // Both lists are built again for each run, since a probe may be absent from a run or stand
        // at another place in it.
        outs.clear();
        positions.clear();
        for (size_t p = 0; p < probes.size(); ++p) {
            int32_t absolute = 0;
            int32_t place = 0;
            if (data.FindProbeInRun(r, probes[p], absolute, place)) {
                outs.push_back(&curves[p]);
                // Each place spans three values: place 4 and variable 2 give position 14.
                positions.push_back(place * 3 + variable);
            }
        }
        if (outs.empty())
            continue;
        // All the probes of a record in one visit: its values lie together.
        int cached = -1;
        const TIterationRecord* record = nullptr;
        // Gives curve c its value in record i, or false when the value is missing or not finite,
        // so that the point is skipped. The last record is kept, which saves fetching it again for
        // each probe.
        const auto sample = [&](int i, int c, double& y) {
            if (i != cached) {
                record = run->GetRecord(i);
                cached = i;
            }
            float value = 0.0f;
            if (!record->GetProbeValue(positions[c], value) || !std::isfinite(value))
                return false;
            // Converted here because the visible y range used by the mapping is in display units.
            y = shown(value);
            return true;
        };
        // Each call starts polylines of its own: each run's curves start anew.
        const int count = run->GetCount();
        const int n = static_cast<int>(outs.size());
        if (m_xKind == kProbeXModelTime) {
            // The cast relies on IsRunOfXKind above having let through runs of the model time kind
            // alone.
            const auto* transient = static_cast<const CIterationLogTransient*>(run);
            const auto xAt = [transient](int i) { return transient->GetTransientRecord(i)->modelTime; };
            DecimateCurves(count, n, xAt, sample, mapping, true, outs.data(), EMissingPoint::kSkipped);
        } else {
            const auto xAt = [run](int i) { return double(run->GetRecord(i)->iteration); };
            DecimateCurves(count, n, xAt, sample, mapping, true, outs.data(), EMissingPoint::kSkipped);
        }
    }
    // Drawn after all runs are gathered, in list order, so a later probe lies over an earlier one.
    for (size_t p = 0; p < probes.size(); ++p) {
        const TProbeLine line = ::GetProbeLine(probes[p]);
        painter.setPen(QPen(line.colour, 1, line.style));
        DrawDecimatedCurve(painter, curves[p]);
    }
}

void CMonitorProbeView::DrawAxes(QPainter& painter) const
{
    const TRect& plot = m_layout.plot;
    const TRect& client = m_layout.client;
    const QFontMetrics metrics(painter.font());
    // The margins beside the plot cut the curves at its edges.
    painter.fillRect(QRect(client.left, client.top, plot.left - client.left, client.bottom - client.top), GetColor(100));
    painter.fillRect(QRect(plot.right, client.top, client.right - plot.right, client.bottom - client.top), GetColor(100));

    painter.setPen(QPen(GetColor(102), 1));
    // Both lines run 5 pixels past the corner where they meet, the length of a minor tick.
    painter.drawLine(plot.left, plot.top, plot.left, plot.bottom + 5);
    painter.drawLine(plot.left - 5, plot.bottom, plot.right, plot.bottom);
    const auto label = [&](int x, int top, const QString& text) { painter.drawText(x, top + metrics.ascent(), text); };
    painter.setPen(GetColor(101));
    label(5, 7, m_layout.yTitle);
    label(5 + metrics.horizontalAdvance(m_layout.yTitle) + 10, 7, m_layout.unitTitle);
    label((plot.right - plot.left) / 2, plot.bottom + metrics.height() + 14, m_layout.xTitle);

    const TPlotRange& y = m_layout.visible.y;
    // Range, step and style must match those given to PlanAxis in ComputeAxes, or the planned and
    // the drawn axis would differ.
    DrawAxisVert(painter, plot.bottom, plot.top, plot.left, y.min, y.max,
                 GetAxisTickStep(y.min, y.max, plot.Height(), kValueTickSpacing), kTicksPerMajor,
                 AxisStyle(kValueAxisFlags, kValueAxisDigits));
    if (m_xKind == kProbeXIterations) {
        painter.setPen(QPen(GetColor(102), 1));
        for (const TTickMark& tick : m_layout.xTicks)
            painter.drawLine(tick.pixel, plot.bottom, tick.pixel, plot.bottom + tick.length);
        painter.setPen(GetColor(101));
        // Ticks without a label are minor ones or ones left bare; a label starts at its tick's
        // lower end.
        for (const TTickMark& tick : m_layout.xTicks)
            if (!tick.label.isEmpty())
                label(tick.pixel, plot.bottom + tick.length, tick.label);
    } else {
        const TLinearConversion time(GetUnits(), CUnitsTable::qTime);
        const double t0 = time(m_layout.visible.x.min);
        const double t1 = time(m_layout.visible.x.max);
        DrawAxisHorz(painter, plot.left, plot.right, plot.bottom, t0, t1,
                     GetAxisTickStep(t0, t1, plot.Width(), kTimeTickSpacing), kTicksPerMajor,
                     AxisStyle(kTimeAxisFlags, kTimeDigits));
    }

    painter.setPen(QPen(GetColor(117), 1));
    // All lines are drawn before the first label, so no marker line crosses the text of an earlier
    // one.
    for (const TPlotMarker& marker : m_layout.markers)
        painter.drawLine(marker.pixel, plot.top, marker.pixel, plot.bottom);
    painter.setPen(GetColor(101));
    for (const TPlotMarker& marker : m_layout.markers)
        label(marker.pixel + 2, plot.top, marker.label);
}

// ---- Copy ------------------------------------------------------------------------------------------

TProbeCopyTexts CMonitorProbeView::CopyTexts() const
{
    const TMonitorTexts& texts = GetTexts();
    // The texts are matched by position, so their order must follow the members of
    // TProbeCopyTexts.
    return {texts.restartNumber, GetVariableName(), texts.iteration, texts.modelTime, LoadString(IDS_MONITOR_UNDEFINED)};
}

void CMonitorProbeView::CopyData()
{
    CMonitorData* data = ValidateView();
    if (!data)
        return;
    QByteArray text;
    {
        CMonitorDataLock lock(*data);
        // With no run or no probe it returns before the clipboard is touched.
        if (data->GetRunCount() == 0 || m_probes.IsEmpty())
            return;
        // The x kind is asked from the data again, as m_xKind dates from the last paint or
        // rebuild. The full probe list is passed, without the shown filter of DrawCurves.
        text = BuildProbeCopyText(*data, m_probes, GetVariable(), GetProbeXKind(*data), GetUnits(), Quantity(),
                                  CopyTexts());
    }
    // The lock is already released here, so the confirmation does not hold up whoever waits for
    // the data.
    if (!text.isEmpty())
        CopyTextWithConfirmation(text);
}
