// A window's placement as the layout record keeps it (show command 3 maximised, 1 normal; the
// normal rectangle with right and bottom exclusive), taken from a window and given back to one.
#pragma once

#include "foundation/ArchiveHelpers.h"

#include <QtCore/QRect>

class QWidget;

TWindowPlacement CaptureWindowPlacement(const QWidget& window);
// An absent placement (length 0) changes nothing and answers false. A normal rectangle that lies
// on no present screen is moved onto the primary one. The window is not shown here; maximised
// tells whether it should be shown maximised.
bool ApplyWindowPlacement(QWidget& window, const TWindowPlacement& placement, bool* maximized = nullptr);

// Where a window of the size opens beside its owner's work area when it has no placement of its
// own (all in screen coordinates): right of the owner's frame, else below it, else over the work
// area's bottom-right corner, never above the work area's top (the owner's menus and toolbars),
// and within the screen as far as the size lets it.
QRect PlaceBesideWorkArea(const QRect& ownerFrame, const QRect& workArea, const QSize& size, const QRect& screen);
