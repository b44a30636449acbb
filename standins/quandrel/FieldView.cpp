/*
 * Draws one layer of a field as coloured cells under outlines, arrows, extreme marks, axes and a
 * legend, and reports the cell under the mouse. A change of field, axis or size first runs Layout,
 * which fits the slice into the widget, then Changed, which places the arrows, marks the picture
 * stale and asks for a repaint. That order matters, because arrows are placed through ToView,
 * which reads the rectangle and scale Layout sets. Painting goes through Render, which keeps its
 * picture until it is stale or its size in device pixels differs. Drawing and picking share
 * FromView and CellAlong, so the cell reported is the cell seen.
 */
#include "FieldView.h"

#include "FieldProbe.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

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
constexpr double kMarkRadius = 7.0; // the rings on the smallest and the largest value
constexpr int kLegendArrowMost = 96; // the legend's arrow of the scale, at most
const QRgb kBackground = qRgb(238, 238, 238);

// A hatching line over a cell's colour: the colour darkened, so the value still shows through.
QRgb Hatched(QRgb colour)
{
    // Multiplying before dividing keeps the integer arithmetic exact enough: a channel of 200
    // becomes 90, 45 percent of it.
    return qRgb(qRed(colour) * 9 / 20, qGreen(colour) * 9 / 20, qBlue(colour) * 9 / 20);
}

// An arrow's shaft and head, each grown by a margin on every side.
struct TArrowShape
{
    QPointF shaft[4];
    QPointF head[3];
};

// The line must have some length, since its direction is found by dividing by that length.
TArrowShape ArrowShape(const QLineF& line, double margin)
{
    const double length = line.length();
    // The head grows with the arrow within limits: a 10 pixel line gets 3.5 pixels, a 30 pixel
    // line stops at 7.
    const double head = std::clamp(0.35 * length, 3.0, 7.0);
    const QPointF unit = (line.p2() - line.p1()) / length;
    const QPointF across(-unit.y(), unit.x());
    const QPointF tail = line.p1() - unit * margin;
    // The tip moves out by more than the margin, because the slanted sides of a sharp point meet
    // further out when they are shifted sideways.
    const QPointF tip = line.p2() + unit * (margin * 1.8);
    const QPointF base = line.p2() - unit * (head + margin * 0.5);
    const double shaft = 0.6 + margin, wing = 0.55 * head + margin * 1.6;
    return {{tail + across * shaft, base + across * shaft, base - across * shaft, tail - across * shaft},
            {tip, base + across * wing, base - across * wing}};
}

// Arrows, black on a white rim so they read on every colour of the scale, as convex fills:
// stroking each arrow's lines costs many times more.
void DrawArrows(QPainter& painter, const std::vector<QLineF>& arrows)
{
    painter.setPen(Qt::NoPen);
    // All white rims go down before the first black arrow, so where arrows cross, no rim cuts
    // through a neighbour's black shape.
    for (const auto& [colour, margin] : {std::pair{Qt::white, 1.2}, std::pair{Qt::black, 0.0}}) {
        painter.setBrush(colour);
        for (const QLineF& arrow : arrows) {
            const TArrowShape shape = ArrowShape(arrow, margin);
            painter.drawConvexPolygon(shape.shaft, 4);
            painter.drawConvexPolygon(shape.head, 3);
        }
    }
}

} // namespace

CFieldView::CFieldView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("slice view"));
    // Without tracking, Qt sends move events only while a button is held, and the cell under a
    // hovering pointer would go unreported.
    setMouseTracking(true);
    setMinimumSize(360, 240);
    // Qt no longer clears the widget before painting, so paintEvent has to cover all of it; Render
    // does so by filling the whole picture first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CFieldView::~CFieldView() = default;

void CFieldView::SetField(std::shared_ptr<const CShownField> shown)
{
    m_shown = std::move(shown);
    if (HasField()) {
        // The ends are converted to the display unit here because DrawSlice passes converted
        // values to the scale too. With no range the scale keeps its former ends, and the legend
        // checks for that case itself.
        if (const auto& range = m_shown->ScaleRange())
            m_scale.SetRange(m_shown->Shown(range->first), m_shown->Shown(range->second));
        // The new grid may have fewer layers: index 40 becomes 29 in a grid of 30 cells along the
        // axis.
        m_index = std::clamp(m_index, 0, Field().Cells(m_axis) - 1);
    }
    Layout();
    Changed();
}

void CFieldView::SetSlice(int axis, int index)
{
    // Moving along the same axis leaves the slice's width and height alone, so the layout is
    // redone only when the axis differs.
    const bool turned = axis != m_axis;
    m_axis = std::clamp(axis, 0, 2);
    m_index = HasField() ? std::clamp(index, 0, Field().Cells(m_axis) - 1) : 0;
    if (turned)
        Layout();
    Changed();
}

void CFieldView::SetArrowsShown(bool shown)
{
    m_arrowsShown = shown;
    Changed();
}

// Expects an up-to-date layout, as the arrows are placed at once and not at the next paint.
void CFieldView::Changed()
{
    m_stale = true;
    PlaceArrows();
    update();
}

void CFieldView::PlaceArrows()
{
    // Cleared first, so a closed field, hidden arrows or an empty plot leave no old arrows for the
    // slice or the legend to draw.
    m_arrows = {};
    if (HasField() && m_arrowsShown && !m_plot.isEmpty())
        m_arrows = ArrowsOfSlice(*m_shown,
                                 {m_axis, m_index, HorizontalAxis(), VerticalAxis(),
                                  [this](int axis, double coordinate) { return ToView(axis, coordinate); }},
                                 kArrowSpacing);
}

double CFieldView::SliceCoordinate() const
{
    if (!HasField())
        return 0.0;
    // The middle of the layer: between lines at 0.2 and 0.4 it is 0.3. The index is at most the
    // cell count less one, so the line after it exists.
    return 0.5 * (Field().lines[m_axis][m_index] + Field().lines[m_axis][m_index + 1]);
}

void CFieldView::Layout()
{
    // Emptied before the check, so without a field no old rectangle survives; PlaceArrows takes an
    // empty plot as nothing to do.
    m_plot = QRectF();
    m_legendBar = QRect();
    if (!HasField())
        return;
    const int h = HorizontalAxis(), v = VerticalAxis();
    const double width = Field().lines[h].back() - Field().lines[h].front();
    const double height = Field().lines[v].back() - Field().lines[v].front();
    // At least one pixel each way, so a widget smaller than its margins still gives a positive
    // scale for FromView to divide by.
    const QRectF room(kLeftMargin, kTopMargin, std::max(1, this->width() - kLeftMargin - kLegendWidth),
                      std::max(1, this->height() - kTopMargin - kBottomMargin));
    // One scale for both axes, so a square cell looks square.
    m_pixelsPerMetre = std::min(room.width() / width, room.height() / height);
    // In a room of 600 by 300 pixels, a slice 2 wide and 0.5 high allows scales of 300 and 600.
    // The smaller wins, and the 600 by 150 plot is centred with 75 pixels free above and below.
    const QSizeF size(width * m_pixelsPerMetre, height * m_pixelsPerMetre);
    m_plot = QRectF(room.center() - QPointF(size.width() / 2, size.height() / 2), size);
    // The bar starts 24 pixels below the top margin to leave room for the legend's title, and
    // stays at least 40 pixels high in a low widget.
    const int barTop = kTopMargin + 24, barBottom = std::max(barTop + 40, this->height() - kBottomMargin);
    m_legendBar = QRect(this->width() - kLegendWidth + 20, barTop, kBarWidth, barBottom - barTop);
}

double CFieldView::ToView(int axis, double coordinate) const
{
    // An axis other than the horizontal one is treated as the vertical one, so the slice's own
    // axis must not be passed.
    if (axis == HorizontalAxis())
        return m_plot.left() + (coordinate - Field().lines[axis].front()) * m_pixelsPerMetre;
    // Pixels count downwards and coordinates upwards, hence the subtraction from the bottom edge.
    return m_plot.bottom() - (coordinate - Field().lines[axis].front()) * m_pixelsPerMetre;
}

// The inverse of ToView, with the same rule for the axis. It needs a field and the scale that
// Layout computed for it.
double CFieldView::FromView(int axis, double pixel) const
{
    if (axis == HorizontalAxis())
        return Field().lines[axis].front() + (pixel - m_plot.left()) / m_pixelsPerMetre;
    return Field().lines[axis].front() + (m_plot.bottom() - pixel) / m_pixelsPerMetre;
}

// On false the cell is not usable: an index is -1 where the point lies off the grid, and without a
// field the array is left untouched.
bool CFieldView::CellAt(const QPoint& point, std::array<int, 3>& cell) const
{
    if (!HasField())
        return false;
    const int h = HorizontalAxis(), v = VerticalAxis();
    cell[m_axis] = m_index;
    // The pixel's centre, as the slice is drawn.
    cell[h] = CellAlong(Field(), h, FromView(h, point.x() + 0.5));
    cell[v] = CellAlong(Field(), v, FromView(v, point.y() + 0.5));
    return cell[h] >= 0 && cell[v] >= 0;
}

QPoint CFieldView::ViewPointOf(const std::array<double, 3>& world) const
{
    if (!HasField())
        return {};
    const int h = HorizontalAxis(), v = VerticalAxis();
    // Rounding down names the pixel that contains the point, also left of or above the widget:
    // 12.7 gives 12 and -0.5 gives -1, where a plain cast would give 0.
    return QPoint(static_cast<int>(std::floor(ToView(h, world[h]))), static_cast<int>(std::floor(ToView(v, world[v]))));
}

QImage CFieldView::Render()
{
    const qreal ratio = devicePixelRatioF();
    // The picture is held in device pixels to stay sharp on scaled screens: a widget of 400 by 300
    // at a ratio of 1.5 gets 600 by 450.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (!m_stale && m_picture.size() == pixels)
        return m_picture;
    if (m_picture.size() != pixels) {
        m_picture = QImage(pixels, QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(ratio);
        // A hidden widget is resized without an event.
        Layout();
        PlaceArrows();
    }
    m_picture.fill(kBackground);
    if (HasField()) {
        // Later steps paint over earlier ones: the cells lie lowest, then outlines, arrows and the
        // rings on the extremes.
        DrawSlice(m_picture);
        QPainter painter(&m_picture);
        DrawOutlines(painter);
        DrawArrows(painter);
        DrawExtremes(painter);
        DrawAxes(painter);
        DrawLegend(m_picture, painter);
    } else {
        QPainter painter(&m_picture);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No plot file is open"));
    }
    m_stale = false;
    // QImage shares its pixels until one side writes, so returning it by value is cheap and a
    // caller's copy keeps its content when the next redraw comes.
    return m_picture;
}

void CFieldView::DrawSlice(QImage& picture) const
{
    const TPlotField& field = Field();
    const int h = HorizontalAxis(), v = VerticalAxis();
    const int nh = field.Cells(h), nv = field.Cells(v);
    // The layer's colours first: a cell's colour is looked up once, not once a pixel. A solid
    // cell is hatched: over its colour, or over grey where the quantity has no value.
    std::vector<QRgb> colours(static_cast<size_t>(nh) * static_cast<size_t>(nv));
    std::vector<QRgb> hatches(colours.size());
    std::vector<uint8_t> solid(colours.size());
    std::array<int, 3> cell{};
    cell[m_axis] = m_index;
    for (int b = 0; b < nv; ++b)
        for (int a = 0; a < nh; ++a) {
            cell[h] = a;
            cell[v] = b;
            const size_t index = field.Index(cell[0], cell[1], cell[2]);
            // Row by row over the layer: with 10 columns, column 3 of row 2 is entry 23. The pixel
            // loop below uses the same order.
            const size_t at = static_cast<size_t>(b) * nh + a;
            const bool valued = m_shown->HasValue(index);
            colours[at] = valued ? m_scale.ColourOf(m_shown->Shown(m_shown->Value(index))) : kSolidGrey;
            solid[at] = field.IsSolid(index);
            hatches[at] = valued ? Hatched(colours[at]) : kHatchOnGrey;
        }
    // Then the cell of each column and of each row of pixels, from the pixel's centre.
    const qreal ratio = picture.devicePixelRatio();
    // Limited to the picture, since the loop writes straight into scan lines. Rounding outwards
    // takes in partly covered edge pixels; those whose centre falls off the grid get cell -1 and
    // are skipped.
    const int left = std::max(0, static_cast<int>(std::floor(m_plot.left() * ratio)));
    const int right = std::min(picture.width(), static_cast<int>(std::ceil(m_plot.right() * ratio)));
    const int top = std::max(0, static_cast<int>(std::floor(m_plot.top() * ratio)));
    const int bottom = std::min(picture.height(), static_cast<int>(std::ceil(m_plot.bottom() * ratio)));
    // Also keeps a negative width from turning into a huge vector size below.
    if (left >= right || top >= bottom)
        return;
    std::vector<int> columns(static_cast<size_t>(right - left));
    // FromView works in logical pixels, so the device pixel's centre is divided by the ratio:
    // column 101 at a ratio of 2 lies at 50.75.
    for (int x = left; x < right; ++x)
        columns[static_cast<size_t>(x - left)] = CellAlong(field, h, FromView(h, (x + 0.5) / ratio));
    for (int y = top; y < bottom; ++y) {
        const int row = CellAlong(field, v, FromView(v, (y + 0.5) / ratio));
        if (row < 0)
            continue;
        const size_t rowStart = static_cast<size_t>(row) * nh;
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = left; x < right; ++x) {
            const int column = columns[static_cast<size_t>(x - left)];
            if (column < 0)
                continue;
            const size_t at = rowStart + column;
            // The hatching goes by the picture's pixel position, not the cell's, so its pattern
            // does not start anew at a cell border.
            line[x] = solid[at] && IsHatchPixel(x, y) ? hatches[at] : colours[at];
        }
    }
}

void CFieldView::DrawArrows(QPainter& painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Keeps arrows near the edge off the labels and the legend; the restore lifts the clip again,
    // so a ring on the border is drawn whole.
    painter.setClipRect(m_plot);
    ::DrawArrows(painter, m_arrows.arrows);
    painter.restore();
}

void CFieldView::DrawOutlines(QPainter& painter) const
{
    const TPlotField& field = Field();
    const int h = HorizontalAxis(), v = VerticalAxis();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    for (const TPlotObject* object : ObjectsInLayer(field, m_axis, m_index)) {
        const QPointF lo(ToView(h, field.lines[h][object->first[h]]), ToView(v, field.lines[v][object->first[v]]));
        const QPointF hi(ToView(h, field.lines[h][object->last[h] + 1]),
                         ToView(v, field.lines[v][object->last[v] + 1]));
        // The vertical axis is flipped, so the low corner lies below the high one and the height
        // comes out negative until normalized.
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
    for (const auto* extreme : {&m_shown->Smallest(), &m_shown->Largest()}) {
        // An extreme may be absent, and one in another layer gets no ring here.
        if (!*extreme || (*extreme)->cell[m_axis] != m_index)
            continue;
        // A hollow ring, white inside black, so it reads on every colour of the scale and leaves
        // the cell's own colour at its centre.
        const std::array<double, 3>& centre = (*extreme)->centre;
        const QPointF at(ToView(h, centre[h]), ToView(v, centre[v]));
        // The black ring is 3 wide and the white one 1, which leaves a black edge of 1 on both
        // sides of the white.
        painter.setPen(QPen(Qt::black, 3));
        painter.drawEllipse(at, kMarkRadius, kMarkRadius);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawEllipse(at, kMarkRadius, kMarkRadius);
    }
    painter.restore();
}

void CFieldView::DrawAxes(QPainter& painter) const
{
    const TPlotField& field = Field();
    const int h = HorizontalAxis(), v = VerticalAxis();
    painter.save();
    painter.setPen(QColor(40, 40, 40));
    painter.drawRect(m_plot);
    const QFontMetrics metrics = painter.fontMetrics();
    const int below = static_cast<int>(m_plot.bottom()) + 4;
    // Within the plot's width: the legend lies beyond it.
    const QRect under(static_cast<int>(m_plot.left()), below, static_cast<int>(m_plot.width()), metrics.height());
    painter.drawText(under, Qt::AlignLeft, m_shown->ShownPlace(field.lines[h].front()));
    painter.drawText(under, Qt::AlignRight, m_shown->ShownPlace(field.lines[h].back()));
    painter.drawText(under.translated(0, metrics.height()), Qt::AlignHCenter,
                     QStringLiteral("%1 [%2]").arg(QLatin1String(kAxisNames[h]), m_shown->LengthUnit().m_name));
    // Ends 6 pixels short of the plot, so right-aligned text does not touch the frame.
    const QRect beside(0, static_cast<int>(m_plot.top()), static_cast<int>(m_plot.left()) - 6,
                       static_cast<int>(m_plot.height()));
    // The first grid line is labelled at the bottom and the last at the top, matching the upward
    // axis of ToView.
    painter.drawText(beside, Qt::AlignRight | Qt::AlignBottom, m_shown->ShownPlace(field.lines[v].front()));
    painter.drawText(beside, Qt::AlignRight | Qt::AlignTop, m_shown->ShownPlace(field.lines[v].back()));
    painter.drawText(beside, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1 [%2]").arg(QLatin1String(kAxisNames[v]), m_shown->LengthUnit().m_name));
    painter.restore();
}

void CFieldView::DrawLegend(QImage& picture, QPainter& painter) const
{
    const QRect bar = m_legendBar;
    const qreal ratio = picture.devicePixelRatio();
    const bool valued = m_shown->ScaleRange().has_value();
    // Row by row of device pixels: the bar is the scale itself, the minimum at its bottom.
    const int top = static_cast<int>(bar.top() * ratio), bottom = static_cast<int>((bar.bottom() + 1) * ratio);
    for (int y = top; y < bottom; ++y) {
        // Runs from 1 in the top row to 0 in the last: for rows 40 to 140, row 90 gives 0.5. A bar
        // of a single row would divide by zero and takes the middle instead.
        const double t = bottom - 1 > top ? double(bottom - 1 - y) / double(bottom - 1 - top) : 0.5;
        const QRgb colour =
            valued ? m_scale.ColourOf(m_scale.Minimum() + t * (m_scale.Maximum() - m_scale.Minimum())) : kSolidGrey;
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // QRect's right edge is its last pixel, so one is added to get the exclusive end that the
        // fill needs.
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
        // Five labels stand at 0, 0.25, 0.5, 0.75 and 1 from the bottom. A single one, as for a
        // uniform field, stands at the middle, whose colour the whole bar then has.
        const double t = labels.size() > 1 ? double(i) / (labels.size() - 1) : 0.5;
        const int y = static_cast<int>(std::lround(bar.bottom() - t * bar.height()));
        painter.drawLine(bar.right() + 1, y, bar.right() + 5, y);
        painter.drawText(QRect(bar.right() + 8, y - metrics.height() / 2, kLegendWidth, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, labels[i]);
    }
    if (!valued)
        painter.drawText(QRect(bar.right() + 8, bar.center().y() - metrics.height() / 2, kLegendWidth,
                               metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("no value"));
    // The arrows' scale below the bar: an arrow and the speed it stands for.
    if (m_arrows.fullLength > 0.0 && !m_arrows.arrows.empty()) {
        // A long arrow is cut and its speed reduced in proportion: if 120 pixels stand for a speed
        // of 3, the legend draws 96 pixels and writes 2.4.
        const double length = std::min(m_arrows.fullLength, double(kLegendArrowMost));
        const double speed = m_shown->LargestSpeed() * length / m_arrows.fullLength;
        const double y = bar.bottom() + 12.5;
        painter.setRenderHint(QPainter::Antialiasing, true);
        ::DrawArrows(painter, {QLineF(bar.left(), y, bar.left() + length, y)});
        painter.setPen(QColor(20, 20, 20));
        painter.drawText(QRect(bar.left() - 12, static_cast<int>(y) + 6, kLegendWidth, metrics.height()), Qt::AlignLeft,
                         QStringLiteral("%1 %2").arg(m_shown->SpeedUnit().FromSI(speed, true), 0, 'g', 3)
                             .arg(m_shown->SpeedUnit().m_name));
    }
    painter.restore();
}

void CFieldView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture carries its device pixel ratio, so drawing it at the origin fills the widget in
    // logical size.
    painter.drawImage(0, 0, Render());
}

void CFieldView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Before Changed, which places the arrows by the new layout.
    Layout();
    Changed();
}

void CFieldView::mouseMoveEvent(QMouseEvent* event)
{
    std::array<int, 3> cell{0, 0, 0};
    const bool on = CellAt(event->position().toPoint(), cell);
    // Sent off the slice as well, with false, so a receiver learns that the pointer has left the
    // cells.
    emit CellUnderPointer(on, cell);
    QWidget::mouseMoveEvent(event);
}

void CFieldView::leaveEvent(QEvent* event)
{
    // No move event follows once the pointer is outside, so without this the last cell would still
    // count as pointed at.
    emit CellUnderPointer(false, {0, 0, 0});
    QWidget::leaveEvent(event);
}
