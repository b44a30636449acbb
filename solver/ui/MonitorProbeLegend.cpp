/*
 * Draws a small panel of probe rows over a plot and turns clicks, scrolling and resting on it into
 * calls on the view behind IMonitorProbeRows. The probes stay with that view: of its list this
 * class keeps a count and the first visible row, and SyncCount brings both in line before a
 * layout, a hit test or a scroll uses them. ComputeLayout gathers texts and rows into a plain
 * structure, and Draw paints it for both the screen and Render. The setters for the x kind and the
 * current x repaint nothing, so their caller asks for it afterwards.
 */
#include "solver/ui/MonitorProbeLegend.h"

#include "foundation/UnitsTable.h"
#include "solver/ui/MonitorLegendStrip.h"
#include "dialogs/MonitorProbeTip.h"
#include "solver/ui/MonitorView.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace {

constexpr int kHeaderTop = 17;
constexpr int kVariableTop = 38;
constexpr int kFirstSeparator = 34;
constexpr int kSecondSeparator = 56;
constexpr int kCheckLeft = 6;
constexpr int kCheckSize = 16;
constexpr int kLineLeft = 117;
constexpr int kLineEnd = 145; // exclusive
constexpr int kValueLeft = 151;
constexpr int kTipBandHeight = 100; // below the hit top, the band where the tip may show
constexpr int kTipBandRight = 115;
constexpr int kTipNameRight = 114;

// A 16 x 16 check box, ticked or empty.
QPixmap MakeCheckPicture(bool ticked)
{
    QImage image(kCheckSize, kCheckSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(128, 128, 128), 0));
    painter.drawRect(1, 1, 13, 13);
    if (ticked)
    {
        painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPolyline(QPolygon({QPoint(4, 7), QPoint(6, 10), QPoint(11, 4)}));
    }
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

CMonitorProbeLegend::CMonitorProbeLegend(IMonitorProbeRows& rows, const CUnitsTable* units, QWidget* parent)
    : QWidget(parent), m_rows(rows), m_units(units)
{
    // Qt no longer clears the background before a paint, so Draw has to cover the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events come just while a button is held, and resting on a name would
    // show no tip.
    setMouseTracking(true);
    resize(kWidth, kExpandedHeight);
    m_tip = new CMonitorProbeTip(this);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("2"));
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_scrollBar->setGeometry(kWidth - barWidth, kScrollBarTop, barWidth, kExpandedHeight - kScrollBarTop);
    // actionTriggered comes after the bar has moved its slider position but before it takes that
    // as its value, so ShowRows can still correct the position from inside the handler.
    connect(m_scrollBar, &QScrollBar::actionTriggered, this, [this](int action) { OnScrollAction(action); });
    m_checks[0] = MakeCheckPicture(true);
    m_checks[1] = MakeCheckPicture(false);
    SetUpScrollBar();
}

CMonitorProbeLegend::~CMonitorProbeLegend() = default;

void CMonitorProbeLegend::SetStyle(const TProbeLegendStyle& style)
{
    m_style = style;
    setCursor(m_style.cursor);
    setFont(m_style.font);
    update();
}

void CMonitorProbeLegend::SetXKind(int xKind)
{
    m_xKind = xKind == 1 ? 1 : 0;
}

void CMonitorProbeLegend::SetCurrentX(double value)
{
    m_currentX = value;
}

// With 7 probes and first row 2 the result is min(7, 7) - 1 = 6; with 3 probes it is 2. Without
// probes it is -1, below m_firstVisible, so loops over the visible rows do not start.
int CMonitorProbeLegend::GetLastVisibleRow() const
{
    return std::min(m_firstVisible + kVisibleRows, m_count) - 1;
}

void CMonitorProbeLegend::Reset()
{
    m_count = std::max(0, m_rows.GetProbeCount());
    m_firstVisible = 0;
    SetUpScrollBar();
    update();
}

void CMonitorProbeLegend::OnProbeRemoved()
{
    // Rows behind the removed probe move up by one, so the row and path held by the tip may now
    // belong to another probe.
    Reset();
    m_tip->Clear();
    m_tip->hide();
}

void CMonitorProbeLegend::SetUpScrollBar()
{
    const QSignalBlocker blocker(m_scrollBar);
    // The bar's positions are those of the first visible row.
    m_scrollBar->setRange(0, std::max(0, m_count - kVisibleRows));
    // 12 probes give a range of 0 to 7 and a page of 5; 3 probes give a range of 0 to 0, a page of
    // 3 and a disabled bar.
    m_scrollBar->setPageStep(m_count < kVisibleRows + 1 ? m_count : kVisibleRows);
    m_scrollBar->setSingleStep(1);
    m_scrollBar->setValue(m_firstVisible);
    m_scrollBar->setEnabled(m_count > kVisibleRows);
}

// The view can add or drop a probe without telling the legend, so a changed count is noticed here.
// If 8 probes with first row 3 shrink to 6, the first row is clamped to 1.
void CMonitorProbeLegend::SyncCount()
{
    const int count = std::max(0, m_rows.GetProbeCount());
    if (count == m_count)
        return;
    m_count = count;
    m_firstVisible = std::clamp(m_firstVisible, 0, std::max(0, m_count - kVisibleRows));
    SetUpScrollBar();
    if (m_tip->GetRow() >= m_count)
        HideTip();
}

void CMonitorProbeLegend::ShowRows(int first)
{
    m_firstVisible = std::clamp(first, 0, std::max(0, m_count - kVisibleRows));
    m_scrollBar->setSliderPosition(m_firstVisible);
    update();
}

void CMonitorProbeLegend::OnScrollAction(int action)
{
    SyncCount();
    const int last = GetLastVisibleRow();
    int first = m_firstVisible;
    switch (action)
    {
    case QAbstractSlider::SliderSingleStepSub:
        if (first > 0)
            --first;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        if (last < m_count - 1)
            ++first;
        break;
    case QAbstractSlider::SliderPageStepSub:
        if (first - kVisibleRows >= 0)
            first -= kVisibleRows;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        // A page down is taken when a full page is left: of 12 probes, first row 0 goes to 5, as 4
        // + 5 <= 11, but from 5 it stays, as 9 + 5 > 11. Single steps or the thumb reach the last
        // two.
        if (last + kVisibleRows <= m_count - 1)
            first += kVisibleRows;
        break;
    default: // the thumb, the wheel, the ends
        first = m_scrollBar->sliderPosition();
        break;
    }
    ShowRows(first);
}

QString CMonitorProbeLegend::FitName(const QString& name, const QFontMetrics& metrics)
{
    if (metrics.horizontalAdvance(name) <= kNameLimit)
        return name;
    const QString dots = QStringLiteral("...");
    // The whole name is already known to be too wide, so at least its last character goes. At
    // length 0 the loop ends and the dots stand alone.
    int length = static_cast<int>(name.size()) - 1;
    while (length > 0 && metrics.horizontalAdvance(name.left(length) + dots) > kNameLimit)
        --length;
    return name.left(length) + dots;
}

QString CMonitorProbeLegend::FormatCurrentX() const
{
    if (m_xKind == 0)
        return QString::asprintf("%d", static_cast<int>(m_currentX));
    const double shown = m_units ? m_units->FromSI(CUnitsTable::qTime, m_currentX) : m_currentX;
    return QString::asprintf("%.6g", shown);
}

TProbeLegendLayout CMonitorProbeLegend::ComputeLayout()
{
    SyncCount();
    TProbeLegendLayout layout;
    layout.collapsed = m_collapsed;
    if (m_collapsed)
        return layout;
    const QFontMetrics metrics(m_style.font);
    auto add = [&layout](QString text, int x, int y, const QColor& colour) {
        layout.texts.push_back({std::move(text), QPoint(x, y), colour});
    };
    if (m_xKind == 0)
    {
        add(m_style.iterationText, 6, kHeaderTop, m_style.labels);
        add(QStringLiteral(":"), 136, kHeaderTop, m_style.labels);
        add(FormatCurrentX(), 145, kHeaderTop, m_style.values);
    }
    else
    {
        add(FormatModelTimeTitle(m_style.modelTimeText, m_units), 6, kHeaderTop, m_style.labels);
        add(QStringLiteral(":"), 158, kHeaderTop, m_style.labels);
        add(FormatCurrentX(), 165, kHeaderTop, m_style.values);
    }
    layout.separators.push_back(kFirstSeparator);

    // The name follows the measured label: a label 40 pixels wide puts the colon at 6 + 40 + 5 =
    // 51 and the name at 61.
    const int colon = 6 + metrics.horizontalAdvance(m_style.variableText) + 5;
    const int name = colon + 10;
    const QString unit = m_units ? m_units->GetCurrentUnitName(m_style.unitQuantity) : QString();
    add(m_style.variableText, 6, kVariableTop, m_style.labels);
    add(QStringLiteral(":"), colon, kVariableTop, m_style.labels);
    add(m_style.variableName, name, kVariableTop, m_style.values);
    add(QLatin1Char('(') + unit + QLatin1Char(')'), name + metrics.horizontalAdvance(m_style.variableName) + 10,
        kVariableTop, m_style.values);
    layout.separators.push_back(kSecondSeparator);

    for (int row = m_firstVisible; row <= GetLastVisibleRow(); ++row)
    {
        TProbeLegendRow line;
        line.row = row;
        // The tops are 62, 81, 100, 119 and 138; the fifth row ends at 157, inside the height of
        // 158.
        line.top = kFirstRowTop + (row - m_firstVisible) * kRowHeight;
        line.shown = m_rows.IsProbeShown(row);
        line.name = FitName(m_rows.GetProbeName(row), metrics);
        const double si = m_rows.GetLatestProbeValue(row);
        line.value = QString::asprintf("%2.3e", m_units ? m_units->FromSI(m_style.unitQuantity, si) : si);
        line.line = m_rows.GetProbeLine(row);
        layout.rows.push_back(std::move(line));
    }
    return layout;
}

void CMonitorProbeLegend::Draw(QPainter& painter)
{
    const TProbeLegendLayout layout = ComputeLayout();
    const int w = width();
    PaintLegendStrip(painter, {m_style.arrows, m_style.strip, m_style.body, m_style.separators}, w, height(),
                     m_collapsed);
    if (!m_collapsed)
    {
        painter.setFont(m_style.font);
        const QFontMetrics metrics(m_style.font);
        auto text = [&](const QString& s, int x, int top, const QColor& colour) {
            painter.setPen(colour);
            painter.drawText(x, top + metrics.ascent(), s);
        };
        for (const TProbeLegendText& t : layout.texts)
            text(t.text, t.topLeft.x(), t.topLeft.y(), t.colour);
        painter.setPen(QPen(m_style.separators, 0));
        for (int y : layout.separators)
            painter.drawLine(5, y, w - 6, y);
        for (const TProbeLegendRow& row : layout.rows)
        {
            painter.drawPixmap(kCheckLeft, row.top, m_checks[row.shown ? 0 : 1]);
            text(row.name, kNameLeft, row.top, m_style.labels);
            painter.setPen(QPen(row.line.colour, 0, row.line.style));
            // Dash lengths scale with the pen's width, so two thin lines side by side give a
            // thicker sample with the same dashes as the one-pixel curve.
            painter.drawLine(kLineLeft, row.top + 7, kLineEnd - 1, row.top + 7);
            painter.drawLine(kLineLeft, row.top + 8, kLineEnd - 1, row.top + 8);
            text(row.value, kValueLeft, row.top, m_style.values);
        }
    }
    // The window's thin border.
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(0, 0, w - 1, height() - 1);
}

QImage CMonitorProbeLegend::Render()
{
    QImage image(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    QPainter painter(&image);
    Draw(painter);
    painter.end();
    return image;
}

void CMonitorProbeLegend::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    Draw(painter);
}

int CMonitorProbeLegend::RowAt(const QPoint& point)
{
    SyncCount();
    if (m_collapsed || point.y() < kHitTop)
        return -1;
    // A point 40 below the hit top gives place 40 / 19 = 2, and with first row 3 the row is 5.
    // Points above the hit top had to go before, as -5 / 19 would round to place 0.
    const int place = (point.y() - kHitTop) / kRowHeight;
    // Below the fifth row lies the next, hidden probe: a click there must not reach it.
    const int row = m_firstVisible + place;
    return row <= GetLastVisibleRow() ? row : -1;
}

void CMonitorProbeLegend::ToggleCollapsed()
{
    // The flag flips before CurrentHeight reads it. Width and top-left corner stay, so the view
    // need not place the legend again.
    m_collapsed = !m_collapsed;
    if (m_collapsed)
        HideTip();
    resize(width(), CurrentHeight());
    update();
}

void CMonitorProbeLegend::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (point.y() < kCollapsedHeight)
    {
        ToggleCollapsed();
        return;
    }
    const int row = RowAt(point);
    if (row < 0)
        return;
    if (point.x() <= kCheckRight)
    {
        m_rows.ToggleProbe(row);
        update();
    }
    else
        m_rows.SelectProbe(row, false);
}

// Qt sends this in place of the second press, so the first press has already selected the probe
// and this call adds the properties.
void CMonitorProbeLegend::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const int row = point.y() > kSecondSeparator ? RowAt(point) : -1;
    if (row >= 0 && point.x() > kCheckRight)
        m_rows.SelectProbe(row, true);
}

void CMonitorProbeLegend::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int band = point.y() - kHitTop;
    if (m_collapsed || band < 0 || band > kTipBandHeight || point.x() > kTipBandRight)
    {
        HideTip();
        return;
    }
    SyncCount();
    const int place = band / kRowHeight;
    const int row = m_firstVisible + place;
    if (row > GetLastVisibleRow() || point.x() < kNameLeft || point.x() > kTipNameRight)
    {
        HideTip();
        return;
    }
    // The tip is left alone while the pointer stays on its row. HideTip just hides it, so an equal
    // row alone does not prove that it is on screen.
    if (m_tip->GetRow() == row && m_tip->isVisible())
        return;
    HideTip();
    // For place 1 the tip's top is 19 + 76 = 95, the first pixel below that row's hit area of 76
    // to 94.
    m_tip->SetTip(m_rows.GetProbePath(row), row, mapToGlobal(QPoint(kCheckRight, place * kRowHeight + kTipTop)));
    m_tip->ShowTip();
}

void CMonitorProbeLegend::leaveEvent(QEvent* event)
{
    HideTip();
    QWidget::leaveEvent(event);
}

void CMonitorProbeLegend::HideTip()
{
    m_tip->hide();
}
