// The layout of an imported object: the imported triangles (drawn by the object), their edges
// once each, and the solid's approximation by axis-aligned boxes on grid lines taken from the
// geometry. It generates one arbitrary-facets solid block that carries the name, the properties,
// the colour and the volume; the boxes and the grid lines go to the solver elements and the grid.
#pragma once

#include "grid/SurfaceRecords.h"
#include "model/kinds/ModelProps.h"
#include "parametric/ObjLayout.h"
#include "parametric/StlSolid.h"
#include "parametric/StlVoxeliser.h"

#include <cfloat>
#include <cstdint>
#include <vector>

class CUnitsTable;

class CImportObjLayout : public CObjLayout
{
    FX_DECLARE_SERIAL(CImportObjLayout)

public:
    static constexpr uint32_t kSchema = 5;
    static constexpr int32_t kFacetTag = 2;
    static constexpr int32_t kLengthQuantity = 9;

    // The triangles of a new layout are none; its properties are new solid-block properties.
    CImportObjLayout();
    // Every stored field, the settings last used, the volume error, the merge direction and the
    // progress flag copied; the properties cloned.
    CImportObjLayout(const CImportObjLayout& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CImportObjLayout>(*this); }
    void Build(CParametricObj& object) override;
    void OnChildVisualChanged(CNodeObj& child) override;
    bool IsEqual(const CObjLayout& other) const override;

    // Takes the solid's triangles (converted from the unit of the table to metres, less the
    // origin, turned with their thinnest extent along z when asked) and its import settings, then
    // the edges. Nothing for a null solid.
    void SetStlGeometry(const TStlSolid* solid, double originX, double originY, double originZ,
                        const CUnitsTable& units, int32_t unit, bool layFlat);
    // Every triangle edge once, the smooth ones hidden, behind the progress dialog; the size is the
    // largest vertex coordinate along each axis. A stopped pass keeps what it found so far.
    void BuildEdges();
    // The grid lines anew from the features and the accuracy, then the boxes.
    void RecomputeApproximation();
    // Per axis the sorted lines of the bounding box and of the facets perpendicular to the axis,
    // near lines merged.
    void CollectFeatureLines(std::vector<double> lines[3]) const;
    // The boxes on the grid lines (copied into out), then only the lines a box face lies on kept.
    // False when the voxeliser failed or was cancelled: the object then keeps the boxes it had
    // (none for a new one), and out holds them.
    bool ComputeBoxes(std::vector<TVoxelBox>& out);
    // The boxes that cover the solid on the given grid lines (own coordinates): none with hybrid
    // cells or without a voxeliser, the one box of the single-box mode.
    void CutVoxelBoxes(const std::vector<double> lines[3], std::vector<TBox3d>& boxes) const;

    // The outer progress of a rebuild of several objects: while busy, the voxeliser reports there.
    void BeginRegenerate(int32_t count, int32_t index, IProgressSink& sink, const QString& text);
    void EndRegenerate();
    bool IsBusy() const { return busy; }
    bool IsDone() const { return done; }
    const TImportProgress& GetProgress() const { return progress; }

    // ---- Stored ---------------------------------------------------------------------------------
    TPoint3d size;
    uint32_t color = 0x808080;
    fx::RefPtr<CModelProps> solidProps;
    int32_t approximationMode = 0;
    int32_t unit = 0;
    int32_t keepAllSpacings = 1;
    double minimumSpacing = 0.0;
    TTriangleArray facets;
    TSegmentArray edges;
    double accuracy = 1.0;
    int32_t defaultAccuracy = 1;
    double volume = 0.0;
    bool layFlat = false;
    double gridTolerance = 1e-4;
    std::vector<double> gridLines[3];
    std::vector<TVoxelBox> boxes;
    int32_t hybrid = 0;

    // ---- Transient ------------------------------------------------------------------------------
    int32_t mergeDirection = -1;
    double accuracyUsed = 0.0;
    double minimumSpacingUsed = 0.0;
    int32_t keepAllSpacingsUsed = 1;
    double relativeVolumeError = DBL_MAX;
    int32_t showProgress = 1;

private:
    // The scale of the grid spacing, percent of the extent: the accuracy, at least 0.1.
    double AccuracyScale() const;
    TImportProgress progress;
    bool busy = false;
    bool done = false;
};

// Whether every normal and vertex coordinate of the facet is finite.
bool IsUsableFacet(const TPolygonRecord& facet);
