// A ruler along the top or left edge of a plan view: the world coordinates visible along that
// edge with minor and labelled major ticks, and a marker line at the mouse position.
#pragma once

#include "foundation/ValueAxis.h"

#include <QtWidgets/QWidget>

class IFontLookupTable;

class CRulerWnd : public QWidget
{
public:
    enum EOrientation : int { kVertical = 0, kHorizontal = 1 };
    static constexpr int kTicksPerLabel = 10;
    static constexpr int kTickSpacing = 5; // a minor tick at least every 5 pixels

    CRulerWnd(int orientation, const IFontLookupTable* fonts, QWidget* parent);

    // The world values at the start (the left end, or the bottom of the vertical ruler) and at
    // the end (right, top); the tick step follows.
    void SetRange(double start, double end, bool updateNow);
    // The pixel along the ruler where the marker line is drawn; negative: none.
    void SetMarker(int position);

    double GetRangeStart() const { return m_rangeStart; }
    double GetRangeEnd() const { return m_rangeEnd; }
    double GetTickStep() const { return m_tickStep; }
    int GetTicksPerLabel() const { return m_ticksPerLabel; }
    int GetMarker() const { return m_marker; }
    int GetOrientation() const { return m_orientation; }
    const TAxisStyle& GetStyle() const { return m_style; }
    // The ruler as it paints: ground, axis, ticks and marker.
    QImage Render() const;
    // The ticks and labels it paints, in its own pixels.
    TAxisPlan Plan() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The axis in the ruler's pixels: from p0 (range start) to p1 (range end), at pos across it.
    struct TSpan
    {
        int p0, p1, pos;
    };
    TSpan Span() const;
    TAxisStyle StyleWithFont() const;
    int Length() const;
    void RecomputeStep();

    double m_rangeStart = -100.0;
    double m_rangeEnd = 100.0;
    double m_tickStep = 5.0;
    int m_ticksPerLabel = kTicksPerLabel;
    int m_marker = -1;
    int m_orientation;
    TAxisStyle m_style;
    const IFontLookupTable* m_fonts;
};
