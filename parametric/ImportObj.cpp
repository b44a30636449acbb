/*
 * Connects an imported solid, kept in its CImportObjLayout, to the model tree, the solver boxes
 * and the drawing code. Methods that change the layout take it from GetLayoutForWrite and then
 * call Rebuild, so that the derived data follows the new input. The reading methods copy out of
 * the layout and cope with there being none. GetBoxes rebuilds before it reads, while the grid
 * lines, facets and segments are taken as the last rebuild left them.
 */
#include "parametric/ImportObj.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CImportObj, CParametricObj, VERSIONABLE_SCHEMA | CImportObj::kSchema)

CImportObj::CImportObj() : CParametricObj(new CImportObjLayout)
{
    ModifyFlags(0, kNodeSizeFixed);
}

// The layout comes over through the CParametricObj copy; the IRenderGeometry base is
// default-constructed and takes nothing from the other object.
CImportObj::CImportObj(const CImportObj& other) : CParametricObj(other), IRenderGeometry()
{
    Rebuild();
}

void CImportObj::Serialize(CArchive& ar)
{
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeParametricPart(ar, schema, 0);
}

TPoint3d CImportObj::GetSize() const
{
    const CImportObjLayout* layout = GetImportLayout();
    return layout ? layout->size : TPoint3d{};
}

void CImportObj::CopyPropsFrom(CNodeObj* other)
{
    const auto* source = dynamic_cast<const CImportObj*>(other);
    const CImportObjLayout* from = source ? source->GetImportLayout() : nullptr;
    // Copying from itself would only cost a rebuild, so it is left out along with sources that are
    // not imported objects or have no layout.
    if (!from || source == this || !GetImportLayout())
        return;
    auto* layout = static_cast<CImportObjLayout*>(GetLayoutForWrite());
    // Only properties and approximation settings are taken over; the triangles and size stay this
    // object's own, and the rebuild applies the new settings to them.
    layout->solidProps = from->solidProps;
    layout->color = from->color;
    layout->keepAllSpacings = from->keepAllSpacings;
    layout->minimumSpacing = from->minimumSpacing;
    layout->accuracy = from->accuracy;
    layout->defaultAccuracy = from->defaultAccuracy;
    Rebuild();
}

void CImportObj::SetStlGeometry(const TStlSolid* solid, double originX, double originY, double originZ,
                                const CUnitsTable& units, int32_t unit, bool layFlat)
{
    if (!GetImportLayout())
        return;
    static_cast<CImportObjLayout*>(GetLayoutForWrite())
        ->SetStlGeometry(solid, originX, originY, originZ, units, unit, layFlat);
    Rebuild();
}

void CImportObj::GetBoxes(std::vector<TVoxelBox>& boxes)
{
    Rebuild();
    // Cleared before the layout is looked up, so a caller's old boxes do not survive when there is
    // no layout.
    boxes.clear();
    if (const CImportObjLayout* layout = GetImportLayout())
        boxes = layout->boxes;
}

void CImportObj::GetGridLines(std::vector<double> lines[3]) const
{
    const CImportObjLayout* layout = GetImportLayout();
    // The caller must pass an array of three vectors, one per axis; without a layout each is
    // emptied.
    for (int axis = 0; axis < 3; ++axis)
        lines[axis] = layout ? layout->gridLines[axis] : std::vector<double>();
}

void CImportObj::CutVoxelBoxes(const std::vector<double> lines[3], std::vector<TBox3d>& boxes) const
{
    boxes.clear();
    if (const CImportObjLayout* layout = GetImportLayout())
        layout->CutVoxelBoxes(lines, boxes);
}

void CImportObj::Regenerate(int32_t count, int32_t index, IProgressSink& sink, const QString& text)
{
    if (!GetImportLayout())
        return;
    // The layout stays alive while it is marked, whatever the rebuild replaces.
    const fx::RefPtr<CObjLayout> held(GetLayoutForWrite());
    auto* layout = static_cast<CImportObjLayout*>(held.Get());
    // Begin must come before the rebuild for its progress to go to the given sink, and End is
    // called on the same held layout even if the object has another one by then.
    layout->BeginRegenerate(count, index, sink, text);
    Rebuild();
    layout->EndRegenerate();
}

int32_t CImportObj::GetFacetCount() const
{
    const CImportObjLayout* layout = GetImportLayout();
    return layout ? layout->facets.GetCount() : 0;
}

void CImportObj::GetFacet(int32_t index, TPolygonRecord& facet) const
{
    // The index is not checked here and must be below GetFacetCount. Without a layout the caller's
    // record is left as it was.
    if (const CImportObjLayout* layout = GetImportLayout())
        facet = layout->facets[index];
}

int32_t CImportObj::GetSegmentCount() const
{
    const CImportObjLayout* layout = GetImportLayout();
    return layout ? layout->edges.GetCount() : 0;
}

void CImportObj::GetSegment(int32_t index, TSegmentRecord& segment) const
{
    // The same terms as for GetFacet, with GetSegmentCount as the bound.
    if (const CImportObjLayout* layout = GetImportLayout())
        segment = layout->edges[index];
}
