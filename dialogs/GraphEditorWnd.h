// CGraphEditorWnd: a plot of (x, y) points as a polyline with markers, where the user selects,
// drags, adds and deletes points with mouse and keys. It knows nothing of curves or units: it
// reads the points through IGraphPointReader and edits them through IGraphPointEditor (values
// already in display units), fits its ranges to the data at every repaint, and widens them
// while a point is dragged beyond the plot.
#pragma once

#include "foundation/Rect.h"

#include <QtCore/QBasicTimer>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

class CDialogBase;

class IGraphPointReader
{
public:
    virtual int GetPointCount() const = 0;
    virtual void GetPoint(int index, double& x, double& y) const = 0;

protected:
    ~IGraphPointReader() = default;
};

class IGraphPointEditor : public IGraphPointReader
{
public:
    // The selected point, or -1.
    virtual int GetSelectedPoint() const = 0;
    virtual void SelectPoint(int index) = 0;
    // Answers the point's index after the move (points may be re-sorted), or index when refused.
    virtual int MovePoint(int index, double x, double y) = 0;
    // The new point's index, or a negative value when refused.
    virtual int AddPoint(double x, double y) = 0;
    virtual void RemoveSelectedPoint(int index) = 0;

protected:
    ~IGraphPointEditor() = default;
};

class CGraphEditorWnd : public QWidget
{
public:
    explicit CGraphEditorWnd(QWidget* parent = nullptr);

    // Takes the place of the dialog's control of that id.
    void Attach(CDialogBase& dialog, int controlId);

    // Points read and edited through one object (not owned).
    void SetEditable(IGraphPointEditor* editor);
    // Points only read: selection by click and keys, no moving, adding or deleting.
    void SetReadOnly(const IGraphPointReader* reader);
    bool IsReadOnly() const { return m_pEditor == nullptr; }

    void SetAxisNames(const QString& xName, const QString& yName);
    void SetAxisUnits(const QString& xUnit, const QString& yUnit);
    const QString& GetXTitle() const { return m_xTitle; }
    const QString& GetYTitle() const { return m_yTitle; }

    void RecalcLayout();
    // Fits the ranges to the points; a range of one value v becomes [0, 2v] ([2v, 0] below 0,
    // [0, 1] at 0).
    void AutoScale();
    TRect GetPlotRect() const { return m_plot; }
    double GetXMin() const { return m_xMin; }
    double GetXMax() const { return m_xMax; }
    double GetYMin() const { return m_yMin; }
    double GetYMax() const { return m_yMax; }
    // False for a plot under 2 pixels or a range without a finite span: nothing can be picked.
    bool HasUsableScale() const { return m_bUsableScale; }
    QPoint ToPixel(double x, double y) const;
    bool ToData(const QPoint& pixel, double& x, double& y) const;

    bool IsDragging() const { return m_bDragging; }
    bool IsAutoScrolling() const { return m_scrollTimer.isActive(); }
    // The selected point: the editor's, or the window's own when read-only.
    int GetSelected() const;
    // Ends a drag; without commit the point goes back to where the drag began.
    void EndDrag(bool commit);
    // Paints the whole window (as a repaint would) into the painter.
    void Render(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void ComposeTitles();
    void RecalcScales();
    void DrawAxes(QPainter& painter);
    void DrawCurve(QPainter& painter);
    void DrawSelectedPointInfo(QPainter& painter);
    int HitTest(const QPoint& pixel) const;
    void Select(int index);
    void DragTo(const QPoint& pixel);
    void AutoScrollStep();

    const IGraphPointReader* m_pReader = nullptr;
    IGraphPointEditor* m_pEditor = nullptr;
    int m_nOwnSelection = -1;

    TRect m_plot;
    QFont m_font;       // range values, point table
    QFont m_boldFont;   // x title
    QFont m_smallFont;  // y range values, upwards
    QFont m_smallBold;  // y title, upwards

    QString m_xName, m_xUnit, m_xTitle;
    QString m_yName, m_yUnit, m_yTitle;
    double m_xMin = 0.0, m_xMax = 1.0, m_yMin = 0.0, m_yMax = 1.0;
    double m_xScale = 0.0, m_yScale = 0.0, m_xStep = 0.0, m_yStep = 0.0;
    bool m_bUsableScale = false;

    bool m_bDragging = false;
    bool m_bMoved = false;
    QBasicTimer m_scrollTimer;
    int m_nDragged = -1;
    int m_nScrollX = 0, m_nScrollY = 0;
    double m_dragMouseX = 0.0, m_dragMouseY = 0.0;
    double m_dragPointX = 0.0, m_dragPointY = 0.0;
};

// "name (unit)", or the name alone without a unit.
QString ComposeAxisTitle(const QString& name, const QString& unit);
