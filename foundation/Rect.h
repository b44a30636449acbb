// TRect, the device-pixel rectangle of the drawing helpers: {left, top, right, bottom} with right
// and bottom exclusive, so a rectangle's width is right - left and an empty one has no pixels.
#pragma once

#include <QtCore/QRect>

#include <algorithm>

struct TRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // The centre on the exclusive edges: (100, 50) for a client of 200 x 100 pixels.
    QPoint Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // Right and bottom are outside.
    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    // Grows every side by dx and dy (negative values shrink it).
    TRect Inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    TRect Inflated(int d) const { return Inflated(d, d); }
    TRect Deflated(int d) const { return Inflated(-d, -d); }
    TRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }

    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    static TRect FromQRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
    // The rectangle spanned by two corners in any order.
    static TRect Normalized(int x0, int y0, int x1, int y1)
    {
        return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    }

    friend bool operator==(const TRect&, const TRect&) = default;
};
