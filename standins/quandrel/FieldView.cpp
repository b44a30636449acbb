#include "FieldView.h"

#include "FieldProbe.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

using flowsolver::TPlotField;
using flowsolver::TPlotObject;

namespace {

constexpr int kLeftMargin = 64;   // the vertical axis's labels
constexpr int kBottomMargin = 44; // the horizontal axis's labels
constexpr int kTopMargin = 16;
constexpr int kLegendWidth = 132;
constexpr int kBarWidth = 24;
constexpr double kMarkRadius = 7.0; // the rings on the coldest and the hottest cell
const QRgb kBackground = qRgb(238, 238, 238);

QString Coordinate(double metres)
{
    return QString::number(metres, 'g', 5);
}

} // namespace

CFieldView::CFieldView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("slice view"));
    setMouseTracking(true);
    setMinimumSize(360, 240);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CFieldView::~CFieldView() = default;

void CFieldView::SetField(std::shared_ptr<const TPlotField> field, const CUnitsUnit& unit)
{
    m_field = std::move(field);
    m_unit = unit;
    if (HasField()) {
        const TCellPlace coldest = FindColdestCell(*m_field), hottest = FindHottestCell(*m_field);
        m_scale.SetRange(Shown(coldest.temperature), Shown(hottest.temperature));
        m_extremes = {coldest.cell, hottest.cell};
        m_index = std::clamp(m_index, 0, m_field->Cells(m_axis) - 1);
    }
    Layout();
    m_stale = true;
    update();
}

void CFieldView::SetSlice(int axis, int index)
{
    const bool turned = axis != m_axis;
    m_axis = std::clamp(axis, 0, 2);
    m_index = HasField() ? std::clamp(index, 0, m_field->Cells(m_axis) - 1) : 0;
    if (turned)
        Layout();
    m_stale = true;
    update();
}

double CFieldView::SliceCoordinate() const
{
    if (!HasField())
        return 0.0;
    return 0.5 * (m_field->lines[m_axis][m_index] + m_field->lines[m_axis][m_index + 1]);
}

QString CFieldView::LegendTitle() const
{
    return QStringLiteral("T [%1]").arg(m_unit.m_name);
}

void CFieldView::Layout()
{
    m_plot = QRectF();
    m_legendBar = QRect();
    if (!HasField())
        return;
    const int h = HorizontalAxis(), v = VerticalAxis();
    const double width = m_field->lines[h].back() - m_field->lines[h].front();
    const double height = m_field->lines[v].back() - m_field->lines[v].front();
    const QRectF room(kLeftMargin, kTopMargin, std::max(1, this->width() - kLeftMargin - kLegendWidth),
                      std::max(1, this->height() - kTopMargin - kBottomMargin));
    // One scale for both axes, so a square cell looks square.
    m_pixelsPerMetre = std::min(room.width() / width, room.height() / height);
    const QSizeF size(width * m_pixelsPerMetre, height * m_pixelsPerMetre);
    m_plot = QRectF(room.center() - QPointF(size.width() / 2, size.height() / 2), size);
    const int barTop = kTopMargin + 24, barBottom = std::max(barTop + 40, this->height() - kBottomMargin);
    m_legendBar = QRect(this->width() - kLegendWidth + 20, barTop, kBarWidth, barBottom - barTop);
}

double CFieldView::ToView(int axis, double coordinate) const
{
    if (axis == HorizontalAxis())
        return m_plot.left() + (coordinate - m_field->lines[axis].front()) * m_pixelsPerMetre;
    return m_plot.bottom() - (coordinate - m_field->lines[axis].front()) * m_pixelsPerMetre;
}

double CFieldView::FromView(int axis, double pixel) const
{
    if (axis == HorizontalAxis())
        return m_field->lines[axis].front() + (pixel - m_plot.left()) / m_pixelsPerMetre;
    return m_field->lines[axis].front() + (m_plot.bottom() - pixel) / m_pixelsPerMetre;
}

bool CFieldView::CellAt(const QPoint& point, std::array<int, 3>& cell) const
{
    if (!HasField())
        return false;
    const int h = HorizontalAxis(), v = VerticalAxis();
    cell[m_axis] = m_index;
    // The pixel's centre, as the slice is drawn.
    cell[h] = CellAlong(*m_field, h, FromView(h, point.x() + 0.5));
    cell[v] = CellAlong(*m_field, v, FromView(v, point.y() + 0.5));
    return cell[h] >= 0 && cell[v] >= 0;
}

QPoint CFieldView::ViewPointOf(const std::array<double, 3>& world) const
{
    if (!HasField())
        return {};
    const int h = HorizontalAxis(), v = VerticalAxis();
    return QPoint(static_cast<int>(std::floor(ToView(h, world[h]))), static_cast<int>(std::floor(ToView(v, world[v]))));
}

QImage CFieldView::Render()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (!m_stale && m_picture.size() == pixels)
        return m_picture;
    if (m_picture.size() != pixels) {
        m_picture = QImage(pixels, QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(ratio);
    }
    m_picture.fill(kBackground);
    if (HasField()) {
        DrawSlice(m_picture);
        QPainter painter(&m_picture);
        DrawOutlines(painter);
        DrawExtremes(painter);
        DrawAxes(painter);
        DrawLegend(m_picture, painter);
    } else {
        QPainter painter(&m_picture);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No plot file is open"));
    }
    m_stale = false;
    return m_picture;
}

void CFieldView::DrawSlice(QImage& picture) const
{
    const TPlotField& field = *m_field;
    const int h = HorizontalAxis(), v = VerticalAxis();
    const int nh = field.Cells(h), nv = field.Cells(v);
    // The layer's colours first: a cell's colour is looked up once, not once a pixel.
    std::vector<QRgb> colours(static_cast<size_t>(nh) * static_cast<size_t>(nv));
    std::array<int, 3> cell{};
    cell[m_axis] = m_index;
    for (int b = 0; b < nv; ++b)
        for (int a = 0; a < nh; ++a) {
            cell[h] = a;
            cell[v] = b;
            colours[static_cast<size_t>(b) * nh + a] =
                m_scale.ColourOf(Shown(field.Temperatures()[field.Index(cell[0], cell[1], cell[2])]));
        }
    // Then the cell of each column and of each row of pixels, from the pixel's centre.
    const qreal ratio = picture.devicePixelRatio();
    const int left = std::max(0, static_cast<int>(std::floor(m_plot.left() * ratio)));
    const int right = std::min(picture.width(), static_cast<int>(std::ceil(m_plot.right() * ratio)));
    const int top = std::max(0, static_cast<int>(std::floor(m_plot.top() * ratio)));
    const int bottom = std::min(picture.height(), static_cast<int>(std::ceil(m_plot.bottom() * ratio)));
    if (left >= right || top >= bottom)
        return;
    std::vector<int> columns(static_cast<size_t>(right - left));
    for (int x = left; x < right; ++x)
        columns[static_cast<size_t>(x - left)] = CellAlong(field, h, FromView(h, (x + 0.5) / ratio));
    for (int y = top; y < bottom; ++y) {
        const int row = CellAlong(field, v, FromView(v, (y + 0.5) / ratio));
        if (row < 0)
            continue;
        const QRgb* rowColours = colours.data() + static_cast<size_t>(row) * nh;
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = left; x < right; ++x)
            if (const int column = columns[static_cast<size_t>(x - left)]; column >= 0)
                line[x] = rowColours[column];
    }
}

void CFieldView::DrawOutlines(QPainter& painter) const
{
    const TPlotField& field = *m_field;
    const int h = HorizontalAxis(), v = VerticalAxis();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    for (const TPlotObject* object : ObjectsInLayer(field, m_axis, m_index)) {
        const QPointF lo(ToView(h, field.lines[h][object->first[h]]), ToView(v, field.lines[v][object->first[v]]));
        const QPointF hi(ToView(h, field.lines[h][object->last[h] + 1]),
                         ToView(v, field.lines[v][object->last[v] + 1]));
        painter.drawRect(QRectF(lo, hi).normalized());
    }
    painter.restore();
}

void CFieldView::DrawExtremes(QPainter& painter) const
{
    const int h = HorizontalAxis(), v = VerticalAxis();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (const std::array<int, 3>& cell : m_extremes) {
        if (cell[m_axis] != m_index)
            continue;
        // A hollow ring, white inside black, so it reads on every colour of the scale and leaves
        // the cell's own colour at its centre.
        const TCellPlace place = PlaceOfCell(*m_field, cell);
        const QPointF centre(ToView(h, place.centre[h]), ToView(v, place.centre[v]));
        painter.setPen(QPen(Qt::black, 3));
        painter.drawEllipse(centre, kMarkRadius, kMarkRadius);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawEllipse(centre, kMarkRadius, kMarkRadius);
    }
    painter.restore();
}

void CFieldView::DrawAxes(QPainter& painter) const
{
    const TPlotField& field = *m_field;
    const int h = HorizontalAxis(), v = VerticalAxis();
    painter.save();
    painter.setPen(QColor(40, 40, 40));
    painter.drawRect(m_plot);
    const QFontMetrics metrics = painter.fontMetrics();
    const int below = static_cast<int>(m_plot.bottom()) + 4;
    // Within the plot's width: the legend lies beyond it.
    const QRect under(static_cast<int>(m_plot.left()), below, static_cast<int>(m_plot.width()), metrics.height());
    painter.drawText(under, Qt::AlignLeft, Coordinate(field.lines[h].front()));
    painter.drawText(under, Qt::AlignRight, Coordinate(field.lines[h].back()));
    painter.drawText(under.translated(0, metrics.height()), Qt::AlignHCenter,
                     QStringLiteral("%1 [m]").arg(QLatin1String(kAxisNames[h])));
    const QRect beside(0, static_cast<int>(m_plot.top()), static_cast<int>(m_plot.left()) - 6,
                       static_cast<int>(m_plot.height()));
    painter.drawText(beside, Qt::AlignRight | Qt::AlignBottom, Coordinate(field.lines[v].front()));
    painter.drawText(beside, Qt::AlignRight | Qt::AlignTop, Coordinate(field.lines[v].back()));
    painter.drawText(beside, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1 [m]").arg(QLatin1String(kAxisNames[v])));
    painter.restore();
}

void CFieldView::DrawLegend(QImage& picture, QPainter& painter) const
{
    const QRect bar = m_legendBar;
    const qreal ratio = picture.devicePixelRatio();
    // Row by row of device pixels: the bar is the scale itself, bottom cold, top hot.
    const int top = static_cast<int>(bar.top() * ratio), bottom = static_cast<int>((bar.bottom() + 1) * ratio);
    for (int y = top; y < bottom; ++y) {
        const double t = bottom - 1 > top ? double(bottom - 1 - y) / double(bottom - 1 - top) : 0.5;
        const QRgb colour = m_scale.ColourOf(m_scale.Minimum() + t * (m_scale.Maximum() - m_scale.Minimum()));
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        std::fill(line + static_cast<int>(bar.left() * ratio), line + static_cast<int>((bar.right() + 1) * ratio),
                  colour);
    }
    painter.save();
    painter.setPen(QColor(20, 20, 20));
    painter.drawRect(bar);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.drawText(QRect(bar.left() - 12, kTopMargin, kLegendWidth, metrics.height()), Qt::AlignLeft,
                     LegendTitle());
    const QStringList labels = LegendLabels();
    for (int i = 0; i < labels.size(); ++i) {
        const double t = labels.size() > 1 ? double(i) / (labels.size() - 1) : 0.5;
        const int y = static_cast<int>(std::lround(bar.bottom() - t * bar.height()));
        painter.drawLine(bar.right() + 1, y, bar.right() + 5, y);
        painter.drawText(QRect(bar.right() + 8, y - metrics.height() / 2, kLegendWidth, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, labels[i]);
    }
    painter.restore();
}

void CFieldView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

void CFieldView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
    m_stale = true;
}

void CFieldView::mouseMoveEvent(QMouseEvent* event)
{
    std::array<int, 3> cell{0, 0, 0};
    const bool on = CellAt(event->position().toPoint(), cell);
    emit CellUnderPointer(on, cell);
    QWidget::mouseMoveEvent(event);
}

void CFieldView::leaveEvent(QEvent* event)
{
    emit CellUnderPointer(false, {0, 0, 0});
    QWidget::leaveEvent(event);
}
