// The imported object: a solid read from a file, kept as its triangles and drawn from them, with
// one generated solid block that carries its name, properties, colour and volume. Its boxes go to
// the solver elements and its grid lines to the grid; its size comes only from the geometry.
#pragma once

#include "parametric/ImportObjLayout.h"
#include "parametric/ParametricObj.h"
#include "parametric/RenderGeometry.h"

class CImportObj : public CParametricObj, public IRenderGeometry
{
    FX_DECLARE_SERIAL(CImportObj)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr uint32_t kEditKey = 1718;

    CImportObj();
    // The layout cloned, then the part built anew.
    CImportObj(const CImportObj& other);
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CImportObj>(*this); }
    void Serialize(CArchive& ar) override;

    const CImportObjLayout* GetImportLayout() const { return LayoutAs<CImportObjLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CImportObjLayout); }

    uint32_t GetEditKey() const override { return kEditKey; }
    // Its own dialog: name, solid properties, colour and approximation.
    bool HasEditableProps() const override { return true; }
    int32_t GetIconIndex() const override { return 58; }
    TPoint3d GetSize() const override;
    // Only from another imported object: its properties shared, its colour and approximation
    // settings copied, then the part built anew.
    void CopyPropsFrom(CNodeObj* other) override;

    // The solid (in the unit of the table, with the origin at the object's place) and its
    // settings, then the part built. Callers make the object, name it, call this once and place it
    // at the origin.
    void SetStlGeometry(const TStlSolid* solid, double originX, double originY, double originZ,
                        const CUnitsTable& units, int32_t unit, bool layFlat);
    // After a rebuild, a copy of the layout's boxes.
    void GetBoxes(std::vector<TVoxelBox>& boxes);
    // Copies of the layout's grid lines, without a rebuild.
    void GetGridLines(std::vector<double> lines[3]) const;
    // The boxes that cover the solid on the grid of the given lines (own coordinates).
    void CutVoxelBoxes(const std::vector<double> lines[3], std::vector<TBox3d>& boxes) const;
    // The rebuild inside a rebuild of several objects: the layout reports to that dialog.
    void Regenerate(int32_t count, int32_t index, IProgressSink& sink, const QString& text);

    int32_t GetFacetCount() const override;
    void GetFacet(int32_t index, TPolygonRecord& facet) const override;
    int32_t GetSegmentCount() const override;
    void GetSegment(int32_t index, TSegmentRecord& segment) const override;
};
