/*
 * Plots the residuals of steady runs on a logarithmic scale against the iteration, or only a
 * progress bar when the settings ask for it. Each paint locks the data, rebuilds m_layout and
 * draws the curves; the axes and the legend follow from m_layout after the lock is released. The
 * layout sets the plot rectangle first, then the full ranges, then reads the visible ranges that
 * place the precision pieces, markers and ticks. RunLogs keeps the logarithms between paints for
 * both the ranges and the curves. Copying bypasses the layout and writes the records as tabbed
 * text.
 */
#include "solver/ui/MonitorSteadyView.h"

#include "foundation/AppProfile.h"
#include "solver/IterationLog.h"
#include "solver/MonitorData.h"
#include "solver/ui/DecimatedCurve.h"
#include "solver/ui/IterationAxisTicks.h"
#include "solver/ui/MonitorDataLock.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

constexpr int kRightMargin = 30;
constexpr int kMinorLength = 5;
// ComputeVerticalTicks gives a label only to ticks of this length.
constexpr int kMajorLength = 10;
// The residuals of a record in the legend's order (their colours: kSteadyCurveColors).

double Residual(const TSteadyRecord& record, int equation)
{
    switch (equation) {
    case 0: return record.pressure;
    case 1: return record.velocityX;
    case 2: return record.velocityY;
    case 3: return record.velocityZ;
    default: return record.temperature;
    }
}

bool IsSolved(const CIterationLogBase& run, int equation)
{
    return equation < 4 ? run.m_bFlow != 0 : run.m_bHeatTransfer != 0;
}

const CIterationLogSteady* SteadyRun(const CMonitorData& data, int index)
{
    return dynamic_cast<const CIterationLogSteady*>(data.GetRun(index));
}

bool UsablePrecision(double precision)
{
    // The comparison is false for NaN and isfinite rules out infinity, so the logarithm of an
    // accepted precision is finite.
    return precision > 0.0 && std::isfinite(precision);
}

// A range of no usable extent grows to the given half-width about its middle.
TPlotRange Widened(TPlotRange range, double halfWidth)
{
    if (range.max - range.min > 0.0 && std::isfinite(range.max - range.min))
        return range;
    // Equal bounds give their common value: {-3, -3} with half-width 1 becomes {-4, -2}. With
    // neither bound finite the range is centred on 0.
    const double middle = std::isfinite(range.min) ? range.min : std::isfinite(range.max) ? range.max : 0.0;
    return {middle - halfWidth, middle + halfWidth};
}

QByteArray FormatResidual(double value)
{
    return QByteArray::number(value, 'g', 6);
}

} // namespace

// The mode is read from the settings once, here. The legend is a child widget, so Qt deletes it
// with the view.
CMonitorSteadyView::CMonitorSteadyView(CMonitorWnd& window, QWidget* parent)
    : CMonitorCurveView(window, EPlotNavigationKind::kSteady, parent),
      m_progressOnly(GetSettings().misc.monitorResiduals == 0)
{
    setObjectName(QStringLiteral("steady-view"));
    SetScrollBarsShown(!m_progressOnly);
    m_legend = new CMonitorSteadyLegend(*this, m_progressOnly, this);
    m_legend->Place(GetClientRect());
}

void CMonitorSteadyView::resizeEvent(QResizeEvent* event)
{
    CMonitorCurveView::resizeEvent(event);
    m_legend->Place(GetClientRect());
}

// ---- Layout ------------------------------------------------------------------------------------

void CMonitorSteadyView::ComputeRanges(const CMonitorData& data)
{
    CPlotNavigation& nav = GetNavigation();
    const int runs = data.GetRunCount();
    double maxResidual = 0.0;
    double minResidual = DBL_MAX;
    double minPrecision = DBL_MAX;
    for (int i = 0; i < runs; ++i) {
        const CIterationLogSteady* run = SteadyRun(data, i);
        if (!run)
            continue;
        // As the log answers them (1 and 0.1 without a residual), from the kept extremes.
        const TRunLogs& logs = RunLogs(i, *run);
        maxResidual = std::max(maxResidual, logs.maxResidual > 0.0 ? logs.maxResidual : 1.0);
        minResidual = std::min(minResidual, logs.minResidual > 0.0 ? logs.minResidual : 0.1);
        // A run without a usable precision neither draws its level nor lowers the range.
        if (UsablePrecision(run->m_dConvergencePrecision))
            minPrecision = std::min(minPrecision, run->m_dConvergencePrecision);
    }
    if (minResidual == DBL_MAX)
        minResidual = 0.1;
    if (maxResidual <= 0.0)
        maxResidual = 1.0;
    // Without a usable precision the smallest residual alone sets the lower bound.
    if (minPrecision == DBL_MAX)
        minPrecision = minResidual;

    const CIterationLogSteady* last = SteadyRun(data, runs - 1);
    const double maxIterations = last ? last->m_nMaxIterations : 0;
    int32_t firstOfLast = 0;
    if (last && last->GetCount() > 0)
        firstOfLast = last->GetSteadyRecord(0)->iteration;
    int32_t lastOfPrevious = 0;
    if (const CIterationLogSteady* previous = SteadyRun(data, runs - 2))
        previous->GetLastIteration(lastOfPrevious);
    double fullMax = runs <= 1 ? maxIterations : lastOfPrevious + maxIterations;
    fullMax = std::max(fullMax, firstOfLast + maxIterations);

    TPlotRanges full;
    full.x = {0.0, std::max(fullMax, 2.0)};
    // A smallest residual of 1e-4, a precision of 1e-5 and a greatest residual of 1 give -5 to 0;
    // if all three are 1, the range widens to -1 to 1.
    full.y = Widened({std::log10(std::min(minResidual, minPrecision)), std::log10(maxResidual)}, 1.0);
    nav.SetFullRanges(full);
    m_layout.full = full;

    if (runs == 1 && last && last->GetCount() == 0)
        nav.SetNavigationOff(true);

    // The whole picture, from the precision (or the smallest residual below it) up: a residual
    // that falls to the limit and beyond stays in sight.
    if (nav.IsResetPending()) {
        nav.SetVisibleRanges(full);
        // The window becomes the plot rectangle, so ComputeLayout has to set that before it calls
        // ComputeRanges.
        nav.SetWindowRect(nav.GetPlotRect());
    }
}

// A run's precision holds from its first record to the first record of the next run that has any,
// and the last one to the plot's right edge. The pending piece is carried across runs in hasLevel,
// level and start. For runs over 1 to 50 at 1e-3 and 51 to 80 at 1e-4, seen whole, the line lies
// at -3 up to iteration 51 and at -4 from there on.
void CMonitorSteadyView::ComputePrecision(const CMonitorData& data)
{
    const TRect& plot = m_layout.plot;
    const TPlotRange& x = m_layout.visible.x;
    const TPlotRange& y = m_layout.visible.y;
    const double visibleMin = x.min == 0.0 ? 1.0 : x.min;
    bool hasLevel = false;
    double level = 0.0;
    int start = plot.left;
    const auto draw = [&](int right) {
        if (hasLevel && right > start)
            m_layout.precision.push_back({start, right, MapToPixelY(level, y, plot)});
    };
    const int runs = data.GetRunCount();
    for (int r = 0; r < runs; ++r) {
        const CIterationLogSteady* run = SteadyRun(data, r);
        if (!run || run->GetCount() == 0)
            continue;
        const bool usable = UsablePrecision(run->m_dConvergencePrecision);
        const double runLevel = usable ? std::log10(run->m_dConvergencePrecision) : 0.0;
        int32_t lastIteration = 0;
        run->GetLastIteration(lastIteration);
        const int count = run->GetCount();
        // Only the first and last records and those at the visible ends act; the iterations
        // rise, so those are found by search rather than by walking every record.
        const TSteadyRecord* records = run->GetSteadyRecord(0);
        const auto at = [&](double iteration) {
            return int(std::lower_bound(records, records + count, iteration,
                                        [](const TSteadyRecord& r, double it) { return r.iteration < it; }) -
                       records);
        };
        // For iterations 1 to 50 seen from 10 to 30 these are the places 0, 9, 29 and 49. A search
        // that finds nothing yields count, hence the test below, and sorting brings equal places
        // together so that each acts once.
        int acting[4] = {0, at(visibleMin), at(x.max), count - 1};
        std::sort(std::begin(acting), std::end(acting));
        for (int k = 0; k < 4; ++k) {
            const int j = acting[k];
            if (j >= count || (k > 0 && j == acting[k - 1]))
                continue;
            const int32_t iteration = records[j].iteration;
            // A run that ended left of the visible range still sets the level at the left edge,
            // until a later run replaces it.
            if (iteration == visibleMin || lastIteration < visibleMin) {
                hasLevel = usable;
                level = runLevel;
                start = plot.left;
            }
            if (j == 0 && iteration >= visibleMin && iteration <= x.max) {
                const int pixel = MapToPixelX(iteration, x, plot);
                // The old level must be drawn up to this pixel before the new one takes over.
                draw(pixel);
                hasLevel = usable;
                level = runLevel;
                start = pixel;
            }
            if (iteration == x.max || (r == runs - 1 && j == count - 1))
                draw(plot.right);
        }
    }
}

void CMonitorSteadyView::ComputeMarkers(const CMonitorData& data)
{
    const TPlotRange& x = m_layout.visible.x;
    const int runs = data.GetRunCount();
    for (int r = 0; r < runs; ++r) {
        const CIterationLogSteady* run = SteadyRun(data, r);
        if (!run || run->GetCount() == 0)
            continue;
        const int32_t first = run->GetSteadyRecord(0)->iteration;
        // Later runs are marked where they start, if that is in sight. The first run is marked
        // only when it is alone and starts after iteration 1, without a test of the range;
        // DrawCurves clips what falls outside.
        const bool marked = r > 0 ? first >= x.min && first <= x.max : runs == 1 && first > 1;
        if (marked)
            m_layout.markers.push_back({MapToPixelX(first, x, m_layout.plot), QString::asprintf("%i", first)});
    }
}

// Up to two decades get evenly spaced residual values as ticks, a wider range one labelled tick
// per decade. The visible bounds are logarithms, so they are first turned back into residuals.
void CMonitorSteadyView::ComputeVerticalTicks()
{
    const TPlotRange& y = m_layout.visible.y;
    const TRect& plot = m_layout.plot;
    const double top = std::pow(10.0, y.max);
    const double bottom = std::pow(10.0, y.min);
    // Ticks by an integer index, at most one a pixel, none for an unusable step.
    const auto add = [&](double first, double step, int length, bool multiply) {
        if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(first))
            return;
        int previous = INT32_MIN;
        const int limit = plot.Height() + 1;
        for (int i = 0, drawn = 0; drawn < limit && i < 100000; ++i) {
            const double value = multiply ? first * std::pow(step, i) : first + i * step;
            // The tolerance keeps a tick at the upper bound when rounding puts the value just
            // above it.
            if (value > top * (1 + 1e-12))
                break;
            const int pixel = MapToPixelY(std::log10(value), y, plot);
            // Steps that fall on the last tick's pixel are passed over without counting towards
            // the limit; the bound on i ends the loop when very many do.
            if (pixel == previous)
                continue;
            previous = pixel;
            ++drawn;
            m_layout.yTicks.push_back(
                {pixel, length, length == kMajorLength ? QString::asprintf("%2.2e", value) : QString()});
        }
    };
    if (y.max - y.min <= 2.0) {
        // For 0.1 to 1 the difference is 0.9, whose logarithm rounds up to 0, so the short ticks
        // lie 0.01 apart and the labelled ones 0.1 apart.
        const double minor = std::pow(10.0, std::ceil(std::log10(top - bottom)) - 2.0);
        const double major = 10.0 * minor;
        // A bound that is a multiple but for rounding (10^log10(0.1)) keeps its tick.
        add(std::ceil(bottom / minor - 1e-9) * minor, minor, kMinorLength, false);
        add(std::ceil(bottom / major - 1e-9) * major, major, kMajorLength, false);
    } else {
        // A lower bound of -4.3 starts the decades at 1e-4.
        add(std::pow(10.0, std::ceil(y.min - 1e-9)), 10.0, kMajorLength, true);
    }
}

void CMonitorSteadyView::ComputeLayout(const CMonitorData& data, const QFontMetrics& metrics)
{
    CPlotNavigation& nav = GetNavigation();
    // A fresh layout empties the lists of pieces, markers and ticks, to which the Compute methods
    // only append.
    m_layout = TSteadyLayout{};
    m_layout.progressOnly = m_progressOnly;
    m_layout.client = GetClientRect();

    const int runs = data.GetRunCount();
    const CIterationLogSteady* last = SteadyRun(data, runs - 1);
    const TSteadyRecord* lastRecord = last && last->GetCount() > 0 ? last->GetSteadyRecord(last->GetCount() - 1) : nullptr;
    TSteadyLegendValues& legend = m_layout.legend;
    legend.runCount = runs;
    if (last) {
        legend.flow = last->m_bFlow != 0;
        legend.heatTransfer = last->m_bHeatTransfer != 0;
    }
    if (lastRecord) {
        legend.iteration = lastRecord->iteration;
        legend.seconds = lastRecord->seconds;
        for (int i = 0; i < 5; ++i)
            legend.residuals[i] = Residual(*lastRecord, i);
    }

    const QSize title = metrics.size(0, GetTexts().residuals);
    const TRect& client = m_layout.client;
    // The margins follow the title's size: a title of 60 by 13 in a client starting at 0, 0 puts
    // the plot's left at 75 and its top at 27, and its bottom 47 above the client's.
    m_layout.plot = {client.left + title.width() + 15, client.top + title.height() + 14, client.right - kRightMargin,
                     client.bottom - (2 * title.height() + 21)};
    nav.SetPlotRect(m_layout.plot);
    if (runs > 0)
        ComputeRanges(data);
    m_layout.progress = last && lastRecord ? last->GetProgress() : 0.0;
    m_layout.progressText = QString::asprintf("%3.0f%%", m_layout.progress * 100.0);
    UpdateScrollBars();
    // Read only now, since ComputeRanges may have reset them and everything placed below depends
    // on them.
    m_layout.visible = nav.GetVisibleRanges();
    m_layout.window = nav.GetWindowRect();

    // A plot under 2 x 2 pixels shows the background alone.
    const bool usablePlot = m_layout.plot.Width() >= 2 && m_layout.plot.Height() >= 2;
    m_layout.curves = !m_progressOnly && usablePlot && lastRecord && lastRecord->iteration > 0;
    if (!m_layout.curves)
        return;
    ComputePrecision(data);
    ComputeMarkers(data);
    ThinMarkerLabels(m_layout.markers, metrics);
    ComputeVerticalTicks();
    m_layout.xTicks = IterationAxisTicks(m_layout.visible.x, m_layout.plot, metrics.height());
    m_layout.legendRows = SteadyLegendRows(legend, GetTexts(), m_progressOnly);
}

// ---- Painting ----------------------------------------------------------------------------------

void CMonitorSteadyView::paintEvent(QPaintEvent*)
{
    CMonitorData* data = ValidateView();
    if (!data)
        return;
    QPainter painter(this);
    painter.setFont(GetLabelFont());
    {
        // The lock lasts through DrawCurves because that reads the runs' record blocks directly.
        // The axes and the legend need only m_layout and come after it.
        CMonitorDataLock lock(*data);
        ComputeLayout(*data, painter.fontMetrics());
        painter.fillRect(rect(), GetColor(100));
        if (m_progressOnly)
            DrawProgress(painter);
        else if (m_layout.curves)
            DrawCurves(painter, *data);
    }
    if (m_layout.curves)
        DrawAxes(painter);
    // The legend gets its values even when no curve is drawn, so its counts stay current.
    m_legend->SetValues(m_layout.legend);
    m_legend->setVisible(!m_progressOnly);
}

void CMonitorSteadyView::DrawProgress(QPainter& painter) const
{
    const TRect& client = m_layout.client;
    const QRect frame((client.left + client.right - kProgressWidth) / 2, (client.top + client.bottom - kProgressHeight) / 2,
                      kProgressWidth, kProgressHeight);
    painter.setPen(GetColor(117));
    painter.setBrush(GetColor(100));
    // The outline of drawRect reaches one pixel past the rectangle, so the frame is shrunk to keep
    // it inside.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);
    const QRect inner = frame.adjusted(1, 1, -1, -1);
    const double fraction = std::clamp(m_layout.progress, 0.0, 1.0);
    painter.fillRect(QRect(inner.left(), inner.top(), int(inner.width() * fraction), inner.height()), GetColor(110));
    // The text starts at the bar's middle, which the filled part reaches at 0.5; from there on the
    // text is white.
    painter.setPen(m_layout.progress >= 0.5 ? QColor(Qt::white) : GetColor(101));
    const QFontMetrics metrics(painter.font());
    painter.drawText(inner.left() + inner.width() / 2, inner.top() + (inner.height() + metrics.ascent() - metrics.descent()) / 2,
                     m_layout.progressText);
}

// Keeps each run's base-10 logarithms and residual extremes between paints, so with 500 records
// cached and 503 present only three more are computed. The result refers into m_runLogs and is
// valid until a call for a higher index enlarges that vector.
const CMonitorSteadyView::TRunLogs& CMonitorSteadyView::RunLogs(int runIndex, const CIterationLogSteady& run)
{
    if (int(m_runLogs.size()) <= runIndex)
        m_runLogs.resize(runIndex + 1);
    TRunLogs& cache = m_runLogs[runIndex];
    const int count = run.GetCount();
    const int32_t firstIteration = count > 0 ? run.GetSteadyRecord(0)->iteration : 0;
    // Another run at this place, or records taken away: start again.
    const int cached = int(cache.logs[0].size());
    // The address alone does not identify a run, as a new one may be allocated where an old one
    // was; hence also the first iteration, the count and the last cached pressure.
    bool same = cache.run == &run && cache.firstIteration == firstIteration && cached <= count;
    if (same && cached > 0) {
        const double pressure = Residual(*run.GetSteadyRecord(cached - 1), 0);
        // The comparison can be exact because the same value went through the same log10. NaN
        // never equals itself, so it is tested apart.
        same = pressure > 0.0 ? cache.logs[0][cached - 1] == std::log10(pressure) : std::isnan(cache.logs[0][cached - 1]);
    }
    if (!same) {
        cache = TRunLogs{};
        cache.run = &run;
        cache.firstIteration = firstIteration;
    }
    const double none = std::numeric_limits<double>::quiet_NaN();
    for (int i = int(cache.logs[0].size()); i < count; ++i) {
        const TSteadyRecord& record = *run.GetSteadyRecord(i);
        for (int e = 0; e < 5; ++e) {
            const double residual = Residual(record, e);
            // Zero, negative and NaN residuals are all stored as NaN, which DrawCurves treats as a
            // gap.
            cache.logs[e].push_back(residual > 0.0 ? std::log10(residual) : none);
        }
        cache.maxResidual = std::max(cache.maxResidual, record.MaxResidual());
        const double smallest = record.MinPositiveResidual();
        // A minResidual of 0 means that no positive residual has been met yet.
        if (smallest > 0.0 && (cache.minResidual == 0.0 || smallest < cache.minResidual))
            cache.minResidual = smallest;
    }
    return cache;
}

// Needs the data's lock held and the layout of the same paint. The clip is undone by restore at
// the end, since DrawAxes paints outside the plot with the same painter.
void CMonitorSteadyView::DrawCurves(QPainter& painter, const CMonitorData& data)
{
    const TCurveMapping mapping{m_layout.visible.x, m_layout.visible.y, m_layout.plot};
    // A zoomed picture's curves end at the plot's edges, off the axes and their labels.
    const TRect& plot = m_layout.plot;
    painter.save();
    painter.setClipRect(QRect(QPoint(plot.left, plot.top), QPoint(plot.right, plot.bottom)));
    TDecimatedCurve curve;
    const int runs = data.GetRunCount();
    for (int r = 0; r < runs; ++r) {
        const CIterationLogSteady* run = SteadyRun(data, r);
        if (!run)
            continue;
        const int count = run->GetCount();
        if (count == 0)
            continue;
        // The records lie in one block: read them there rather than by a call each.
        const TSteadyRecord* records = run->GetSteadyRecord(0);
        const auto xAt = [records](int i) { return double(records[i].iteration); };
        const std::array<std::vector<double>, 5>& logs = RunLogs(r, *run).logs;
        for (int equation = 0; equation < 5; ++equation) {
            if (!IsSolved(*run, equation))
                continue;
            curve.Clear();
            // A zero residual has no place on the log scale: the curve breaks there.
            const double* values = logs[equation].data();
            DecimateCurve(
                count, xAt,
                [values](int i, double& value) {
                    value = values[i];
                    return !std::isnan(value);
                },
                mapping, false, curve);
            painter.setPen(QPen(GetColor(kSteadyCurveColors[equation]), 1));
            DrawDecimatedCurve(painter, curve);
        }
    }
    painter.setPen(QPen(GetColor(109), 1, Qt::DotLine));
    for (const TPrecisionPiece& piece : m_layout.precision)
        painter.drawLine(piece.left, piece.y, piece.right, piece.y);
    painter.setPen(QPen(GetColor(117), 1));
    const QFontMetrics metrics(painter.font());
    for (const TPlotMarker& marker : m_layout.markers) {
        painter.drawLine(marker.pixel, m_layout.plot.top, marker.pixel, m_layout.plot.bottom);
        painter.drawText(marker.pixel + 2, m_layout.plot.top + metrics.ascent(), marker.label);
    }
    painter.restore();
}

// Works from m_layout alone, so it needs no lock.
void CMonitorSteadyView::DrawAxes(QPainter& painter) const
{
    const TRect& plot = m_layout.plot;
    const QFontMetrics metrics(painter.font());
    const auto label = [&](int x, int top, const QString& text) { painter.drawText(x, top + metrics.ascent(), text); };
    painter.setPen(QPen(GetColor(102), 1));
    painter.drawLine(plot.left, plot.top, plot.left, plot.bottom + 5);
    painter.drawLine(plot.left - 5, plot.bottom, plot.right, plot.bottom);
    for (const TTickMark& tick : m_layout.yTicks)
        painter.drawLine(plot.left - tick.length, tick.pixel, plot.left, tick.pixel);
    for (const TTickMark& tick : m_layout.xTicks)
        painter.drawLine(tick.pixel, plot.bottom, tick.pixel, plot.bottom + tick.length);
    painter.setPen(GetColor(101));
    label(5, 7, GetTexts().residuals);
    label((plot.right - plot.left) / 2, plot.bottom + metrics.height() + 14, GetTexts().iterations);
    // A label's top lies at its tick, so the text hangs below the tick's line.
    for (const TTickMark& tick : m_layout.yTicks)
        if (!tick.label.isEmpty())
            label(5, tick.pixel, tick.label);
    for (const TTickMark& tick : m_layout.xTicks)
        if (!tick.label.isEmpty())
            label(tick.pixel, plot.bottom + tick.length, tick.label);
}

// ---- Copy ----------------------------------------------------------------------------------------

QByteArray CMonitorSteadyView::BuildCopyText(const CMonitorData& data, const TMonitorTexts& texts)
{
    QByteArray text;
    const int runs = data.GetRunCount();
    const QByteArray tab("\t");
    const QByteArray end("\r\n");
    for (int r = 0; r < runs; ++r) {
        const CIterationLogSteady* run = SteadyRun(data, r);
        text += texts.restartNumber.toLatin1() + ' ' + QByteArray::number(r + 1) + end;
        // A run with nothing solved or with at most one record has only its number, counted from
        // 1, in the text.
        if (!run || !(run->m_bFlow || run->m_bHeatTransfer) || run->GetCount() <= 1)
            continue;
        text += texts.iteration.toLatin1() + tab + texts.residuals.toLatin1() + tab + end;
        // The empty first cell sets the equation names over the residual columns, not over the
        // iterations.
        text += tab;
        const QString* names[5] = {&texts.pressure, &texts.xVelocity, &texts.yVelocity, &texts.zVelocity,
                                   &texts.temperature};
        for (int e = 0; e < 5; ++e)
            if (IsSolved(*run, e))
                text += names[e]->toLatin1() + tab;
        text += end;
        for (int i = 0; i < run->GetCount(); ++i) {
            const TSteadyRecord& record = *run->GetSteadyRecord(i);
            text += QByteArray::number(record.iteration) + tab;
            // The same test and order as in the heading keep each value under its name. With flow
            // alone a record gives the iteration and four residuals.
            for (int e = 0; e < 5; ++e)
                if (IsSolved(*run, e))
                    text += FormatResidual(Residual(record, e)) + tab;
            text += end;
        }
        text += end;
    }
    return text + end;
}

void CMonitorSteadyView::CopyData()
{
    CMonitorData* data = ValidateView();
    if (!data)
        return;
    QByteArray text;
    {
        CMonitorDataLock lock(*data);
        // With no run the clipboard keeps what it has.
        if (data->GetRunCount() == 0)
            return;
        text = BuildCopyText(*data, GetTexts());
    }
    // Called after the block has released the lock, with text that no longer depends on the data.
    CopyTextWithConfirmation(text);
}
