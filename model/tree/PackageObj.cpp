/*
 * Keeps a room as a group whose child 0 is the enclosure and child 1 the interior, with two plain
 * pointers to them that UpdateParts derives from the child list. Size and parameter changes run
 * through SetSize into both parts, while size queries read the enclosure. The contents are the
 * side children from index 1 on and the interior's children; the box, frame and move methods walk
 * these two sets. Whatever replaces the first two children must be followed by UpdateParts, as the
 * pointers own nothing. Most methods accept a missing part and skip it.
 */
#include "model/tree/PackageObj.h"

#include "foundation/ArchiveHelpers.h"
#include "model/tree/ContainerObj.h"
#include "model/services/DocFacade.h"
#include "model/tree/EnclosureObj.h"
#include "model/services/ObjectGridBase.h"
#include "model/tree/SmBoundaryData.h"
#include "model/services/UiOperations.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL(CPackageObj, CGroupObj, VERSIONABLE_SCHEMA | CPackageObj::kSchema)

namespace {

// The box of one child in the frame as a group takes it in; empty for what a group leaves out.
TBox3d ChildBox(const CNodeObj& child, const NodeFrame& frame)
{
    TBox3d box;
    if (!fx::GetIncludedChildBox(child, frame, box))
        box.SetEmpty();
    return box;
}

// Every face needs a gap: a box that touches the outer one on a single axis already counts as not
// inside.
bool StrictlyInside(const TBox3d& inner, const TBox3d& outer)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!(inner.Min(axis) > outer.Min(axis) && inner.Max(axis) < outer.Max(axis)))
            return false;
    return true;
}

// Whether the node stays inside the box; groups without a grid drop the children that don't and
// stay while any is left.
bool PruneOutsideBox(CNodeObj& node, const TBox3d& box, const NodeFrame& frame)
{
    // A group without a grid has no box test of its own. The recursion decides by its children, so
    // one that was empty from the start is reported as outside too.
    CGroupObj* group = node.AsGroupObj();
    if (group && !group->GetObjectGrid()) {
        for (int32_t i = 0; i < group->GetChildCount();) {
            CNodeObj* child = group->GetChildAt(i);
            NodeFrame childFrame;
            // Frames accumulate on the way down, so that a leaf's box is measured in the same
            // coordinates as the box it is tested against.
            childFrame.SetProduct(frame, child->GetFrame());
            if (PruneOutsideBox(*child, box, childFrame))
                ++i;
            else
                group->RemoveChildAt(i); // released here
        }
        return group->GetChildCount() > 0;
    }
    const TPoint3d size = box.GetSize();
    // The tolerance follows the largest dimension, so parts lying exactly on the boundary pass the
    // strict test. A box of 4 x 3 x 2 gives 4e-5 on every side.
    const double t = 1e-5 * std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
    TBox3d grown = box;
    grown.Inflate(t);
    TBox3d nodeBox;
    if (group)
        nodeBox = group->GetObjectGrid()->GetStoredBox();
    else
        node.GetBox(nodeBox, frame);
    return StrictlyInside(nodeBox, grown);
}

NodeFrame Translation(const TPoint3d& v)
{
    NodeFrame frame;
    frame.translation = v;
    return frame;
}

} // namespace

CPackageObj::CPackageObj()
{
    SetFlags(kCreationFlags);
}

CPackageObj::CPackageObj(const CPackageObj& other) : CGroupObj(other)
{
    // The pointers come from this object's own children; copying those of the other package would
    // leave them pointing into its tree.
    UpdateParts();
}

void CPackageObj::UpdateParts()
{
    // Position alone decides which child is asked for which part, so the enclosure must stay at
    // index 0 and the interior at 1. With fewer children the missing part becomes null.
    m_pEnclosure = GetChildCount() > 0 ? GetChildAt(0)->AsEnclosureObj() : nullptr;
    m_pInterior = GetChildCount() > 1 ? GetChildAt(1)->AsInteriorObj() : nullptr;
}

void CPackageObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteGroupObjBase(ar, *this);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    // Cleared before the children are read, so that a read that throws midway leaves no pointer to
    // an earlier part.
    m_pEnclosure = nullptr;
    m_pInterior = nullptr;
    fx::ReadRoomGroupPart(ar, *this, schema);
    UpdateParts();
    // The enclosure and the interior keep their places after loading as they did when made.
    if (m_pEnclosure && m_pInterior)
        SetFixedChildren(2);
    if (schema < 2)
        CreateObjectGrid(0);
    ModifyFlags(kNodeSizeFixed, 0);
}

fx::RefPtr<CNodeObj> CPackageObj::Clone() const
{
    return fx::MakeRef<CPackageObj>(*this);
}

int32_t CPackageObj::GetKindNameId() const
{
    return IDS_ROOM;
}

bool CPackageObj::EditProps(CDocFacade* doc, QWidget* parent)
{
    if (!doc || doc->GetPackageRoot() != this)
        return false;
    // True needs both an operation that was handled and the result code 1; a handled dialog with
    // any other code counts as no change.
    const TUiResult result = CUiOperations::Invoke(*this, EUiOperation::EditProps, TUiArgs{doc, parent});
    return result.handled && result.code == 1;
}

QObject* CPackageObj::CreatePropsDialog(CDocFacade* doc, QWidget* parent)
{
    if (!doc || doc->GetPackageRoot() != this)
        return nullptr;
    return CUiOperations::Invoke(*this, EUiOperation::CreatePropsDialog, TUiArgs{doc, parent}).dialog;
}

bool CPackageObj::IsSizeValid(double x, double y, double z) const
{
    // Both parts must exist and accept the size, so a package without an enclosure or interior has
    // no valid size.
    return m_pEnclosure && m_pInterior && m_pEnclosure->IsSizeValid(x, y, z) && m_pInterior->IsSizeValid(x, y, z);
}

void CPackageObj::SetSize(double x, double y, double z)
{
    if (m_pInterior)
        m_pInterior->SetSize(x, y, z);
    if (m_pEnclosure)
        m_pEnclosure->SetSize(x, y, z);
}

TPoint3d CPackageObj::GetSize() const
{
    return m_pEnclosure ? m_pEnclosure->GetSize() : TPoint3d();
}

bool CPackageObj::HasParam(int32_t type) const
{
    return type >= 3 && type <= 5;
}

bool CPackageObj::GetParam(int32_t type, double& value) const
{
    if (!HasParam(type) || !m_pEnclosure)
        return false;
    // The parameter types map to axes by subtracting 3: type 4 reads index 1, the y dimension.
    value = m_pEnclosure->GetSize()[type - 3];
    return true;
}

bool CPackageObj::SetParam(int32_t type, double value)
{
    if (!HasParam(type) || !m_pEnclosure)
        return false;
    // Starts from the current size so that the other two dimensions stay, and goes through SetSize
    // so that the interior follows the enclosure.
    TPoint3d size = m_pEnclosure->GetSize();
    size[type - 3] = value;
    SetSize(size.x, size.y, size.z);
    return true;
}

void CPackageObj::CreateRoom(const TPoint3d& size)
{
    // Cleared first, because removing the children can destroy the objects these pointers name.
    m_pEnclosure = nullptr;
    m_pInterior = nullptr;
    RemoveAllChildren();
    SetName(LoadString(IDS_ROOM));
    const fx::RefPtr<CEnclosureObj> enclosure(new CEnclosureObj);
    // The order of the two AddChild calls matters: UpdateParts later expects the enclosure first
    // and the interior second.
    AddChild(enclosure);
    enclosure->CreateSides(size);
    const fx::RefPtr<CInteriorObj> interior(new CInteriorObj);
    AddChild(interior);
    interior->Reset(size);
    SetFixedChildren(2);
    // Must come before SetSize, which reaches the parts only through these pointers and would do
    // nothing while they are null.
    UpdateParts();
    SetSize(size.x, size.y, size.z);
    CreateObjectGrid(0);
}

CSmBoundaryData* CPackageObj::GetBoundaryData() const
{
    return m_pEnclosure ? m_pEnclosure->GetBoundaryData() : nullptr;
}

void CPackageObj::SetBoundaryData(CSmBoundaryData* data)
{
    if (m_pEnclosure)
        m_pEnclosure->SetBoundaryData(data);
    if (!data)
        return;
    const TBox3d box = data->GetBox();
    if (m_pInterior) {
        // The index advances only past a child that stays, since a removal brings the next child
        // to the same index. Pruning comes before the move because the data's box is in the
        // coordinates the children have until then.
        for (int32_t i = 0; i < m_pInterior->GetChildCount();) {
            CNodeObj* child = m_pInterior->GetChildAt(i);
            if (PruneOutsideBox(*child, box, child->GetFrame()))
                ++i;
            else
                m_pInterior->RemoveChildAt(i);
        }
        // Brings the box's minimum corner to the origin: with a minimum of (1, 2, 0) the remaining
        // children move by (-1, -2, 0).
        m_pInterior->PreMultiplyChildren(0, m_pInterior->GetChildCount(), Translation(TPoint3d{} - box.GetMin()));
    }
    ModifyFlags(kNodeSizeFixed, 0);
}

void CPackageObj::GetContentsBox(TBox3d& box) const
{
    // One box for each axis the sides stand on, gathering the components of both opposite sides in
    // the enclosure's coordinates. They stay apart so that each can be left out along its own
    // normal.
    TBox3d onAxis[3];
    for (int axis = 0; axis < 3 && m_pEnclosure; ++axis) {
        for (int end = 0; end < 2; ++end) {
            const CESideObj* side = m_pEnclosure->GetSide(axis, end);
            if (!side)
                continue;
            for (int32_t i = 1; i < side->GetChildCount(); ++i) {
                const CNodeObj* child = side->GetChildAt(i);
                NodeFrame frame;
                frame.SetProduct(side->GetFrame(), child->GetFrame());
                onAxis[axis].Include(ChildBox(*child, frame));
            }
        }
    }
    // Components on a side tell nothing about the room's extent along the side's normal.
    box.SetEmpty();
    // Each axis takes its range from the sides of the other two: for x (0) these are onAxis[1] and
    // onAxis[2], the components on the y and z sides.
    for (int axis = 0; axis < 3; ++axis) {
        const TBox3d& a = onAxis[(axis + 1) % 3];
        const TBox3d& b = onAxis[(axis + 2) % 3];
        box.Min(axis) = std::min(a.Min(axis), b.Min(axis));
        box.Max(axis) = std::max(a.Max(axis), b.Max(axis));
    }
    if (m_pInterior)
        for (const CNodeObj* child : m_pInterior->GetChildren())
            box.Include(ChildBox(*child, child->GetFrame()));
}

void CPackageObj::GetContentsFrames(TGrowArray<NodeFrame>& frames) const
{
    frames.RemoveAll();
    // i runs over the sides as axis i / 2 and end i % 2, so 5 is axis 2, end 1. Each frame is
    // stored relative to its own parent, not to the package.
    for (int i = 0; i < 6 && m_pEnclosure; ++i)
        if (const CESideObj* side = m_pEnclosure->GetSide(i / 2, i % 2))
            for (int32_t c = 1; c < side->GetChildCount(); ++c)
                frames.Add(side->GetChildAt(c)->GetFrame());
    if (m_pInterior)
        for (const CNodeObj* child : m_pInterior->GetChildren())
            frames.Add(child->GetFrame());
}

void CPackageObj::SetContentsFrames(const TGrowArray<NodeFrame>& frames)
{
    int32_t next = 0;
    // Frames are matched by position alone, so the contents must be the same, in the same order,
    // as when the list was taken. If the list is shorter, the remaining nodes keep their frames.
    const auto take = [&](CNodeObj* node) {
        if (next < frames.GetCount())
            node->SetFrame(frames[next++]);
    };
    for (int i = 0; i < 6 && m_pEnclosure; ++i)
        if (CESideObj* side = m_pEnclosure->GetSide(i / 2, i % 2))
            for (int32_t c = 1; c < side->GetChildCount(); ++c)
                take(side->GetChildAt(c));
    if (m_pInterior)
        for (CNodeObj* child : m_pInterior->GetChildren())
            take(child);
}

void CPackageObj::MoveContents(const TPoint3d& v)
{
    if (m_pInterior)
        m_pInterior->PreMultiplyChildren(0, m_pInterior->GetChildCount(), Translation(v));
    for (int i = 0; i < 6 && m_pEnclosure; ++i) {
        CESideObj* side = m_pEnclosure->GetSide(i / 2, i % 2);
        if (!side)
            continue;
        // v is turned into the side's own axes, where z is the normal. A move straight along the
        // normal therefore becomes zero and leaves that side's components in place.
        TPoint3d local = side->GetFrame().map.MapToLocal(v);
        local.z = 0; // along the side only
        // Starts at index 1 so that the boundary component, child 0, does not move with the
        // others.
        side->PreMultiplyChildren(1, side->GetChildCount() - 1, Translation(local));
    }
}
