// The post-processor's view of a plot field: the layer of cells normal to x, y or z chosen,
// each cell filled with its temperature's colour on the continuous scale, the outlines of the
// objects the layer cuts, rings on the coldest and the hottest cell when the layer holds them,
// and the legend in the display unit. The slice of a rectilinear grid
// through its cell centres is a picture of whole cells, so it is drawn pixel by pixel from the
// cells themselves: no interpolation, and the pointer maps back to exactly the cell drawn.
#pragma once

#include "ColourScale.h"
#include "flowsolver/io/PlotFile.h"

#include "foundation/UnitsTable.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <array>
#include <memory>
#include <vector>

class CFieldView : public QWidget
{
    Q_OBJECT

public:
    explicit CFieldView(QWidget* parent = nullptr);
    ~CFieldView() override;

    // Shows the field with temperatures in the unit; the slice keeps its axis and its layer,
    // held inside the grid.
    void SetField(std::shared_ptr<const flowsolver::TPlotField> field, const CUnitsUnit& unit);
    // The layer of cells index (0-based) normal to the axis (0 x, 1 y, 2 z).
    void SetSlice(int axis, int index);
    int SliceAxis() const { return m_axis; }
    int SliceIndex() const { return m_index; }
    // The plane's coordinate (m): the centre of the layer's cells.
    double SliceCoordinate() const;
    // The axes of the picture: rightwards and upwards.
    int HorizontalAxis() const { return m_axis == 0 ? 1 : 0; }
    int VerticalAxis() const { return m_axis == 2 ? 1 : 2; }

    QString LegendTitle() const;
    // The legend's labels from the bottom (the minimum) to the top (the maximum).
    QStringList LegendLabels() const { return m_scale.Labels(); }
    // The shown value of a temperature (K).
    double Shown(double kelvin) const { return m_unit.FromSI(kelvin, false); }
    const CUnitsUnit& Unit() const { return m_unit; }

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
    bool HasField() const { return m_field && m_field->CellCount() > 0; }
    void Layout();
    void DrawSlice(QImage& picture) const;
    void DrawOutlines(QPainter& painter) const;
    // Rings on the coldest and the hottest cell when the layer holds them.
    void DrawExtremes(QPainter& painter) const;
    void DrawLegend(QImage& picture, QPainter& painter) const;
    void DrawAxes(QPainter& painter) const;
    // The logical x (horizontal) or y (vertical) of a coordinate of the slice's plane.
    double ToView(int axis, double coordinate) const;
    double FromView(int axis, double pixel) const;

    std::shared_ptr<const flowsolver::TPlotField> m_field;
    CUnitsUnit m_unit{QStringLiteral("K"), 1.0, 0.0};
    CColourScale m_scale;
    // The coldest and the hottest cell.
    std::array<std::array<int, 3>, 2> m_extremes{};
    int m_axis = 2;
    int m_index = 0;
    // Where the slice is drawn (logical pixels, the world's extent fitted at one scale) and the
    // legend's bar.
    QRectF m_plot;
    QRect m_legendBar;
    double m_pixelsPerMetre = 1.0;
    QImage m_picture;
    bool m_stale = true;
};
