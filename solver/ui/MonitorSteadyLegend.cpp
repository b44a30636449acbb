#include "solver/ui/MonitorSteadyLegend.h"

#include "solver/ui/MonitorLegendStrip.h"
#include "solver/ui/MonitorView.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace {

constexpr int kFirstRowTop = 17;
constexpr int kRowStep = 14;
constexpr int kLabelX = 6;
constexpr int kColonX = 136;
constexpr int kValueX = 145;
constexpr int kResidualX = 115;
constexpr int kCountRows = 3;

} // namespace

std::vector<TLegendRow> SteadyLegendRows(const TSteadyLegendValues& values, const TMonitorTexts& texts,
                                         bool progressOnly)
{
    std::vector<TLegendRow> rows = {
        {texts.restartNumber, QString::asprintf("%d", values.runCount), 0},
        {texts.iterationNumber, QString::asprintf("%d", values.iteration), 0},
        {texts.secondsPerIteration, QString::asprintf("%4.3f", values.seconds), 0},
    };
    if (progressOnly)
        return rows;
    const QString* names[5] = {&texts.pressure, &texts.xVelocity, &texts.yVelocity, &texts.zVelocity,
                               &texts.temperature};
    for (int i = 0; i < 5; ++i) {
        const bool solved = i < 4 ? values.flow : values.heatTransfer;
        if (solved)
            rows.push_back({*names[i], QString::asprintf("%2.2e", values.residuals[i]), kSteadyCurveColors[i]});
    }
    return rows;
}

CMonitorSteadyLegend::CMonitorSteadyLegend(const CMonitorView& view, bool progressOnly, QWidget* parent)
    : QWidget(parent), m_view(view), m_progressOnly(progressOnly)
{
    setObjectName(QStringLiteral("steady-legend"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(MonitorCursorShape(kCursorArrow));
    resize(kWidth, kExpandedHeight);
    m_rows = SteadyLegendRows({}, view.GetTexts(), progressOnly);
}

void CMonitorSteadyLegend::SetValues(const TSteadyLegendValues& values)
{
    std::vector<TLegendRow> rows = SteadyLegendRows(values, m_view.GetTexts(), m_progressOnly);
    if (rows != m_rows) {
        m_rows = std::move(rows);
        update();
    }
}

void CMonitorSteadyLegend::Place(const TRect& client)
{
    setGeometry(client.right - kWidth - 5, client.top + 5, kWidth, m_collapsed ? kCollapsedHeight : kExpandedHeight);
}

void CMonitorSteadyLegend::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->position().y() < kCollapsedHeight) {
        m_collapsed = !m_collapsed;
        resize(width(), m_collapsed ? kCollapsedHeight : kExpandedHeight);
        update();
    }
    event->accept();
}

void CMonitorSteadyLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintLegendStrip(painter, m_view, width(), height(), m_collapsed);
    if (m_collapsed)
        return;
    painter.setFont(m_view.GetLabelFont());
    const QFontMetrics metrics(painter.font());
    const auto text = [&](int x, int top, const QString& s, int color) {
        painter.setPen(m_view.GetColor(color));
        painter.drawText(x, top + metrics.ascent(), s);
    };
    for (int i = 0; i < kCountRows && i < int(m_rows.size()); ++i) {
        const int top = kFirstRowTop + i * kRowStep;
        text(kLabelX, top, m_rows[i].label, 115);
        text(kColonX, top, QStringLiteral(":"), 115);
        text(kValueX, top, m_rows[i].value, 114);
    }
    if (m_progressOnly)
        return;
    const int middle = width() / 2;
    painter.setPen(m_view.GetColor(116));
    painter.drawLine(5, 66, width() - 5, 66);
    painter.drawLine(middle, 66, middle, height() - 5);
    const int headingTop = 66 + 5;
    const TMonitorTexts& texts = m_view.GetTexts();
    painter.setPen(m_view.GetColor(115));
    painter.drawText(QRect(0, headingTop, middle, kRowStep), Qt::AlignHCenter | Qt::AlignTop, texts.variables);
    painter.drawText(QRect(middle, headingTop, width() - middle, kRowStep), Qt::AlignHCenter | Qt::AlignTop,
                     texts.residuals);
    painter.setPen(m_view.GetColor(116));
    painter.drawLine(5, 94, width() - 5, 94);
    int top = 94 + 4;
    for (size_t i = kCountRows; i < m_rows.size(); ++i, top += kRowStep) {
        text(kLabelX, top, m_rows[i].label, 115);
        text(kResidualX, top, m_rows[i].value, 114);
        painter.setPen(Qt::black);
        painter.setBrush(m_view.GetColor(m_rows[i].keyColor));
        painter.drawRect(QRect(QPoint(middle - 20, top + 4), QPoint(middle - 5, top + kRowStep - 5)));
        painter.setBrush(Qt::NoBrush);
    }
}
