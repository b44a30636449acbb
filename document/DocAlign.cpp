/*
 * Lines selected objects up with a reference object, or spaces them evenly, along one screen
 * direction of a plan view. CanAlign tells whether a command may run; OnAlignCommand picks the
 * objects that take part and hands them to AlignObjects, which opens the change, moves group
 * origins to their box corners and runs Align or Equispace. Both read an object's position through
 * Place and shift it through MoveOriginTo. The origin move must come first, because the targets
 * are worked out for an origin on a corner of the box.
 */
#include "document/DocAlign.h"

#include "document/DocEditScope.h"
#include "document/DocViewState.h"
#include "document/FernixDoc.h"
#include "document/GroupOrigin.h"
#include "document/NodeCollector.h"
#include "foundation/AppFacade.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t kHintAligned = 0x1400;

bool IsDistribute(uint32_t id)
{
    return id == ID_EQUISPACE_VERTICALLY || id == ID_EQUISPACE_HORIZONTALLY;
}

bool InPackageTree(const CNodeObj* node)
{
    return FindAncestorOfClass(node, RUNTIME_CLASS(CPackageObj)) != nullptr;
}

bool MoveOriginToCorner(CNodeObj* node)
{
    CGroupObj* group = node ? node->AsGroupObj() : nullptr;
    return group && MoveGroupOriginToBoxCorner(*group);
}

// Where an object stands before it is moved; the values are stale once the node or its origin has
// moved.
struct TPlaced
{
    NodeFrame frame; // in the container
    TBox3d box;      // in the container
    int32_t sign = 1; // of the object's local axis along the alignment axis
    bool blocked = false;
};

TPlaced Place(const CNodeObj* node, const CNodeObj* container, int32_t axis)
{
    TPlaced placed;
    GetNodeFrameInAncestor(placed.frame, node, container);
    node->GetBox(placed.box, placed.frame);
    // The map only swaps and flips axes, so the sign that (1, 1, 1) gets on this axis is the
    // direction of the local axis lying along it.
    placed.sign = placed.frame.map.MapToParent({1, 1, 1})[axis] < 0 ? -1 : 1;
    if (const CNodeObj* side = FindAncestorOfClass(node, RUNTIME_CLASS(CESideObj))) {
        NodeFrame sideFrame;
        GetNodeFrameInAncestor(sideFrame, side, container);
        // A side's normal is its local z axis; moving along it would take the object off the side.
        const TPoint3d normal = sideFrame.map.MapToParent({0, 0, 1});
        placed.blocked = normal[axis] != 0;
    }
    return placed;
}

// Moves the node along the container axis so that its origin coordinate there becomes value.
bool MoveOriginTo(CNodeObj* node, const TPlaced& placed, int32_t axis, double value)
{
    TPoint3d move;
    move[axis] = value - placed.frame.translation[axis];
    if (move.IsZero())
        return false;
    node->GetFrame().TranslateLocal(placed.frame.map.MapToLocal(move));
    return true;
}

bool Align(CNodeObj* container, int32_t kind, int32_t h, int32_t sh, int32_t v, int32_t sv, CNodeObj* reference,
           const TGrowArray<CNodeObj*>& objects, bool& blocked)
{
    TBox3d r;
    if (reference == container) {
        r = TBox3d::FromPoints({0, 0, 0}, container->GetSize());
    } else {
        NodeFrame frame;
        GetNodeFrameInAncestor(frame, reference, container);
        reference->GetBox(r, frame);
    }
    int32_t a = h;
    double c = 0;
    // A positive screen sign means the model axis runs right or up on the screen, so the left edge
    // is then the minimum and otherwise the maximum. Of the centre kinds, 4 works along v and 5
    // along h.
    switch (kind) {
    case 0: a = h; c = sh > 0 ? r.Min(a) : r.Max(a); break;
    case 1: a = h; c = sh > 0 ? r.Max(a) : r.Min(a); break;
    case 2: a = v; c = sv > 0 ? r.Max(a) : r.Min(a); break;
    case 3: a = v; c = sv > 0 ? r.Min(a) : r.Max(a); break;
    case 4: a = v; c = (r.Min(a) + r.Max(a)) / 2; break;
    default: a = h; c = (r.Min(a) + r.Max(a)) / 2; break;
    }
    const int32_t screenSign = a == h ? sh : sv;
    bool changed = false;
    for (CNodeObj* node : objects) {
        const TPlaced placed = Place(node, container, a);
        if (placed.blocked) {
            blocked = true;
            continue;
        }
        const double size = placed.box.Size(a);
        const bool lowEdge = kind == 0 || kind == 3;
        double value = 0;
        // value is where the origin goes: the low end of the box when the local axis runs with the
        // container's, the high end when it runs against it. Centring size 2 on 5 gives a box from
        // 4 to 6, so the origin goes to 4 or 6.
        if (kind >= 4) {
            if (screenSign == 0)
                continue;
            value = placed.sign > 0 ? c - size / 2 : c + size / 2;
        } else if (lowEdge) {
            // With c at 2, size 3 and a positive screen sign the box becomes 2 to 5; with a
            // negative one c is its upper end and it becomes -1 to 2.
            value = placed.sign > 0 ? (screenSign > 0 ? c : c - size) : (screenSign > 0 ? c + size : c);
        } else {
            value = placed.sign > 0 ? (screenSign > 0 ? c - size : c) : (screenSign > 0 ? c : c + size);
        }
        changed |= MoveOriginTo(node, placed, a, value);
    }
    return changed;
}

bool Equispace(CNodeObj* container, int32_t a, CNodeObj* reference, const TGrowArray<CNodeObj*>& objects,
               bool& blocked)
{
    struct TRecord
    {
        double centre;
        CNodeObj* node;
        TPlaced placed;
    };
    std::vector<TRecord> records;
    auto add = [&](CNodeObj* node) {
        const TPlaced placed = Place(node, container, a);
        const double centre = (placed.box.Min(a) + placed.box.Max(a)) / 2;
        // Equal centres stay in the order they were added, the reference first.
        auto at = std::upper_bound(records.begin(), records.end(), centre,
                                   [](double m, const TRecord& r) { return m < r.centre; });
        records.insert(at, {centre, node, placed});
    };
    if (reference != container)
        add(reference);
    for (CNodeObj* node : objects)
        add(node);
    // Only the inner objects move, so a blocked one at either end can still mark the end of the
    // row. Erasing brings the next record to i, so i advances only when nothing was erased.
    for (size_t i = 1; i + 1 < records.size();) {
        if (records[i].placed.blocked) {
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
            blocked = true;
        } else {
            ++i;
        }
    }
    const size_t n = records.size();
    if (n <= 2)
        return false;
    const double l0 = records.front().placed.box.Size(a);
    const double ln = records.back().placed.box.Size(a);
    double inner = 0;
    for (size_t j = 1; j + 1 < n; ++j)
        inner += records[j].placed.box.Size(a);
    // The free length is shared by n - 1 gaps. Ends of size 2 centred at 0 and 10 with one object
    // of size 4 between them leave (10 - 4 - 1 - 1) / 2 = 2, and its centre comes to 0 + 1 + 2 + 2
    // = 5. A crowded row gives a negative gap, an even overlap.
    const double gap = (records.back().centre - records.front().centre - inner - l0 / 2 - ln / 2) / double(n - 1);
    double before = 0;
    bool changed = false;
    for (size_t j = 1; j + 1 < n; ++j) {
        const double size = records[j].placed.box.Size(a);
        const double centre = records.front().centre + l0 / 2 + double(j) * gap + before + size / 2;
        before += size;
        const double value = records[j].placed.sign > 0 ? centre - size / 2 : centre + size / 2;
        changed |= MoveOriginTo(records[j].node, records[j].placed, a, value);
    }
    return changed;
}

} // namespace

namespace fx {

int32_t AlignKindOfCommand(uint32_t id)
{
    switch (id) {
    case ID_ALIGN_LEFT: return 0;
    case ID_ALIGN_RIGHT: return 1;
    case ID_ALIGN_TOP: return 2;
    case ID_ALIGN_BOTTOM: return 3;
    case ID_ALIGN_HORIZONTAL_CENTERS: return 4;
    case ID_ALIGN_VERTICAL_CENTERS: return 5;
    case ID_EQUISPACE_HORIZONTALLY: return 6;
    case ID_EQUISPACE_VERTICALLY: return 7;
    default: return -1;
    }
}

bool CanAlign(const CFernixDoc& doc, uint32_t id)
{
    const IDocActiveView* view = doc.GetViewState().GetActiveView();
    CNodeObj* anchor = doc.GetSelectionAnchor();
    if (!view || !view->IsPlanView() || !anchor || doc.IsEditInProgress() || doc.GetMode() == CFernixDoc::kModeGrid)
        return false;
    const bool inPackage = InPackageTree(anchor);
    if (doc.GetMode() != (inPackage ? CFernixDoc::kModePackage : CFernixDoc::kModeComponents))
        return false;
    // The count compared below includes the anchor: at least two objects to align, three to
    // equispace.
    const int32_t needed = IsDistribute(id) ? 2 : 1;
    TGrowArray<CNodeObj*> selected;
    if (inPackage) {
        if (!doc.GetPackageRoot())
            return false;
        CollectSelectedOfLevel(doc.GetPackageRoot(), selected);
        return selected.GetCount() > needed;
    }
    CGroupObj* parent = anchor->GetParent();
    if (!doc.GetComponentsRoot() || anchor == doc.GetComponentsRoot() || !parent)
        return false;
    CollectSelectedOfLevel(parent, selected);
    return IsNodeInSubtree(doc.GetCurrentNode(), parent) && selected.GetCount() > needed;
}

void OnAlignCommand(CFernixDoc& doc, uint32_t id)
{
    const bool distribute = IsDistribute(id);
    CNodeObj* anchor = doc.GetSelectionAnchor();
    const IDocActiveView* view = doc.GetViewState().GetActiveView();
    if (!anchor || !view)
        return;
    const bool inPackage = InPackageTree(anchor);
    CNodeObj* root = inPackage ? static_cast<CNodeObj*>(doc.GetPackageRoot()) : doc.GetComponentsRoot();
    if (!root)
        return;
    TGrowArray<CNodeObj*> selected;
    CollectSelectedOfLevel(root, selected);
    CGroupObj* parent = anchor->GetParent();
    if (!inPackage && (!parent || parent == doc.GetComponentsRoot())) {
        AfxMessageBox(IDP_TOO_FEW_TO_ALIGN);
        return;
    }
    TGrowArray<CNodeObj*> objects;
    for (CNodeObj* node : selected) {
        // The anchor is passed on separately as the reference; outside the package only objects
        // that share its parent take part.
        if (node == anchor || node->HasFlags(kNodePositionFixed) || (distribute && node == doc.GetPackageRoot()) ||
            (!inPackage && node->GetParent() != parent))
            continue;
        objects.Add(node);
    }
    // The anchor is not in objects, so with two others it makes a row of three. A reference that
    // is the container gets no place in the row, hence three others when the package is the
    // anchor.
    const int32_t needed = distribute ? (anchor == doc.GetPackageRoot() ? 3 : 2) : 1;
    if (objects.GetCount() < needed) {
        AfxMessageBox(IDP_TOO_FEW_TO_ALIGN);
        return;
    }
    AlignObjects(doc, *view, AlignKindOfCommand(id), anchor, objects);
}

void AlignObjects(CFernixDoc& doc, const IDocActiveView& view, int32_t kind, CNodeObj* reference,
                  const TGrowArray<CNodeObj*>& objects)
{
    CNodeObj* container = doc.GetCurrentContainer();
    if (!container || !reference || kind < 0 || kind > 7)
        return;
    const int32_t h = view.GetModelAxis(0);
    const int32_t v = view.GetModelAxis(1);
    if (h < 0 || h > 2 || v < 0 || v > 2)
        return;
    CDocEditScope change(doc);
    bool changed = reference != container && MoveOriginToCorner(reference);
    // The |= runs the call for every object; a || would skip it once something had changed.
    for (CNodeObj* node : objects)
        changed |= MoveOriginToCorner(node);
    bool blocked = false;
    if (kind <= 5)
        changed |= Align(container, kind, h, view.GetScreenSign(0), v, view.GetScreenSign(1), reference, objects, blocked);
    else
        changed |= Equispace(container, kind == 6 ? h : v, reference, objects, blocked);
    if (changed) {
        change.Notify(kHintAligned);
        change.Commit();
    }
    // The objects that could move are committed by now; the message tells of those left where they
    // were.
    if (blocked)
        AfxMessageBox(IDP_CANNOT_ALIGN);
}

} // namespace fx
