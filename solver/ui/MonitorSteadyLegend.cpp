/*
 * Turns the last record's values into rows of text, measures them and paints them below a strip
 * that folds the legend away on a click. SetValues rebuilds the rows and, when they differ,
 * recomputes the geometry and schedules a repaint, so painting only reads the rows and geometry
 * held. The first three rows are counts and the rest residuals; measuring and painting both split
 * the rows at that index.
 */
#include "solver/ui/MonitorSteadyLegend.h"

#include "solver/ui/MonitorLegendStrip.h"
#include "solver/ui/MonitorView.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>

namespace {

constexpr int kFirstRowTop = 17;
constexpr int kLabelX = 6;
constexpr int kCountRows = 3;
// Room kept for a value however it changes from record to record.
const char* const kWidestCount = "000000";
const char* const kWidestResidual = "-0.00e-00";

} // namespace

// The first three rows have key colour 0 and are painted without a key. The others keep the fixed
// equation order, so with heat transfer alone the temperature row follows the counts directly and
// still takes the fifth curve colour.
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

// No place falls below its default. With a row step of 14 the separators come to 17 + 3 * 14 + 7 =
// 66 and 66 + 28 = 94, and the height to 94 + 4 + 70 + 12 = 180, which are the defaults.
TSteadyLegendGeometry SteadyLegendGeometry(const QFontMetrics& metrics, const std::vector<TLegendRow>& rows,
                                           const TMonitorTexts& texts)
{
    TSteadyLegendGeometry g;
    const auto width = [&](const QString& s) { return metrics.horizontalAdvance(s); };
    g.rowStep = std::max(g.rowStep, metrics.height() + 1);
    // Starting from a wide sample text keeps the legend from resizing as digits come and go; a
    // longer value still widens it.
    int countLabels = 0, countValues = width(QLatin1String(kWidestCount));
    int residualLabels = 0, residualValues = width(QLatin1String(kWidestResidual));
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i < kCountRows) {
            countLabels = std::max(countLabels, width(rows[i].label));
            countValues = std::max(countValues, width(rows[i].value));
        } else {
            residualLabels = std::max(residualLabels, width(rows[i].label));
            residualValues = std::max(residualValues, width(rows[i].value));
        }
    }
    g.colonX = std::max(g.colonX, kLabelX + countLabels + 6);
    g.valueX = g.colonX + 9;
    // The colour keys lie from 20 to 5 pixels left of the middle, the residuals 15 right of it.
    g.middle = std::max(g.middle, kLabelX + residualLabels + 24);
    g.middle = std::max(g.middle, width(texts.variables) + 10);
    g.residualX = g.middle + 15;
    g.width = std::max({g.width, g.valueX + countValues + 6, g.residualX + residualValues + 6,
                        g.middle + width(texts.residuals) + 10});
    g.firstSeparator = kFirstRowTop + kCountRows * g.rowStep + 7;
    g.secondSeparator = g.firstSeparator + 2 * g.rowStep;
    // Room for five residual rows is kept however many equations are solved, so the height depends
    // on the font alone.
    g.expandedHeight = std::max(g.expandedHeight, g.secondSeparator + 4 + 5 * g.rowStep + 12);
    return g;
}

CMonitorSteadyLegend::CMonitorSteadyLegend(const CMonitorView& view, bool progressOnly, QWidget* parent)
    : QWidget(parent), m_view(view), m_progressOnly(progressOnly)
{
    setObjectName(QStringLiteral("steady-legend"));
    // Qt does not clear the background of an opaque widget, so each paint has to cover the whole
    // of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(MonitorCursorShape(kCursorArrow));
    // Default values have neither flow nor heat transfer, so the first rows are the three counts;
    // residual rows come with the first SetValues that reports a solved equation.
    m_rows = SteadyLegendRows({}, view.GetTexts(), progressOnly);
    m_geometry = SteadyLegendGeometry(QFontMetrics(m_view.GetLabelFont()), m_rows, m_view.GetTexts());
    resize(m_geometry.width, m_geometry.expandedHeight);
}

void CMonitorSteadyLegend::UpdateGeometry()
{
    const TSteadyLegendGeometry g = SteadyLegendGeometry(QFontMetrics(m_view.GetLabelFont()), m_rows, m_view.GetTexts());
    if (g == m_geometry)
        return;
    // The right edge is taken before the size changes: a legend from 300 to 500 that grows to 230
    // wide moves its left edge to 270.
    const int right = x() + width();
    m_geometry = g;
    setGeometry(right - g.width, y(), g.width, m_collapsed ? kCollapsedHeight : g.expandedHeight);
}

void CMonitorSteadyLegend::SetValues(const TSteadyLegendValues& values)
{
    std::vector<TLegendRow> rows = SteadyLegendRows(values, m_view.GetTexts(), m_progressOnly);
    // The view hands over values at each paint; without this test each of those would schedule
    // another repaint of the legend.
    if (rows != m_rows) {
        m_rows = std::move(rows);
        UpdateGeometry();
        update();
    }
}

void CMonitorSteadyLegend::Place(const TRect& client)
{
    setGeometry(client.right - m_geometry.width - 5, client.top + 5, m_geometry.width,
                m_collapsed ? kCollapsedHeight : m_geometry.expandedHeight);
}

void CMonitorSteadyLegend::mousePressEvent(QMouseEvent* event)
{
    // Only the top 12 pixels fold or unfold. The resize keeps the top left corner, and a press is
    // accepted wherever it falls, so it does not go on to the parent view.
    if (event->button() == Qt::LeftButton && event->position().y() < kCollapsedHeight) {
        m_collapsed = !m_collapsed;
        resize(width(), m_collapsed ? kCollapsedHeight : m_geometry.expandedHeight);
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
        // drawText takes a baseline, so the ascent is added to the row's top.
        painter.drawText(x, top + metrics.ascent(), s);
    };
    const TSteadyLegendGeometry& g = m_geometry;
    for (int i = 0; i < kCountRows && i < int(m_rows.size()); ++i) {
        const int top = kFirstRowTop + i * g.rowStep;
        text(kLabelX, top, m_rows[i].label, 115);
        text(g.colonX, top, QStringLiteral(":"), 115);
        text(g.valueX, top, m_rows[i].value, 114);
    }
    if (m_progressOnly)
        return;
    const int middle = g.middle;
    painter.setPen(m_view.GetColor(116));
    painter.drawLine(5, g.firstSeparator, width() - 5, g.firstSeparator);
    painter.drawLine(middle, g.firstSeparator, middle, height() - 5);
    const int headingTop = g.firstSeparator + 5;
    const TMonitorTexts& texts = m_view.GetTexts();
    painter.setPen(m_view.GetColor(115));
    painter.drawText(QRect(0, headingTop, middle, g.rowStep), Qt::AlignHCenter | Qt::AlignTop, texts.variables);
    painter.drawText(QRect(middle, headingTop, width() - middle, g.rowStep), Qt::AlignHCenter | Qt::AlignTop,
                     texts.residuals);
    painter.setPen(m_view.GetColor(116));
    painter.drawLine(5, g.secondSeparator, width() - 5, g.secondSeparator);
    int top = g.secondSeparator + 4;
    for (size_t i = kCountRows; i < m_rows.size(); ++i, top += g.rowStep) {
        text(kLabelX, top, m_rows[i].label, 115);
        text(g.residualX, top, m_rows[i].value, 114);
        painter.setPen(Qt::black);
        painter.setBrush(m_view.GetColor(m_rows[i].keyColor));
        painter.drawRect(QRect(QPoint(middle - 20, top + 4), QPoint(middle - 5, top + g.rowStep - 5)));
        painter.setBrush(Qt::NoBrush);
    }
}
