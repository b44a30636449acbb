/*
 * Builds and maintains the boundary of a room: an enclosure whose first six children are the
 * sides, each with one boundary component and up to six switchable property sets. CreateSides
 * makes the sides, then SetSize places each one and passes its size down to the component. The
 * child lists own the nodes, while m_sides and m_pComponent are plain pointers into them, so they
 * are looked up again after a copy or a load. Both classes clip a box through AddContainerBounds.
 */
#include "model/tree/EnclosureObj.h"

#include "foundation/ArchiveHelpers.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/services/DocFacade.h"
#include "model/kinds/ModelProps.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/ObjRefArchive.h"
#include "model/services/ReportItemSelection.h"
#include "model/tree/SmBoundaryData.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <cmath>

FX_IMPLEMENT_SERIAL(CESideObj, CGroupObj, VERSIONABLE_SCHEMA | CESideObj::kSchema)
FX_IMPLEMENT_SERIAL(CEnclosureObj, CGroupObj, VERSIONABLE_SCHEMA | CEnclosureObj::kSchema)

namespace {

// "X min", "X max", "Y min", "Y max", "Z min", "Z max"
constexpr uint32_t kIdsSideNames[6] = {40101, 40102, 40103, 40104, 40105, 40106};

// SetBoundaryKind names the component with this text and IsSelectedInReport looks for the same
// text, so the two must keep sharing it.
QString BoundaryKindName(int32_t kind)
{
    return LoadString(IDS_BOUNDARY_KIND_NAME).replace(QLatin1String("%s"), GetKindName(kind));
}

// The box from the origin to size, in the coordinates of the node whose frame maps it into this one.
TBox3d BoxInNode(const TPoint3d& size, const NodeFrame& frame)
{
    return TBox3d::FromPoints(frame.ParentToLocal(TPoint3d{0, 0, 0}), frame.ParentToLocal(size));
}

void SnapToZero(TBox3d& box, double tolerance)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(box.Min(axis)) <= tolerance)
            box.Min(axis) = 0.0;
        if (std::fabs(box.Max(axis)) <= tolerance)
            box.Max(axis) = 0.0;
    }
}

// The frame of side index (axis * 2 + side) in a room of the size: x sides are turned about y,
// y sides about x, so every side's local z is the room axis it faces along.
NodeFrame SideFrame(int index, const TPoint3d& size)
{
    // In a room of size (4, 3, 2), index 3 gives axis 1 and its maximum side: one quarter turn
    // about x and a translation of 3 along y. Index 4 is the z minimum, neither turned nor moved.
    NodeFrame frame;
    const int axis = index / 2;
    if (axis == 0)
        frame.RotateQuarterTurns(1, 3);
    else if (axis == 1)
        frame.RotateQuarterTurns(0, 1);
    if (index % 2 == 1)
        frame.translation[axis] = size[axis];
    return frame;
}

} // namespace

// ---- Side ------------------------------------------------------------------------------------

CESideObj::CESideObj()
{
    SetFlags(kCreationFlags);
}

CESideObj::CESideObj(const CESideObj& other) : CGroupObj(other)
{
    m_pComponent = GetChildCount() > 0 ? GetChildAt(0)->AsCompObj() : nullptr;
    // The active set is recognised by pointer, not by kind. The copy's own component supplies the
    // matching set below; a separate clone would leave the kept set and the component with
    // different objects, and edits to one would miss the other.
    const CModelProps* active = other.m_pComponent ? other.m_pComponent->GetProps() : nullptr;
    for (int32_t i = 0; i < kKeptSetCount; ++i) {
        const CModelProps* source = other.m_keptSets[i].Get();
        if (!source)
            continue;
        // The active set stays the component's own properties, as in the original.
        if (source == active && m_pComponent)
            m_keptSets[i].Store(m_pComponent->GetProps());
        else
            m_keptSets[i] = source->Clone();
    }
}

CESideObj::~CESideObj()
{
    m_pComponent = nullptr;
    ReleaseKeptSets();
}

void CESideObj::ReleaseKeptSets()
{
    for (auto& set : m_keptSets)
        set.Reset();
}

void CESideObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteGroupObjBase(ar, *this);
        ar << static_cast<int32_t>(kKeptSetCount);
        for (const auto& set : m_keptSets)
            ar.WriteObject(set.Get());
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    // Cleared before reading, so a load that throws midway leaves a null component and not a
    // pointer to an earlier child.
    m_pComponent = nullptr;
    ReleaseKeptSets();
    fx::ReadRoomGroupPart(ar, *this, schema);
    int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, sizeof(uint16_t));
    // The program writes exactly six sets; more would have nowhere to go.
    if (count > kKeptSetCount)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("a room side holds more than six property sets"));
    // Slots from count on stay null after ReleaseKeptSets. A schema 1 side with five sets fills
    // slots 0 to 4, then gets kind 19 in slot 5 below.
    for (int32_t i = 0; i < count; ++i)
        fx::ReadObjRef(ar, m_keptSets[i]);
    // Sides stored before the cyclic kind existed gain its set.
    if (schema < 2 && count < kKeptSetCount)
        m_keptSets[kKeptSetCount - 1].Store(CreateModelProps(kKeptKinds[kKeptSetCount - 1]));
    m_pComponent = GetChildCount() > 0 ? GetChildAt(0)->AsCompObj() : nullptr;
    SetFixedChildren(1);
}

fx::RefPtr<CNodeObj> CESideObj::Clone() const
{
    return fx::MakeRef<CESideObj>(*this);
}

int32_t CESideObj::GetKindNameId() const
{
    return IDS_ROOM_SIDE;
}

bool CESideObj::HasEditableProps() const
{
    return GetParent() && GetParent()->HasEditableProps();
}

bool CESideObj::EditProps(CDocFacade* doc, QWidget* parent)
{
    return GetParent() && GetParent()->EditProps(doc, parent);
}

QObject* CESideObj::CreatePropsDialog(CDocFacade* doc, QWidget* parent)
{
    return GetParent() ? GetParent()->CreatePropsDialog(doc, parent) : nullptr;
}

void CESideObj::SetSize(double x, double y, double z)
{
    if (m_pComponent)
        m_pComponent->SetSize(x, y, z);
}

TPoint3d CESideObj::GetSize() const
{
    return m_pComponent ? m_pComponent->GetSize() : TPoint3d();
}

void CESideObj::AddContainerBounds(TBox3d& box, const NodeFrame& frame) const
{
    if (m_pComponent)
        box.IntersectWith(BoxInNode(m_pComponent->GetSize(), frame));
}

bool CESideObj::IsSelectedInReport(const IReportItemSelection& report, const CNodeObj* root) const
{
    const QString path = GetNodePath(this, root, true);
    if (report.IsItemSelected(path))
        return true;
    const int32_t kind = GetBoundaryKind();
    return kind >= 0 && kind < kKindCount &&
           report.IsItemSelected(path + QLatin1Char('/') + BoundaryKindName(kind));
}

void CESideObj::InitBoundary()
{
    RemoveAllChildren();
    m_pComponent = nullptr;
    ReleaseKeptSets();
    for (int32_t i = 0; i < kKeptSetCount; ++i)
        m_keptSets[i].Store(CreateModelProps(kKeptKinds[i]));
    // The component is made from null properties, so the sets must exist before SetBoundaryKind
    // supplies the first one. AddChild has to take the component before the local reference ends,
    // because m_pComponent does not keep it alive.
    const fx::RefPtr<CCompObj> component = CreateCompObjFromProps(nullptr, 0, true);
    AddChild(component);
    m_pComponent = component.Get();
    SetFixedChildren(1);
    m_pComponent->ModifyFlags(kBoundaryFlags, 0);
    SetBoundaryKind(kKeptKinds[0]);
}

int32_t CESideObj::GetBoundaryKind() const
{
    return m_pComponent ? m_pComponent->GetKindIndex() : -1;
}

CModelProps* CESideObj::FindStoredProps(int32_t kind) const
{
    // Slots can be null after loading, hence the test; when two sets share a kind, the first wins.
    for (const auto& set : m_keptSets)
        if (set && set->GetKindIndex() == kind)
            return set.Get();
    return nullptr;
}

void CESideObj::SetBoundaryKind(int32_t kind)
{
    CModelProps* props = FindStoredProps(kind);
    if (!props || !m_pComponent)
        return;
    m_pComponent->SetProps(props);
    m_pComponent->SetName(BoundaryKindName(kind));
}

// ---- Enclosure -------------------------------------------------------------------------------

CEnclosureObj::CEnclosureObj()
{
    SetFlags(kCreationFlags);
}

CEnclosureObj::CEnclosureObj(const CEnclosureObj& other) : CGroupObj(other), m_size(other.m_size)
{
    UpdateSides();
}

CEnclosureObj::~CEnclosureObj()
{
    for (auto& side : m_sides)
        side = nullptr;
    m_pBoundaryData.Reset();
}

void CEnclosureObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteGroupObjBase(ar, *this);
        WritePoint3d(ar, m_size);
        ar.WriteObject(m_pBoundaryData.Get());
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    for (auto& side : m_sides)
        side = nullptr;
    fx::ReadRoomGroupPart(ar, *this, schema);
    // Read straight into the member, not through SetSize, so the sides are not re-placed or
    // re-sized here.
    ReadPoint3d(ar, m_size);
    if (schema >= 1)
        ReadRefCountedBoundaryData(ar, m_pBoundaryData);
    else
        m_pBoundaryData.Reset();
    // The sides keep their places after loading as they did when they were made.
    if (UpdateSides())
        SetFixedChildren(6);
}

fx::RefPtr<CNodeObj> CEnclosureObj::Clone() const
{
    return fx::MakeRef<CEnclosureObj>(*this);
}

int32_t CEnclosureObj::GetKindNameId() const
{
    return IDS_ROOM_BOUNDARIES;
}

bool CEnclosureObj::HasEditableProps() const
{
    return GetParent() && GetParent()->HasEditableProps();
}

bool CEnclosureObj::EditProps(CDocFacade* doc, QWidget* parent)
{
    return GetParent() && GetParent()->EditProps(doc, parent);
}

QObject* CEnclosureObj::CreatePropsDialog(CDocFacade* doc, QWidget* parent)
{
    return GetParent() ? GetParent()->CreatePropsDialog(doc, parent) : nullptr;
}

void CEnclosureObj::SetSize(double x, double y, double z)
{
    m_size = {x, y, z};
    for (int i = 0; i < 6; ++i) {
        CESideObj* side = m_sides[i];
        if (!side)
            continue;
        // The frame has to be set first, since the next step turns the room size with it. Only the
        // map is used, without the translation, so a maximum side gets the same local size as the
        // minimum side opposite.
        side->SetFrame(SideFrame(i, m_size));
        const TPoint3d local = side->GetFrame().map.MapToLocal(m_size);
        side->SetSize(local.x, local.y, local.z);
    }
}

void CEnclosureObj::AddContainerBounds(TBox3d& box, const NodeFrame& frame) const
{
    TBox3d room = BoxInNode(m_size, frame);
    // Both boxes are snapped with the same tolerance before they are intersected: under a
    // tolerance of 0.001, a face at 0.0004 and a room wall at 0 coincide. The caller's box is
    // snapped even where the room does not clip it. Without an active document or a tolerance
    // value, 0 is used.
    const CDocFacade* doc = CDocFacade::GetActive();
    const double tolerance = doc ? doc->GetGeometricTolerance().value_or(0.0) : 0.0;
    SnapToZero(box, tolerance);
    SnapToZero(room, tolerance);
    box.IntersectWith(room);
}

void CEnclosureObj::CreateSides(const TPoint3d& size)
{
    for (auto& side : m_sides)
        side = nullptr;
    RemoveAllChildren();
    SetName(LoadString(IDS_ROOM_BOUNDARIES));
    for (int i = 0; i < 6; ++i) {
        const fx::RefPtr<CESideObj> side(new CESideObj);
        // The component must exist before SetSize below, because a side only hands its size on.
        // Child order matters as well: UpdateSides later finds side i as child i.
        side->InitBoundary();
        side->SetName(LoadString(kIdsSideNames[i]));
        AddChild(side);
        m_sides[i] = side.Get();
    }
    SetFixedChildren(6);
    SetSize(size.x, size.y, size.z);
}

bool CEnclosureObj::UpdateSides()
{
    // The loop runs to the end even after a failure, so the slots are refreshed either way: with
    // four sides, slots 4 and 5 become null and the result is false.
    bool all = true;
    for (int i = 0; i < 6; ++i) {
        m_sides[i] = i < GetChildCount() ? GetChildAt(i)->AsESideObj() : nullptr;
        all = all && m_sides[i];
    }
    return all;
}

void CEnclosureObj::SetBoundaryData(CSmBoundaryData* data)
{
    m_pBoundaryData.Store(data);
    // Only the extent of the data's box is used, not its position. Null data keeps the present
    // sides and size and changes just the flag.
    if (data) {
        CreateSides(data->GetBox().GetSize());
        ModifyFlags(0, kNodeSizeFixed);
    } else {
        ModifyFlags(kNodeSizeFixed, 0);
    }
}

void ReadRefCountedBoundaryData(CArchive& ar, fx::RefPtr<CSmBoundaryData>& member)
{
    fx::ReadObjRef(ar, member);
}
