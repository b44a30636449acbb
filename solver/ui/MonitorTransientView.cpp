/*
 * Paints the transient panel in three steps: copy the numbers out of the monitor data, turn them
 * into geometry and texts, then draw. Only the copying touches the data, so the lock is held
 * briefly and layout and drawing work on a snapshot. The computed panel is kept in the view, where
 * the last painted layout can be read back.
 */
#include "solver/ui/MonitorTransientView.h"

#include "foundation/UnitsTable.h"
#include "solver/IterationLog.h"
#include "solver/MonitorData.h"
#include "solver/ui/MonitorDataLock.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPanelHalfWidth = 175;
constexpr int kPanelHalfHeight = 75;
constexpr int kBarHalfWidth = 158;

} // namespace

CMonitorTransientView::CMonitorTransientView(CMonitorWnd& window, QWidget* parent) : CMonitorView(window, parent)
{
    setObjectName(QStringLiteral("transient-view"));
}

TTransientValues CMonitorTransientView::ReadValues(const CMonitorData& data)
{
    TTransientValues values;
    values.runCount = data.GetRunCount();
    // The cast gives null for a run of another kind; the step, seconds and model time then stay 0,
    // as they do for a run without records.
    const auto* run = dynamic_cast<const CIterationLogTransient*>(data.GetRun(values.runCount - 1));
    if (run && run->GetCount() > 0) {
        const TTransientRecord* last = run->GetTransientRecord(run->GetCount() - 1);
        values.timeStep = last->iteration;
        values.seconds = last->seconds;
        values.modelTime = last->modelTime;
    }
    values.endTime = data.GetTransientEndTime();
    return values;
}

TTransientPanel CMonitorTransientView::ComputePanel(const TTransientValues& values, QSize client) const
{
    TTransientPanel panel;
    const int cx = client.width() / 2;
    const int cy = client.height() / 2;
    // QRect built from two points includes both corners, so the -1 gives 175 + 175 = 350 pixels of
    // width, not 351.
    panel.panel = QRect(QPoint(cx - kPanelHalfWidth, cy - kPanelHalfHeight),
                        QPoint(cx + kPanelHalfWidth - 1, cy + kPanelHalfHeight - 1));
    const TMonitorTexts& texts = GetTexts();
    const CUnitsTable* units = GetUnits();
    const QString unit = units ? units->GetCurrentUnitName(CUnitsTable::qTime) : QString();
    const double time = units ? units->FromSI(CUnitsTable::qTime, values.modelTime) : values.modelTime;
    // Labels and values are parallel lists: the paint loop counts the labels and uses the same
    // index for the values, so a new row needs an entry in both.
    panel.labels = {texts.restartNumber, texts.timeStepNumber, texts.secondsPerIteration,
                    QString(texts.currentModelTime).replace(QStringLiteral("%s"), unit)};
    panel.values = {QString::asprintf("%d", values.runCount), QString::asprintf("%d", values.timeStep),
                    QString::asprintf("%.3f", values.seconds), QString::asprintf("%.6g", time)};
    panel.barFrame = QRect(QPoint(cx - kBarHalfWidth, cy + 43), QPoint(cx + kBarHalfWidth - 1, cy + 57));
    // Empty without an end time or before the first step; never past the frame.
    const int inner = panel.barFrame.width() - 2;
    double fraction = values.endTime > 0.0 ? values.modelTime / values.endTime : 0.0;
    // A ratio that is not finite counts as no progress, while a model time past the end gives a
    // full bar.
    fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    // The added pixel makes the smallest progress visible. With 314 inner pixels, a fraction of
    // 0.5 gives 157 + 1 = 158, and 1.0 gives 315, cut to 314.
    panel.barWidth = fraction > 0.0 ? std::min(inner, int(inner * fraction) + 1) : 0;
    return panel;
}

void CMonitorTransientView::paintEvent(QPaintEvent*)
{
    CMonitorData* data = ValidateView();
    if (!data)
        return;
    TTransientValues values;
    {
        CMonitorDataLock lock(*data);
        values = ReadValues(*data);
    }
    m_panel = ComputePanel(values, size());
    QPainter painter(this);
    // The base class declares the widget opaque, so Qt does not clear it first and the whole area
    // must be filled here.
    painter.fillRect(rect(), GetColor(100));
    const QColor text = palette().color(QPalette::WindowText);
    painter.setPen(text);
    painter.setBrush(GetColor(100));
    painter.drawRect(m_panel.panel);
    const int cx = width() / 2;
    const int cy = height() / 2;
    painter.drawLine(m_panel.panel.left(), cy + 25, m_panel.panel.right(), cy + 25);
    const QFontMetrics metrics(painter.font());
    for (int i = 0; i < m_panel.labels.size(); ++i) {
        // drawText places text by its baseline, so the ascent is added to each row's top. The four
        // tops run from cy - 65 to cy - 5, above the separator at cy + 25.
        const int baseline = cy - 65 + 20 * i + metrics.ascent();
        painter.drawText(cx - 165, baseline, m_panel.labels[i]);
        painter.drawText(cx + 75, baseline, QStringLiteral(":"));
        painter.drawText(cx + 95, baseline, m_panel.values[i]);
    }
    painter.drawRect(m_panel.barFrame);
    painter.setBrush(Qt::NoBrush);
    const QRect& frame = m_panel.barFrame;
    if (m_panel.barWidth > 0)
        painter.fillRect(QRect(frame.left() + 1, frame.top() + 1, m_panel.barWidth, frame.height() - 2),
                         GetColor(110));
}
