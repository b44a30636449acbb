// The post-processor's view of a plot field: the layer of cells normal to x, y or z chosen, each
// cell filled with the shown quantity's colour on the continuous scale (solid cells hatched, and
// grey where the quantity has no value in them), the velocity's arrows on the layer, the
// outlines of the objects the layer cuts, rings on the smallest and the largest value when the
// layer holds them, and the legend in the display unit. The slice of a rectilinear grid through
// its cell centres is a picture of whole cells, so it is drawn pixel by pixel from the cells
// themselves: no interpolation, and the pointer maps back to exactly the cell drawn.
#pragma once

#include "ColourScale.h"
#include "ShownField.h"
#include "SliceArrows.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <array>
#include <memory>

class CFieldView : public QWidget
{
    Q_OBJECT

public:
    // Arrows' centres lie at least this far apart (logical pixels).
    static constexpr double kArrowSpacing = 22.0;
    // The pixels of solid cells that lie on their hatching: every eighth diagonal.
    static bool IsHatchPixel(int x, int y) { return (x + y) % 8 == 0; }
    // A solid cell where the quantity has no value, and its hatching.
    static constexpr QRgb kSolidGrey = 0xffa0a0a0;
    static constexpr QRgb kHatchOnGrey = 0xff606060;

    explicit CFieldView(QWidget* parent = nullptr);
    ~CFieldView() override;

    // Shows the field; the slice keeps its axis and its layer, held inside the grid.
    void SetField(std::shared_ptr<const CShownField> shown);
    const CShownField* Shown() const { return m_shown.get(); }
    // The layer of cells index (0-based) normal to the axis (0 x, 1 y, 2 z).
    void SetSlice(int axis, int index);
    int SliceAxis() const { return m_axis; }
    int SliceIndex() const { return m_index; }
    // The plane's coordinate (m): the centre of the layer's cells.
    double SliceCoordinate() const;
    // The axes of the picture: rightwards and upwards.
    int HorizontalAxis() const { return m_axis == 0 ? 1 : 0; }
    int VerticalAxis() const { return m_axis == 2 ? 1 : 2; }
    // The velocity's arrows, drawn when the field has velocity.
    void SetArrowsShown(bool shown);
    bool ArrowsShown() const { return m_arrowsShown; }
    // The arrows as drawn; none when they are not shown.
    const TSliceArrows& Arrows() const { return m_arrows; }

    QString LegendTitle() const { return m_shown ? m_shown->Title() : QString(); }
    // The legend's labels from the bottom (the minimum) to the top (the maximum).
    // None when no cell has a value of the quantity.
    QStringList LegendLabels() const
    {
        return m_shown && m_shown->ScaleRange() ? m_scale.Labels() : QStringList();
    }
    const CColourScale& Scale() const { return m_scale; }

    // The cell of the slice under a point of the view (logical pixels); false off the slice.
    bool CellAt(const QPoint& point, std::array<int, 3>& cell) const;
    // Where a point of the plane (m) appears in the view (logical pixels).
    QPoint ViewPointOf(const std::array<double, 3>& world) const;
    // Where the legend's colour bar lies (logical pixels); empty without a field.
    QRect LegendBar() const { return m_legendBar; }

    // The picture as the view shows it, drawn again if anything changed.
    QImage Render();

signals:
    // The pointer moved over the view: the cell under it, or none.
    void CellUnderPointer(bool onSlice, std::array<int, 3> cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool HasField() const { return m_shown && m_shown->Field().CellCount() > 0; }
    const flowsolver::TPlotField& Field() const { return m_shown->Field(); }
    void Layout();
    // The picture is to be drawn again, its arrows placed anew.
    void Changed();
    void PlaceArrows();
    void DrawSlice(QImage& picture) const;
    void DrawArrows(QPainter& painter) const;
    void DrawOutlines(QPainter& painter) const;
    // Rings on the smallest and the largest value when the layer holds them.
    void DrawExtremes(QPainter& painter) const;
    void DrawLegend(QImage& picture, QPainter& painter) const;
    void DrawAxes(QPainter& painter) const;
    // The logical x (horizontal) or y (vertical) of a coordinate of the slice's plane.
    double ToView(int axis, double coordinate) const;
    double FromView(int axis, double pixel) const;

    std::shared_ptr<const CShownField> m_shown;
    CColourScale m_scale;
    int m_axis = 2;
    int m_index = 0;
    bool m_arrowsShown = true;
    TSliceArrows m_arrows;
    // Where the slice is drawn (logical pixels, the world's extent fitted at one scale) and the
    // legend's bar.
    QRectF m_plot;
    QRect m_legendBar;
    double m_pixelsPerMetre = 1.0;
    QImage m_picture;
    bool m_stale = true;
};
