/*
 * Presents the blower's layout as a tree object: its size, icon, facets and segments are all read
 * from the layout on demand. Without a layout the size and the counts are zero. The object holds
 * no mesh of its own, so whatever changes the layout changes what is drawn.
 */
#include "parametric/BlowerObj.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CBlowerObj, CParametricObj, VERSIONABLE_SCHEMA | CBlowerObj::kSchema)

CBlowerObj::CBlowerObj() : CParametricObj(new CBlowerObjLayout) {}

CBlowerObj::CBlowerObj(const CBlowerObj& other) : CParametricObj(other), IRenderGeometry()
{
    Rebuild();
}

void CBlowerObj::Serialize(CArchive& ar)
{
    // Loading takes the schema from the archive, while saving uses the current one.
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeParametricPart(ar, schema, 0);
}

int32_t CBlowerObj::GetIconIndex() const
{
    const CBlowerObjLayout* layout = GetBlowerLayout();
    return layout && layout->fanProps && layout->fanProps->IsFailed() ? 63 : 66;
}

TPoint3d CBlowerObj::GetSize() const
{
    const CBlowerObjLayout* layout = GetBlowerLayout();
    return layout ? TPoint3d{layout->L, layout->W, layout->T} : TPoint3d{};
}

void CBlowerObj::CopyPropsFrom(CNodeObj* other)
{
    // The cast also turns away a null pointer.
    if (dynamic_cast<CBlowerObj*>(other))
        CParametricObj::CopyPropsFrom(other);
}

int32_t CBlowerObj::GetFacetCount() const
{
    const CBlowerObjLayout* layout = GetBlowerLayout();
    return layout ? layout->facets.GetCount() : 0;
}

void CBlowerObj::GetFacet(int32_t index, TPolygonRecord& facet) const
{
    // Without a layout the caller's record is left untouched.
    if (const CBlowerObjLayout* layout = GetBlowerLayout())
        facet = layout->facets[index];
}

int32_t CBlowerObj::GetSegmentCount() const
{
    const CBlowerObjLayout* layout = GetBlowerLayout();
    return layout ? layout->segments.GetCount() : 0;
}

void CBlowerObj::GetSegment(int32_t index, TSegmentRecord& segment) const
{
    if (const CBlowerObjLayout* layout = GetBlowerLayout())
        segment = layout->segments[index];
}
