/*
 * Gives the base shape's answers for something without extent, and turns a shape index into a new
 * object or a display name. The concrete shapes override the answers that apply to them and take
 * their size limit from the length tolerance, which follows the active document. The two functions
 * at the end let a derived shape store and load its base part.
 */
#include "model/shapes/CompGeom.h"

#include "foundation/ArchiveHelpers.h"
#include "model/services/DocFacade.h"
#include "model/shapes/GeomFlat.h"
#include "model/shapes/GeomRound.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

FX_IMPLEMENT_SERIAL(CCompGeom, CObjBase, VERSIONABLE_SCHEMA | CCompGeom::kSchema)

void CCompGeom::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        CheckArchiveSchema(ar, kSchema);
}

fx::RefPtr<CCompGeom> CCompGeom::Clone() const
{
    // Copies as a plain CCompGeom, so a concrete shape must override this or its copy would lose
    // its dimensions.
    return fx::MakeRef<CCompGeom>(*this);
}

void CCompGeom::GetBox(TBox3d&, const NodeFrame&) const {}

bool CCompGeom::BuildFacets(TFacetMesh&, const NodeFrame&) const
{
    return false;
}

bool CCompGeom::IsSizeValid(const TPoint3d&) const
{
    return true;
}

void CCompGeom::SetSize(const TPoint3d&) {}

bool CCompGeom::GetPoint(int32_t, TCompGeomPoint&) const
{
    return false;
}

CCompGeom* CreateCompGeom(int32_t shapeIndex)
{
    switch (shapeIndex) {
    case kShapeRect:
        return new CGeom_Rect;
    case kShapeBox:
    case kShapeBoxOrEmpty:
        // Both box variants share one class; the index passed on decides later whether a zero
        // dimension is accepted.
        return new CGeom_Box(shapeIndex);
    case kShapeBaffle:
        return new CGeom_Baffle;
    case kShapeCylinder:
        return new CGeom_Cylinder;
    case kShapePrism:
        return new CGeom_Prism;
    case kShapeTetrahedron:
        return new CGeom_Tetrahedron;
    case kShapePyramid:
        return new CGeom_Pyramid;
    case kShapeCap:
        return new CGeom_Cap;
    case kShapePoint:
        return new CGeom_Point;
    case kShapeDisk:
        return new CGeom_Disk;
    case kShapeIBlock:
        return new CGeom_IBlock;
    case kShapeArbitrary:
        return new CGeom_Arbitrary;
    default:
        return nullptr;
    }
}

QString GetShapeName(int32_t shapeIndex)
{
    // In the order of the shape indices; 1 and 4 are both boxes and share 586. A new shape needs
    // its entry here, since a missing one would silently become 0.
    static constexpr uint32_t kNameIds[kShapeCount] = {591, 586, 585, 588, 586, 589, 592, 590, 587, 946, 1451, 1522, 1604};
    if (shapeIndex < 0 || shapeIndex >= kShapeCount)
        return {};
    return LoadString(kNameIds[shapeIndex]);
}

double GetLengthTolerance()
{
    constexpr double kNoDocumentTolerance = 1e-6;
    const CDocFacade* doc = CDocFacade::GetActive();
    if (!doc)
        return kNoDocumentTolerance;
    // Covers an active document that has no minimum size to give.
    return doc->GetMinObjectSize().value_or(kNoDocumentTolerance);
}

void ReadCompGeomBase(CArchive& ar, CCompGeom& shape)
{
    // The qualified call avoids virtual dispatch, which would enter the derived Serialize again
    // and recurse.
    ar.ReadBasePart(RUNTIME_CLASS(CCompGeom), [&] { shape.CCompGeom::Serialize(ar); });
}

void WriteCompGeomBase(CArchive& ar, CCompGeom& shape)
{
    ar.WriteBasePart(RUNTIME_CLASS(CCompGeom), [&] { shape.CCompGeom::Serialize(ar); });
}
