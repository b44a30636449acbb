/*
 * Keeps child widgets placed relative to their parent's edges while the parent changes size. The
 * two Init functions fill the entry list and measure at once, so the children must already stand
 * at their intended places in a parent of its starting size. Apply then works from the stored
 * distances and the parent's size of that moment, and it can run after each resize without
 * measuring again. Right and bottom edges are kept as the coordinate one past the last pixel.
 */
#include "foundation/ui/AnchorLayout.h"

#include "foundation/ui/DialogBase.h"
#include "foundation/ui/DlgItems.h"

#include <QtWidgets/QWidget>

#include <algorithm>

namespace {

// A CDialogBase gives the order its controls were registered in, which can differ from Qt's child
// order. Another parent gives its direct child widgets, without the separate windows it merely
// owns.
std::vector<QWidget*> ChildrenInOrder(QWidget* parent)
{
    if (const auto* dialog = dynamic_cast<const CDialogBase*>(parent))
        return dialog->GetControls();
    std::vector<QWidget*> children;
    for (QObject* child : parent->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            children.push_back(widget);
    return children;
}

} // namespace

void TAnchorLayout::Reset()
{
    parent = nullptr;
    entries.clear();
    shift = QPoint();
}

bool TAnchorLayout::InitFromChildren(QWidget* parentWindow, int firstId, int count, uint8_t flags)
{
    Reset();
    parent = parentWindow;
    if (!parentWindow)
        return false;
    const std::vector<QWidget*> children = ChildrenInOrder(parentWindow);
    auto first = children.begin();
    if (firstId != -1)
        first = std::find(children.begin(), children.end(), GetDlgItem(parentWindow, firstId));
    // Reset emptied the entries, so their number is the count taken so far: count 3 from the fifth
    // child takes the fifth to the seventh. When the wanted item is not in the list, first is
    // already the end and nothing is taken.
    for (auto it = first; it != children.end() && (count < 0 || static_cast<int>(entries.size()) < count); ++it)
        entries.push_back({*it, flags});
    if (entries.empty())
        return false;
    return CaptureOffsets();
}

bool TAnchorLayout::InitFromTable(QWidget* parentWindow, const TAnchorEntry* table)
{
    Reset();
    parent = parentWindow;
    for (; table && table->id != -1; ++table)
        entries.push_back({GetDlgItem(parentWindow, table->id), table->flags});
    return CaptureOffsets();
}

bool TAnchorLayout::CaptureOffsets()
{
    if (!parent || entries.empty())
        return false;
    const QRect client = parent->rect();
    for (Entry& e : entries) {
        if (!e.window)
            continue;
        const QRect r = e.window->geometry();
        // QRect::right() would be one less than this sum, hence the + 1 on the client side. In a
        // client 400 wide, a widget at x 300 with width 80 has right 380 and a right distance of
        // 20.
        const int right = r.x() + r.width();
        const int bottom = r.y() + r.height();
        if (e.flags & kAnchorLeftToLeft)
            e.left = r.x() - client.left();
        // With both left flags set this overwrites the distance stored just above. Apply tests the
        // same flag first, so it reads the field with the meaning it was given last; the other
        // edges work alike.
        if (e.flags & kAnchorLeftToRight)
            e.left = client.right() + 1 - r.x();
        if (e.flags & kAnchorRightToLeft)
            e.right = right - client.left();
        if (e.flags & kAnchorRightToRight)
            e.right = client.right() + 1 - right;
        if (e.flags & kAnchorTopToTop)
            e.top = r.y() - client.top();
        if (e.flags & kAnchorTopToBottom)
            e.top = client.bottom() + 1 - r.y();
        if (e.flags & kAnchorBottomToTop)
            e.bottom = bottom - client.top();
        if (e.flags & kAnchorBottomToBottom)
            e.bottom = client.bottom() + 1 - bottom;
    }
    return true;
}

bool TAnchorLayout::Apply()
{
    if (!parent || entries.empty())
        return false;
    const QRect client = parent->rect();
    const int clientRight = client.right() + 1;
    const int clientBottom = client.bottom() + 1;
    for (const Entry& e : entries) {
        if (!e.window)
            continue;
        const QRect r = e.window->geometry();
        // An edge without a flag keeps its present place, so anchoring a single side stretches the
        // widget. If the client grows from 400 to 500, a widget spanning 300 to 380 with just its
        // right edge on the right becomes 300 to 480; with its left edge there too (distance 100)
        // it moves to 400 to 480.
        int left = r.x(), top = r.y(), right = r.x() + r.width(), bottom = r.y() + r.height();
        // Of two flags of one edge the second wins.
        if (e.flags & kAnchorLeftToRight)
            left = clientRight - e.left;
        else if (e.flags & kAnchorLeftToLeft)
            left = client.left() + e.left;
        if (e.flags & kAnchorRightToRight)
            right = clientRight - e.right;
        else if (e.flags & kAnchorRightToLeft)
            right = client.left() + e.right;
        if (e.flags & kAnchorTopToBottom)
            top = clientBottom - e.top;
        else if (e.flags & kAnchorTopToTop)
            top = client.top() + e.top;
        if (e.flags & kAnchorBottomToBottom)
            bottom = clientBottom - e.bottom;
        else if (e.flags & kAnchorBottomToTop)
            bottom = client.top() + e.bottom;
        e.window->setGeometry(left + shift.x(), top + shift.y(), right - left, bottom - top);
    }
    return true;
}
