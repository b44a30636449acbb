/*
 * Keeps an ordered list of child nodes and an optional object grid, and answers box, mass and
 * archive requests for the group from them. The list holds raw pointers: TakeChild adds the one
 * reference the group owns and sets the parent, while the removing methods clear the parent and
 * hand that reference to the caller or release it. Box queries walk down the tree, multiplying
 * frames, and fall back to the grid's size when no child adds extent. Reading refuses an archive
 * that would give a node two parents.
 */
#include "model/tree/GroupObj.h"

#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/services/DocFacade.h"
#include "model/kinds/ModelProps.h"
#include "model/tree/NodeDummies.h"
#include "model/services/ObjectGridBase.h"
#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

FX_IMPLEMENT_SERIAL(CGroupObj, CNodeObj, VERSIONABLE_SCHEMA | CGroupObj::kSchema)
FX_IMPLEMENT_DYNAMIC(CNodeObjDummy, CNodeObj)
FX_IMPLEMENT_DYNAMIC(CGroupObjDummy, CGroupObj)

namespace {

// The groups whose children are being read, innermost last: a child that names one of them
// would make the tree a cycle.
thread_local std::vector<const CGroupObj*> t_groupsBeingRead;

// Being scoped, the entry is popped even when reading a child throws, so a failed load leaves no
// stale group pointer on this thread.
class ReadingGroup
{
public:
    explicit ReadingGroup(const CGroupObj* group) { t_groupsBeingRead.push_back(group); }
    ~ReadingGroup() { t_groupsBeingRead.pop_back(); }
    ReadingGroup(const ReadingGroup&) = delete;
    ReadingGroup& operator=(const ReadingGroup&) = delete;
};

[[noreturn]] void ThrowDamaged(CArchive& ar, const char* what)
{
    AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(), QString::fromLatin1(what));
}

constexpr TBox3d kZeroBox{0, 0, 0, 0, 0, 0};

bool IsZeroSize(const TBox3d& box)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(box.Size(axis)) <= CGroupObj::kZeroSize))
            return false;
    return true;
}

} // namespace

CGroupObj::CGroupObj()
{
    ModifyFlags(kNewGroupFlags, 0);
}

CGroupObj::CGroupObj(const CGroupObj& other) : CNodeObj(other), m_nFixedChildren(other.m_nFixedChildren)
{
    m_children.Reserve(other.m_children.GetCount());
    for (const CNodeObj* child : other.m_children) {
        const fx::RefPtr<CNodeObj> copy = child->Clone();
        m_children.Add(copy.Get());
        TakeChild(copy.Get());
    }
    if (other.m_pObjectGrid)
        SetObjectGrid(other.m_pObjectGrid->CloneForGroup(this));
}

CGroupObj::~CGroupObj()
{
    RemoveAllChildren();
}

fx::RefPtr<CNodeObj> CGroupObj::Clone() const
{
    return fx::MakeRef<CGroupObj>(*this);
}

// Older schemas differ from the stored form in two places: schema 0 has an untagged node part, and
// below 2 no grid follows the children. The fixed child count is not in the record.
void CGroupObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteNodeObjBase(ar, *this);
        ar << m_children.GetCount();
        for (const CNodeObj* child : m_children)
            ar.WriteObject(child);
        ar.WriteObject(m_pObjectGrid);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    if (schema == 0)
        ar.ReadUntaggedBasePart([&] { CNodeObj::Serialize(ar); });
    else
        ReadNodeObjBase(ar, *this);
    // Reading may go into a group that already has content. This also drops its grid, so a record
    // below schema 2 leaves the group without one.
    RemoveAllChildren();
    int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, sizeof(uint16_t)); // every child takes at least its tag
    m_children.Reserve(std::min(count, CArchive::kReserveCap));
    {
        const ReadingGroup reading(this);
        for (int32_t i = 0; i < count; ++i) {
            CNodeObj* child = ReadObjectOf<CNodeObj>(ar);
            if (!child)
                ThrowDamaged(ar, "a group names a missing child");
            // A child met again is already in a group, or is one of the groups being read.
            if (child->GetParent() ||
                std::find(t_groupsBeingRead.begin(), t_groupsBeingRead.end(), child) != t_groupsBeingRead.end())
                ThrowDamaged(ar, "a node is named as a child twice");
            m_children.Add(child);
            TakeChild(child);
        }
    }
    if (schema >= 2) {
        CObject* object = ar.ReadObject(RUNTIME_CLASS(CObjectGridBase));
        // SetObjectGrid sets the owner pointer, so a grid already claimed by another group shows a
        // non-null owner here and is refused before two groups could both delete it.
        auto* grid = static_cast<CObjectGridBase*>(object);
        if (grid && grid->m_pOwnerGroup)
            ThrowDamaged(ar, "one object grid is named by two groups");
        SetObjectGrid(grid);
    }
}

bool CGroupObj::IsSizeValid(double x, double y, double z) const
{
    return m_pObjectGrid && m_pObjectGrid->IsSizeValid(x, y, z);
}

void CGroupObj::SetSize(double x, double y, double z)
{
    if (m_pObjectGrid)
        m_pObjectGrid->SetSize(x, y, z);
}

TPoint3d CGroupObj::GetSize() const
{
    return m_pObjectGrid ? m_pObjectGrid->GetSize() : TPoint3d();
}

void CGroupObj::GetBox(TBox3d& box, const NodeFrame& frame) const
{
    box.SetEmpty();
    for (const CNodeObj* child : m_children) {
        NodeFrame childFrame;
        childFrame.SetProduct(frame, child->GetFrame());
        TBox3d childBox;
        if (fx::GetIncludedChildBox(*child, childFrame, childBox))
            box.Include(childBox);
    }
    if (box.IsEmpty() && m_pObjectGrid)
        box.Include(TBox3d::FromPoints(frame.translation, frame.LocalToParent(m_pObjectGrid->GetSize())));
    // A group with no content at all becomes a point at its origin, which a parent's
    // GetIncludedChildBox then drops as having zero size.
    if (box.IsEmpty())
        box = TBox3d::FromPoints(frame.translation, frame.translation);
}

void CGroupObj::GetActiveBox(TBox3d& box, const NodeFrame& frame) const
{
    box.SetEmpty();
    // An inactive group skips its children, yet its grid can still supply the box below.
    if (IsActive()) {
        for (const CNodeObj* child : m_children) {
            NodeFrame childFrame;
            childFrame.SetProduct(frame, child->GetFrame());
            TBox3d childBox;
            child->GetActiveBox(childBox, childFrame);
            // A group with nothing active answers the zero box; taken in, it would stretch this
            // box to the target's origin.
            if (child->AsGroupObj() && childBox == kZeroBox)
                continue;
            box.Include(childBox);
        }
    }
    if (box.IsEmpty() && m_pObjectGrid)
        box.Include(TBox3d::FromPoints(frame.translation, frame.LocalToParent(m_pObjectGrid->GetSize())));
    if (box.IsEmpty())
        box.SetZero();
}

// Covers the whole subtree, since a child group answers with its own sum; an empty group gives 0.
double CGroupObj::GetMass() const
{
    double mass = 0.0;
    for (const CNodeObj* child : m_children)
        mass += child->GetMass();
    return mass;
}

int32_t CGroupObj::GetIconIndex() const
{
    if (!m_pObjectGrid)
        return 14;
    return m_pObjectGrid->IsHtcZone() ? 45 : 34;
}

int32_t CGroupObj::GetKindNameId() const
{
    if (m_pObjectGrid && m_pObjectGrid->HasSettings())
        return m_pObjectGrid->IsHtcZone() ? 1512 : 1511;
    return 666;
}

bool CGroupObj::HasParam(int32_t type) const
{
    if (type >= 0 && type <= 2)
        return true;
    return type == 6 && !HasFlags(kNodeNoActiveParam);
}

bool CGroupObj::SetParam(int32_t type, double value)
{
    if ((type >= 0 && type <= 2) || type == 6)
        return CNodeObj::SetParam(type, value);
    return false;
}

bool CGroupObj::GetParam(int32_t type, double& value) const
{
    if ((type >= 0 && type <= 2) || type == 6)
        return CNodeObj::GetParam(type, value);
    return false;
}

bool CGroupObj::HasConstraint(int32_t type) const
{
    return type == 0 || CNodeObj::HasConstraint(type);
}

bool CGroupObj::GetConstraintValue(int32_t type, double& value) const
{
    if (type != 0)
        return false;
    value = GetMass();
    return true;
}

// Each place that puts a new pointer into m_children calls this once, which keeps list entries and
// owned references in step. MoveChild only reorders and therefore does not.
void CGroupObj::TakeChild(CNodeObj* node)
{
    node->AddRef();
    node->SetParent(this);
}

bool CGroupObj::ShouldAssignIds(const CNodeObj* node, bool checkBuilding) const
{
    const CDocFacade* doc = CDocFacade::GetActive();
    if (!doc)
        return false;
    if (checkBuilding && (doc->IsBuildingNewDocument() || node->IsKindOf(RUNTIME_CLASS(CNodeObjDummy))))
        return false;
    return doc->GetTreeKind(this) == kTreeLibrary;
}

void CGroupObj::AddChild(const fx::RefPtr<CNodeObj>& node)
{
    if (ShouldAssignIds(node.Get(), true))
        AssignNodeIds(node.Get());
    m_children.Add(node.Get());
    TakeChild(node.Get());
}

void CGroupObj::InsertChild(int32_t index, const fx::RefPtr<CNodeObj>& node, bool notify)
{
    if (notify && ShouldAssignIds(node.Get(), false))
        AssignNodeIds(node.Get());
    m_children.InsertAt(index, node.Get());
    TakeChild(node.Get());
}

fx::RefPtr<CNodeObj> CGroupObj::ReplaceChild(int32_t index, CNodeObj* node)
{
    CNodeObj* old = m_children[index];
    // Cleared before the new child is set, so putting a child back in its own place keeps its parent.
    old->SetParent(nullptr);
    m_children[index] = node;
    // Adds a reference before the old one is given up. If node is the old child and only the group
    // holds it, its count goes from 1 to 2 here and back to 1 when the caller drops the result, so
    // it survives.
    TakeChild(node);
    return fx::RefPtr<CNodeObj>::Adopt(old);
}

fx::RefPtr<CNodeObj> CGroupObj::RemoveChildAt(int32_t index)
{
    CNodeObj* child = m_children[index];
    m_children.RemoveAt(index);
    child->SetParent(nullptr);
    // Adopt takes over the reference the list held instead of adding one. A caller that ignores
    // the result therefore drops it, which may destroy the node.
    return fx::RefPtr<CNodeObj>::Adopt(child);
}

fx::RefPtr<CNodeObj> CGroupObj::RemoveChild(CNodeObj* node)
{
    const int32_t index = IndexOfChild(node);
    if (index < 0)
        return nullptr;
    // Goes through the virtual method, so a subclass that overrides RemoveChildAt also sees
    // removals by pointer.
    return RemoveChildAt(index);
}

void CGroupObj::RemoveAllChildren()
{
    // Taken out first: a child's destruction notifies listeners, who may look at this group.
    TGrowArray<CNodeObj*> children = std::move(m_children);
    m_children = TGrowArray<CNodeObj*>();
    for (CNodeObj* child : children) {
        // A child with other references outlives this call, and must not keep pointing at a group
        // that may be in its destructor.
        child->SetParent(nullptr);
        child->Release();
    }
    SetObjectGrid(nullptr);
}

// Only pointers shift; references and parents stay as they are. With A B C D, moving from 1 to 3
// copies C and D down one place and writes B at 3, giving A C D B. Both indexes must be valid.
void CGroupObj::MoveChild(int32_t from, int32_t to)
{
    if (from == to)
        return;
    CNodeObj* moving = m_children[from];
    if (from < to) {
        for (int32_t i = from; i < to; ++i)
            m_children[i] = m_children[i + 1];
    } else {
        for (int32_t i = from; i > to; --i)
            m_children[i] = m_children[i - 1];
    }
    m_children[to] = moving;
}

int32_t CGroupObj::IndexOfChild(const CNodeObj* node) const
{
    for (int32_t i = 0; i < m_children.GetCount(); ++i)
        if (m_children[i] == node)
            return i;
    return -1;
}

// Climbs from the node until a parent is this group, so a grandchild answers with the index of the
// child above it. Null, the group itself and nodes elsewhere run out of parents and give -1.
int32_t CGroupObj::FindChildIndexOf(const CNodeObj* node) const
{
    for (const CNodeObj* n = node; n; n = n->GetParent())
        if (n->GetParent() == this)
            return IndexOfChild(n);
    return -1;
}

CNodeObj* CGroupObj::FindChildByName(const QString& name) const
{
    for (CNodeObj* child : m_children)
        if (child->GetName() == name)
            return child;
    return nullptr;
}

void CGroupObj::PreMultiplyChildren(int32_t first, int32_t count, const NodeFrame& frame)
{
    // The sum is taken in 64 bits so that a large count cannot overflow it. A negative first
    // shortens the range: first -2 with count 5 reaches children 0 to 2.
    const int64_t end = std::min<int64_t>(int64_t(first) + count, m_children.GetCount());
    for (int64_t i = std::max(first, 0); i < end; ++i)
        m_children[static_cast<int32_t>(i)]->GetFrame().PreMultiply(frame);
}

void CGroupObj::SplitPower(double (CCompGeom::*measure)() const)
{
    double total = 0;
    for (const CNodeObj* child : m_children)
        if (const CCompObj* comp = child->AsCompObj(); comp && comp->GetShape())
            total += (comp->GetShape()->*measure)();
    // Dividing by a zero total would leave every power undefined.
    if (total == 0)
        return;
    for (CNodeObj* child : m_children) {
        CCompObj* comp = child->AsCompObj();
        if (!comp || !comp->GetShape() || !comp->GetProps())
            continue;
        fx::RefPtr<IDependentProp> power;
        if (comp->GetProps()->GetPowerProp(power))
            power->AssignScaled(*power, (comp->GetShape()->*measure)() / total, 1.0);
    }
}

void CGroupObj::SplitPowerByVolume()
{
    SplitPower(&CCompGeom::GetVolume);
}

void CGroupObj::SplitPowerByArea()
{
    SplitPower(&CCompGeom::GetSurfaceArea);
}

void CGroupObj::AddContainerBounds(TBox3d&, const NodeFrame&) const {}

bool CGroupObj::CreateObjectGrid(int32_t kind)
{
    CObjectGridBase* grid = CObjectGridBase::Create(this, kind);
    if (!grid)
        return false;
    SetObjectGrid(grid);
    return true;
}

void CGroupObj::SetObjectGrid(CObjectGridBase* grid)
{
    // Handing in the grid already held must do nothing; otherwise old would delete the grid just
    // stored.
    if (grid == m_pObjectGrid)
        return;
    std::unique_ptr<CObjectGridBase> old(std::exchange(m_pObjectGrid, grid));
    if (grid)
        grid->m_pOwnerGroup = this;
}

void ReadGroupObjBase(CArchive& ar, CGroupObj& group)
{
    // The qualified call bypasses virtual dispatch: a subclass whose Serialize uses this helper
    // would otherwise call itself without end.
    ar.ReadBasePart(RUNTIME_CLASS(CGroupObj), [&] { group.CGroupObj::Serialize(ar); });
}

void WriteGroupObjBase(CArchive& ar, const CGroupObj& group)
{
    ar.WriteBasePart(RUNTIME_CLASS(CGroupObj), [&] { const_cast<CGroupObj&>(group).CGroupObj::Serialize(ar); });
}

bool fx::GetIncludedChildBox(const CNodeObj& child, const NodeFrame& frame, TBox3d& box)
{
    // Only components are dropped for being inactive; an inactive child group still counts here.
    // The box is left unwritten when a component is refused.
    if (child.AsCompObj() && !child.IsActive())
        return false;
    child.GetBox(box, frame);
    return !(child.AsGroupObj() && IsZeroSize(box));
}

bool SubtreeHasObjectGrid(const CNodeObj* node)
{
    const CGroupObj* group = node ? node->AsGroupObj() : nullptr;
    if (!group)
        return false;
    if (group->GetObjectGrid())
        return true;
    for (const CNodeObj* child : group->GetChildren())
        if (SubtreeHasObjectGrid(child))
            return true;
    return false;
}
