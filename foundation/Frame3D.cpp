/*
 * Paints a frame from the outside in with plain filled rectangles, and computes the interior such
 * a frame leaves. DrawFrame3D and DeflateRectForFrame go through the same sequence of outer
 * outline, style and inner outline, and both take the style's inset from DeflateForStyle. A change
 * to one sequence must be made in the other, or contents no longer line up with the painted
 * interior. Bands and bevels are built from the one-pixel edges of Bevel, while the shadows are
 * filled directly.
 */
#include "foundation/Frame3D.h"

#include <QtGui/QBrush>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPalette>

namespace {

// Right and bottom are exclusive: l = 2 and r = 5 paint columns 2, 3 and 4. Empty or inverted
// spans paint nothing, so callers need not test the edges of tiny rectangles.
void Fill(QPainter& dc, int l, int t, int r, int b, const QBrush& brush)
{
    if (r > l && b > t)
        dc.fillRect(QRect(l, t, r - l, b - t), brush);
}

// One-pixel edges: top and left in topLeft (the top-right and bottom-left corners belong to the
// other colour), right and bottom in bottomRight. Cut corners leave the four corner pixels out.
void Bevel(QPainter& dc, const TRect& r, const QColor& topLeft, const QColor& bottomRight, bool cutCorners)
{
    if (r.IsEmpty())
        return;
    const int cut = cutCorners ? 1 : 0;
    // On a rectangle from 0 to 10 the top edge covers columns 0 to 8 and leaves column 9 to the
    // right edge.
    Fill(dc, r.left + cut, r.top, r.right - 1, r.top + 1, topLeft);
    Fill(dc, r.left, r.top + cut, r.left + 1, r.bottom - 1, topLeft);
    Fill(dc, r.right - 1, r.top + cut, r.right, r.bottom - cut, bottomRight);
    Fill(dc, r.left + cut, r.bottom - 1, r.right - cut, r.bottom, bottomRight);
}

void Ring(QPainter& dc, const TRect& r, const QColor& color, bool cutCorners)
{
    Bevel(dc, r, color, color, cutCorners);
}

// Nested bevels from ring `first` on; the outermost ring of the frame may lose its corners.
void Bevels(QPainter& dc, const TRect& rect, int first, int count, const QColor& topLeft, const QColor& bottomRight,
            bool cutCorners)
{
    // Rings count from the frame's outer edge, not from `first`, so the inner half of a bump keeps
    // its corners unless the outer half is empty.
    for (int i = first; i < first + count; ++i)
        Bevel(dc, rect.Deflated(i), topLeft, bottomRight, cutCorners && i == 0);
}

// Every other pixel of an 8 x 8 tile, the rest transparent, so what was drawn shows through.
const QBrush& HatchBrush()
{
    // Built on first use and kept. The even tile size lets the checkerboard continue across tile
    // borders without a seam.
    static const QBrush brush = [] {
        QImage tile(8, 8, QImage::Format_ARGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                tile.setPixel(x, y, (x + y) % 2 == 0 ? kHatchShadowColor : 0u);
        return QBrush(tile);
    }();
    return brush;
}

void DrawStyle(QPainter& dc, const TRect& r, uint32_t style, int w, bool cut, const TFrameColors& c)
{
    switch (style) {
    case FRAME_SOLID:
        for (int i = 0; i < w; ++i)
            Ring(dc, r.Deflated(i), c.frame, cut && i == 0);
        break;
    case FRAME_RAISED:
        Bevels(dc, r, 0, w, c.highlight, c.shadow, cut);
        break;
    case FRAME_SUNKEN:
        Bevels(dc, r, 0, w, c.shadow, c.highlight, cut);
        break;
    case FRAME_BUMP:
        // An odd width gives the extra ring to the inner half: width 3 is one raised ring, then
        // two sunken; width 1 is a single sunken ring.
        Bevels(dc, r, 0, w / 2, c.highlight, c.shadow, cut);
        Bevels(dc, r, w / 2, w - w / 2, c.shadow, c.highlight, cut);
        break;
    case FRAME_ETCHED:
        Bevels(dc, r, 0, w / 2, c.shadow, c.highlight, cut);
        Bevels(dc, r, w / 2, w - w / 2, c.highlight, c.shadow, cut);
        break;
    case FRAME_DROP_SHADOW:
    case FRAME_HATCHED_SHADOW: {
        // The shadow is offset by its width, as a shadow cast down and to the right.
        const QBrush brush = style == FRAME_DROP_SHADOW ? QBrush(c.shadow) : HatchBrush();
        // The right band takes the shared corner and the bottom band stops at right - w, so no
        // pixel is painted twice.
        Fill(dc, r.right - w, r.top + w, r.right, r.bottom, brush);
        Fill(dc, r.left + w, r.bottom - w, r.right - w, r.bottom, brush);
        break;
    }
    case FRAME_INSET_SHADOW:
        Fill(dc, r.left, r.top, r.right, r.top + w, c.shadow);
        Fill(dc, r.left, r.top + w, r.left + w, r.bottom, c.shadow);
        break;
    case FRAME_BUTTON_RAISED:
        Bevel(dc, r, c.highlight, c.frame, false);
        Bevel(dc, r.Deflated(1), c.highlight, c.shadow, false);
        break;
    case FRAME_BUTTON_SUNKEN:
        Bevel(dc, r, c.shadow, c.highlight, false);
        Bevel(dc, r.Deflated(1), c.frame, c.face, false);
        break;
    default:
        break;
    }
}

TRect DeflateForStyle(const TRect& r, uint32_t style, int w)
{
    switch (style) {
    case FRAME_SOLID:
    case FRAME_RAISED:
    case FRAME_SUNKEN:
        return r.Deflated(w);
    case FRAME_BUMP:
    case FRAME_ETCHED:
        return r.Deflated(2 * w);
    case FRAME_DROP_SHADOW:
    case FRAME_HATCHED_SHADOW:
        return {r.left, r.top, r.right - w, r.bottom - w};
    case FRAME_INSET_SHADOW:
        return {r.left + w, r.top + w, r.right, r.bottom};
    case FRAME_BUTTON_RAISED:
    case FRAME_BUTTON_SUNKEN:
        return r.Deflated(2);
    default:
        return r;
    }
}

} // namespace

TFrameColors GetSystemFrameColors()
{
    // The palette's Dark role serves as the shadow, while its Shadow role becomes the frame
    // colour. The values must follow the field order of TFrameColors.
    const QPalette palette = QGuiApplication::palette();
    return {palette.color(QPalette::Light), palette.color(QPalette::Dark), palette.color(QPalette::Button),
            palette.color(QPalette::Shadow)};
}

bool DrawFrame3D(QPainter& dc, const TRect& rect, uint32_t flags, int width, const TFrameColors* colors)
{
    const TFrameColors c = colors ? *colors : GetSystemFrameColors();
    const uint32_t style = flags & FRAME_STYLE_MASK;
    // Cutting is limited to the styles made of nested rings; the outlines keep their corners
    // whatever this flag says.
    const bool cut = (flags & FRAME_CUT_CORNERS) != 0 && style >= FRAME_SOLID && style <= FRAME_ETCHED;
    TRect r = rect;
    if (flags & FRAME_OUTER_OUTLINE) {
        Ring(dc, r, c.frame, false);
        r = r.Deflated(1);
    }
    // An unknown style paints nothing and takes no space, so outlines and fill also work without a
    // style.
    DrawStyle(dc, r, style, width, cut, c);
    r = DeflateForStyle(r, style, width);
    if (flags & FRAME_INNER_OUTLINE) {
        Ring(dc, r, c.frame, false);
        r = r.Deflated(1);
    }
    if (flags & FRAME_FILL)
        Fill(dc, r.left, r.top, r.right, r.bottom, c.face);
    return true;
}

TRect DeflateRectForFrame(const TRect& rect, uint32_t flags, int width)
{
    // Raised with width 3 and both outlines takes 1 + 3 + 1 = 5 pixels from every side.
    TRect r = rect;
    if (flags & FRAME_OUTER_OUTLINE)
        r = r.Deflated(1);
    r = DeflateForStyle(r, flags & FRAME_STYLE_MASK, width);
    if (flags & FRAME_INNER_OUTLINE)
        r = r.Deflated(1);
    return r;
}
