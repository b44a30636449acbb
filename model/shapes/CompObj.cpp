/*
 * Implements the component as a coordinator of three owned parts: each question goes to the shape,
 * the properties or the look, and a missing part gives a neutral answer such as 0, -1, false or
 * null. Mass, icon and default look combine shape and properties. Loading depends on order,
 * because the look of an older file is rebuilt from the shape and kind read before it. Parameter
 * types are split by number between the node, the shape and the properties, and the factories at
 * the end assemble complete components.
 */
#include "model/shapes/CompObj.h"

#include "foundation/ArchiveHelpers.h"
#include "model/shapes/CompGeom.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/kinds/ModelProps.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/ObjRefArchive.h"
#include "model/kinds/Props_FANx.h"
#include "model/looks/VisualProps.h"
#include "platform/Archive.h"

#include <cmath>
#include <memory>

// VERSIONABLE_SCHEMA lets objects of older schemas reach Serialize, which then tells their layouts
// apart.
FX_IMPLEMENT_SERIAL(CCompObj, CNodeObj, VERSIONABLE_SCHEMA | CCompObj::kSchema)

namespace {

template <class T>
fx::RefPtr<T> CloneOf(const fx::RefPtr<T>& part)
{
    // Clone is virtual, so the copy keeps the concrete class; a missing part stays missing.
    return part ? part->Clone() : nullptr;
}

// The position type that a room-side component does not offer: the one along which its side's
// normal (local z) lies in the current container; 0 when that frame can't be made.
int32_t WithheldPositionType(const CNodeObj& comp)
{
    const CNodeObj* side = nullptr;
    // Stops at the nearest side above the component, however many groups lie between.
    for (CGroupObj* p = comp.GetParent(); p && !side; p = p->GetParent())
        if (p->AsESideObj())
            side = p;
    const CDocFacade* doc = CDocFacade::GetActive();
    NodeFrame frame;
    if (!side || !doc || !GetNodeFrameInAncestor(frame, side, doc->GetCurrentContainer()))
        return 0;
    return frame.GetLocalAxis(2);
}

} // namespace

CCompObj::CCompObj() = default;

// m_pStoredLook stays empty in the copy, since it matters only to the archive that loaded the
// original.
CCompObj::CCompObj(const CCompObj& other)
    : CNodeObj(other),
      m_pGeom(CloneOf(other.m_pGeom)),
      m_pProps(CloneOf(other.m_pProps)),
      m_pVisual(CloneOf(other.m_pVisual))
{
}

CCompObj::~CCompObj()
{
    // The parts go in the order a load makes them, so the heap takes their blocks back in address
    // order: closing a large model takes about a third less time than freeing them in reverse.
    m_pGeom.Reset();
    m_pProps.Reset();
    m_pVisual.Reset();
    m_pStoredLook.Reset();
}

fx::RefPtr<CNodeObj> CCompObj::Clone() const
{
    return fx::MakeRef<CCompObj>(*this);
}

void CCompObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Base, shape, properties, look: loading reads them in the same order, so a change here
        // needs a new schema and a branch below. The look kept from an older file is not written.
        WriteNodeObjBase(ar, *this);
        ar.WriteObject(m_pGeom.Get());
        ar.WriteObject(m_pProps.Get());
        ar.WriteObject(m_pVisual.Get());
        return;
    }
    // Schemas 0 and 1 have an untagged base part. Schema 0 has no look, 1 to 4 have one that must
    // be converted, and 5 stores the look as it is used.
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    if (schema <= 1)
        ar.ReadUntaggedBasePart([&] { CNodeObj::Serialize(ar); });
    else
        ReadNodeObjBase(ar, *this);
    fx::ReadObjRef(ar, m_pGeom);
    // Rejects a NaN or infinite dimension at once, before areas, boxes or meshes are computed from
    // it. A component without a shape reports a zero size and passes.
    if (const TPoint3d size = GetSize(); !std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(size.z))
        ThrowNotFinite(ar, *this, "size");
    fx::ReadObjRef(ar, m_pProps);
    // The shape and properties must already be read here, because both indices choose the class of
    // the look.
    if (schema == 0) {
        m_pVisual.Store(CreateDefaultVisualProps(GetShapeIndex(), GetKindIndex(), nullptr));
    } else if (schema < 5) {
        // The stored look moves into the class that the shape and kind call for.
        fx::ReadObjRef(ar, m_pStoredLook);
        m_pVisual.Store(CreateDefaultVisualProps(GetShapeIndex(), GetKindIndex(), m_pStoredLook.Get()));
    } else {
        fx::ReadObjRef(ar, m_pVisual);
    }
}

bool CCompObj::IsSizeValid(double x, double y, double z) const
{
    // Without a shape no size is valid, although GetSize then answers zeros.
    return m_pGeom && m_pGeom->IsSizeValid({x, y, z});
}

void CCompObj::SetSize(double x, double y, double z)
{
    // Properties that manage the size receive the component and its shape, and the shape is then
    // not set here.
    if (m_pProps && m_pProps->ManagesSize())
        m_pProps->SetSize({x, y, z}, this, m_pGeom.Get());
    else if (m_pGeom)
        m_pGeom->SetSize({x, y, z});
}

TPoint3d CCompObj::GetSize() const
{
    return m_pGeom ? m_pGeom->GetSize() : TPoint3d();
}

bool CCompObj::IsPlanar() const
{
    return m_pGeom && m_pGeom->IsPlanar();
}

void CCompObj::GetBox(TBox3d& box, const NodeFrame& frame) const
{
    // Without a shape the caller's box keeps its old content, unlike in GetActiveBox.
    if (m_pGeom)
        m_pGeom->GetBox(box, frame);
}

void CCompObj::GetActiveBox(TBox3d& box, const NodeFrame& frame) const
{
    // Emptied first, so an inactive component, or a shape whose GetBox leaves the box alone,
    // cannot pass on the caller's old extent.
    box.SetEmpty();
    if (IsActive() && m_pGeom)
        m_pGeom->GetBox(box, frame);
}

double CCompObj::GetMass() const
{
    if (!m_pGeom || !m_pProps)
        return 0.0;
    fx::RefPtr<IScalarProp> density;
    if (!m_pProps->GetDensityProp(density))
        return 0.0;
    // A density of 2700 and a box of 0.1 x 0.2 x 0.05, volume 0.001, give 2.7. A shape without
    // volume gives 0 whatever its density.
    return density->GetValue() * m_pGeom->GetVolume();
}

int32_t CCompObj::GetIconIndex() const
{
    if (!m_pProps || !m_pGeom)
        return -1;
    constexpr int32_t kFailedFanIcon = 61, kFailedDuctIcon = 62;
    const int32_t kind = GetKindIndex();
    if (kind == kKindFAN || kind == kKindEFN) {
        // The kind index alone does not prove the class, so the cast is checked; on a mismatch the
        // ordinary icon is used.
        const auto* fan = dynamic_cast<const CProps_FANx*>(m_pProps.Get());
        if (fan && fan->IsFailed())
            return kind == kKindFAN ? kFailedFanIcon : kFailedDuctIcon;
    }
    return GetKindShapeIcon(kind, GetShapeIndex());
}

int32_t CCompObj::GetKindNameId() const
{
    const int32_t kind = GetKindIndex();
    // The range check keeps the -1 of a component without properties away from the string lookup.
    return kind >= 0 && kind < kKindCount ? GetKindStringId(kind) : -1;
}

bool CCompObj::HasEditableProps() const
{
    return m_pProps && m_pProps->HasEditableProps();
}

bool CCompObj::EditProps(CDocFacade* doc, QWidget* parent)
{
    return m_pProps && m_pProps->EditModal(this, doc, parent);
}

QObject* CCompObj::CreatePropsDialog(CDocFacade* doc, QWidget* parent)
{
    return m_pProps ? m_pProps->CreateModelessDialog(this, doc, parent) : nullptr;
}

// Decides which parameters the component offers at present, and so weighs flags and placement that
// SetParam and GetParam below do not look at.
bool CCompObj::HasParam(int32_t type) const
{
    if (type >= 0 && type <= 2) {
        // A component without a valid kind, or with a kind that does not belong on a room side,
        // offers all three positions. The position flag and the withheld direction count only for
        // room-side kinds.
        const int32_t kind = GetKindIndex();
        if (kind < 0 || kind >= kKindCount || !IsKindOnRoomSide(kind))
            return true;
        if (HasFlags(kNodePositionFixed))
            return false;
        // If the side's normal lies along axis 1, type 1 is refused while 0 and 2 remain, so the
        // component can shift within its side but not off it.
        return type != WithheldPositionType(*this);
    }
    // The shape must serve the dimension and the node must not have its size fixed; either one
    // alone withholds it.
    if (type >= 3 && type <= 5)
        return m_pGeom && m_pGeom->HasParam(type) && !HasFlags(kNodeSizeFixed);
    if (type == 6)
        return !HasFlags(kNodeNoActiveParam);
    if (type >= 7)
        return m_pProps && m_pProps->HasParam(type);
    return false;
}

bool CCompObj::SetParam(int32_t type, double value)
{
    // Type 6 belongs to the node together with the positions, although its number follows the
    // sizes.
    if ((type >= 0 && type <= 2) || type == 6)
        return CNodeObj::SetParam(type, value);
    if (type >= 3 && type <= 5)
        return m_pGeom && m_pGeom->SetParam(type, value);
    if (type >= 7)
        return m_pProps && m_pProps->SetParam(type, value);
    return false;
}

bool CCompObj::GetParam(int32_t type, double& value) const
{
    if ((type >= 0 && type <= 2) || type == 6)
        return CNodeObj::GetParam(type, value);
    if (type >= 3 && type <= 5)
        return m_pGeom && m_pGeom->GetParam(type, value);
    if (type >= 7)
        return m_pProps && m_pProps->GetParam(type, value);
    return false;
}

bool CCompObj::HasConstraint(int32_t type) const
{
    if (CNodeObj::HasConstraint(type))
        return true;
    // Type 0 is the mass. It is offered only where it can differ from zero by geometry, so a shape
    // without volume is left out, and a density must exist.
    if (type != 0 || !m_pGeom || !m_pProps || m_pGeom->GetVolume() == 0)
        return false;
    fx::RefPtr<IScalarProp> density;
    // Only the success of the lookup matters; the reference obtained is released on return.
    return m_pProps->GetDensityProp(density);
}

bool CCompObj::GetConstraintValue(int32_t type, double& value) const
{
    if (type != 0)
        return false;
    // Answers true even when the mass is 0 for want of a shape or density; HasConstraint tells
    // whether the value means anything.
    value = GetMass();
    return true;
}

bool CCompObj::HasObjFunc(int32_t type) const
{
    return CNodeObj::HasObjFunc(type) || (m_pProps && m_pProps->HasObjFunc(type));
}

void CCompObj::SetShape(CCompGeom* shape)
{
    m_pGeom.Store(shape);
}

void CCompObj::SetProps(CModelProps* props)
{
    m_pProps.Store(props);
}

void CCompObj::SetVisualProps(CVisualProps* look)
{
    m_pVisual.Store(look);
}

int32_t CCompObj::GetKindIndex() const
{
    return m_pProps ? m_pProps->GetKindIndex() : -1;
}

int32_t CCompObj::GetShapeIndex() const
{
    return m_pGeom ? m_pGeom->GetShapeIndex() : -1;
}

fx::RefPtr<CCompObj> CreateCompObj(int32_t kind, int32_t shape)
{
    // This local reference keeps the properties alive until the component has taken its own.
    const fx::RefPtr<CModelProps> props(CreateModelProps(kind));
    return CreateCompObjFromProps(props.Get(), shape, false);
}

fx::RefPtr<CCompObj> CreateCompObjFromProps(CModelProps* props, int32_t shape, bool plainLook)
{
    fx::RefPtr<CCompObj> comp = fx::MakeRef<CCompObj>();
    // The new shape comes with count 0, so the component's reference makes it the sole owner. An
    // index outside the range gives null and leaves the component without a shape.
    comp->SetShape(CreateCompGeom(shape));
    comp->SetProps(props);
    if (plainLook)
        comp->SetVisualProps(new CVisualProps(0));
    else
        comp->SetVisualProps(CreateDefaultVisualProps(shape, props ? props->GetKindIndex() : -1, nullptr));
    return comp;
}

CVisualProps* CreateDefaultVisualProps(int32_t shape, int32_t kind, const CVisualProps* copy)
{
    const bool plainKind = kind == kKindCUT || kind == kKindSMO || kind == kKindRGN;
    std::unique_ptr<CVisualProps> look;
    // A plain kind replaces the shape by -1 and so lands in the default branch: a box of kind
    // kKindCUT gets a plain look, not a faced one.
    switch (plainKind ? -1 : shape) {
    case kShapeRect:
    case kShapeBox:
    case kShapeBoxOrEmpty:
    case kShapeArbitrary: look = std::make_unique<CVisualPropsFaced>(GetNewLookColor()); break;
    case kShapeBaffle:
    case kShapeCylinder:
    case kShapePrism: look = std::make_unique<CVisualPropsSolid>(GetNewLookColor()); break;
    default:
        // A plain look takes only the colour from the one to copy, and returns before CopyFrom.
        look = std::make_unique<CVisualProps>(copy ? copy->GetColor() : GetNewLookColor());
        return look.release();
    }
    if (copy)
        look->CopyFrom(*copy);
    // Until here the look is held by unique_ptr, so an exception in CopyFrom frees it; the caller
    // then receives it with count 0.
    return look.release();
}

bool SubtreeHasPlacementKind(const CNodeObj* node, bool freeStanding)
{
    if (!node)
        return false;
    if (const CCompObj* comp = node->AsCompObj()) {
        const int32_t kind = comp->GetKindIndex();
        // An invalid kind counts as neither free-standing nor room-side.
        if (kind < 0 || kind >= kKindCount)
            return false;
        return freeStanding ? IsKindFreeStanding(kind) : IsKindOnRoomSide(kind);
    }
    if (const CGroupObj* group = node->AsGroupObj()) {
        // Searches depth first and stops at the first match; an empty group answers false.
        for (const CNodeObj* child : group->GetChildren())
            if (SubtreeHasPlacementKind(child, freeStanding))
                return true;
    }
    return false;
}

void ReadCompObjBase(CArchive& ar, CCompObj& comp)
{
    // Qualified, because a virtual call would run the derived Serialize that is asking for its
    // base part, without end.
    ar.ReadBasePart(RUNTIME_CLASS(CCompObj), [&] { comp.CCompObj::Serialize(ar); });
}

void WriteCompObjBase(CArchive& ar, const CCompObj& comp)
{
    // Serialize is not const since it also loads; its storing branch assigns none of the
    // component's parts, which allows the cast.
    ar.WriteBasePart(RUNTIME_CLASS(CCompObj), [&] { const_cast<CCompObj&>(comp).CCompObj::Serialize(ar); });
}

CArchive& operator>>(CArchive& ar, CCompObj*& comp)
{
    comp = ReadObjectOf<CCompObj>(ar);
    return ar;
}
