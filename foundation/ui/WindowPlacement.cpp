/*
 * Turns a widget's geometry into a stored record and back, and picks a first position for a window
 * that has no record. Applying a record sets the geometry and reports the maximised state, but
 * leaves showing the window to the caller. The placement function touches no widget: it tries
 * rectangles in a fixed order and falls back to a clamped corner.
 */
#include "foundation/ui/WindowPlacement.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace {

constexpr int32_t kShowNormal = 1;
constexpr int32_t kShowMaximized = 3;

} // namespace

TWindowPlacement CaptureWindowPlacement(const QWidget& window)
{
    TWindowPlacement placement;
    placement.length = TWindowPlacement::kLength;
    placement.showCmd = window.isMaximized() ? kShowMaximized : kShowNormal;
    placement.maxX = placement.maxY = placement.minX = placement.minY = -1;
    // While a window is maximised or minimised its current geometry is not the one to restore, so
    // the normal geometry is recorded.
    const QRect normal = window.isMaximized() || window.isMinimized() ? window.normalGeometry() : window.geometry();
    placement.left = normal.x();
    placement.top = normal.y();
    // Exclusive edge: x 100 with width 800 stores 900, where QRect::right() would give 899.
    placement.right = normal.x() + normal.width();
    placement.bottom = normal.y() + normal.height();
    return placement;
}

bool ApplyWindowPlacement(QWidget& window, const TWindowPlacement& placement, bool* maximized)
{
    if (placement.length == 0)
        return false;
    QRect rect(placement.left, placement.top, placement.right - placement.left, placement.bottom - placement.top);
    if (rect.width() <= 0 || rect.height() <= 0)
        rect = QRect(window.pos(), window.size());
    bool onScreen = false;
    for (const QScreen* screen : QGuiApplication::screens())
        onScreen = onScreen || screen->availableGeometry().intersects(rect);
    // Only the position changes; the size is kept. Partial overlap with one screen is enough to
    // stay put.
    if (!onScreen && QGuiApplication::primaryScreen())
        rect.moveTopLeft(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    window.setGeometry(rect);
    if (maximized)
        *maximized = placement.showCmd == kShowMaximized;
    return true;
}

QRect PlaceBesideWorkArea(const QRect& ownerFrame, const QRect& workArea, const QSize& size, const QRect& screen)
{
    const auto fits = [&](const QRect& r) { return screen.contains(r); };
    // Beside: level with the work area's top.
    const QRect beside(QPoint(ownerFrame.right() + 1, workArea.top()), size);
    if (fits(beside))
        return beside;
    // Below: in line with the work area's right edge.
    const QRect below(QPoint(workArea.right() + 1 - size.width(), ownerFrame.bottom() + 1), size);
    if (fits(below))
        return below;
    // Over the work area's corner, as far into the screen as it goes, but not over the bars.
    QRect corner(QPoint(workArea.right() + 1 - size.width(), workArea.bottom() + 1 - size.height()), size);
    // The lower bound is applied last, so an oversized window starts at the screen's left edge and
    // overhangs on the right. With a screen from 0 to 1919 and width 400, left is at most 1520.
    corner.moveLeft(std::max(screen.left(), std::min(corner.left(), screen.right() + 1 - size.width())));
    corner.moveTop(std::max(workArea.top(), std::min(corner.top(), screen.bottom() + 1 - size.height())));
    return corner;
}
