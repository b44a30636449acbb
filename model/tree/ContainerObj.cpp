/*
 * Gives two group nodes their archive form, names and clones; neither writes more than the
 * CGroupObj part. Loading passes the checked schema to ReadRoomGroupPart, which picks the base
 * layout. The interior's box lives in memory only, so a freshly loaded or cloned interior has no
 * extent until SetSize is called.
 */
#include "model/tree/ContainerObj.h"

#include "foundation/ArchiveHelpers.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

FX_IMPLEMENT_SERIAL(CContainerObj, CGroupObj, VERSIONABLE_SCHEMA | CContainerObj::kSchema)
FX_IMPLEMENT_SERIAL(CInteriorObj, CGroupObj, VERSIONABLE_SCHEMA | CInteriorObj::kSchema)

void fx::ReadRoomGroupPart(CArchive& ar, CGroupObj& group, uint32_t schema)
{
    // The qualified call runs the group's own reading; a virtual call would land in the derived
    // Serialize that called here and recurse without end.
    if (schema == 0)
        ar.ReadUntaggedBasePart([&] { group.CGroupObj::Serialize(ar); });
    else
        ReadGroupObjBase(ar, group);
}

// ---- Container -------------------------------------------------------------------------------

CContainerObj::CContainerObj()
{
    SetFlags(kCreationFlags);
}

void CContainerObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteGroupObjBase(ar, *this);
        return;
    }
    fx::ReadRoomGroupPart(ar, *this, CheckArchiveSchema(ar, kSchema));
}

fx::RefPtr<CNodeObj> CContainerObj::Clone() const
{
    return fx::MakeRef<CContainerObj>(*this);
}

int32_t CContainerObj::GetKindNameId() const
{
    return IDS_PROJECT_OBJECTS;
}

// ---- Interior --------------------------------------------------------------------------------

CInteriorObj::CInteriorObj()
{
    SetFlags(kCreationFlags);
}

void CInteriorObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteGroupObjBase(ar, *this);
        return;
    }
    fx::ReadRoomGroupPart(ar, *this, CheckArchiveSchema(ar, kSchema));
}

fx::RefPtr<CNodeObj> CInteriorObj::Clone() const
{
    return fx::MakeRef<CInteriorObj>(*this);
}

int32_t CInteriorObj::GetKindNameId() const
{
    return IDS_INTERIOR;
}

void CInteriorObj::SetSize(double x, double y, double z)
{
    m_box = TBox3d{0, 0, 0, x, y, z};
}

void CInteriorObj::AddContainerBounds(TBox3d& box, const NodeFrame& frame) const
{
    // The limits come from the enclosure; the interior's own box plays no part. Without a parent
    // package or an enclosure the box stays unclipped.
    const CPackageObj* package = GetParent() ? GetParent()->AsPackageObj() : nullptr;
    if (package && package->GetEnclosure())
        package->GetEnclosure()->AddContainerBounds(box, frame);
}

void CInteriorObj::Reset(const TPoint3d&)
{
    RemoveAllChildren();
    m_box = TBox3d{0, 0, 0, 0, 0, 0};
    SetName(LoadString(IDS_INTERIOR));
}
