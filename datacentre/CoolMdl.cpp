#include "datacentre/CoolMdl.h"

#include "model/services/UiOperations.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CCoolMdl, CParametricObj, VERSIONABLE_SCHEMA | CCoolMdl::kSchema)

CCoolMdl::CCoolMdl() : CCoolMdl(new CCoolMdlLayout) {}

CCoolMdl::CCoolMdl(CCoolMdlLayout* layout) : CParametricObj(layout)
{
    // The layout drives the size of every data-centre object.
    ModifyFlags(0, kNodeSizeFixed);
}

CCoolMdl::CCoolMdl(fx::TForLoading)
{
    ModifyFlags(0, kNodeSizeFixed);
}

CCoolMdl::CCoolMdl(const CCoolMdl& other) : CParametricObj(other), IRenderGeometry()
{
    Rebuild();
}

void CCoolMdl::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        WriteParametricObjBase(ar, *this);
    else
        ReadParametricObjBase(ar, *this);
}

void CCoolMdl::SerializeCoolMdl(CArchive& ar)
{
    if (ar.IsStoring())
        ar.WriteBasePart(RUNTIME_CLASS(CCoolMdl), [&] { CCoolMdl::Serialize(ar); });
    else
        ReadCoolMdlBase(ar, *this);
}

bool CCoolMdl::IsSizeValid(double, double, double) const
{
    const CCoolMdlLayout* layout = GetCoolLayout();
    return layout && layout->IsSizeXValid() && layout->IsSizeYValid() && layout->IsSizeZValid();
}

void CCoolMdl::SetSize(double x, double y, double z)
{
    if (!GetCoolLayout())
        return;
    CCoolMdlLayout* layout = GetCoolLayoutForWrite();
    double minimum[3] = {};
    layout->GetMinimumSizes(minimum[0], minimum[1], minimum[2]);
    if (x >= minimum[0])
        layout->Width = x;
    if (y >= minimum[1])
        layout->Height = y;
    if (z >= minimum[2])
        layout->Depth = z;
    Rebuild();
}

TPoint3d CCoolMdl::GetSize() const
{
    const CCoolMdlLayout* layout = GetCoolLayout();
    return layout ? TPoint3d{layout->Width, layout->Height, layout->Depth} : TPoint3d{};
}

bool CCoolMdl::EditPropsModal(CDocFacade* doc, QWidget* parent, bool readOnly)
{
    TUiArgs args{doc, parent};
    args.page = readOnly ? 1 : 0;
    const TUiResult result = CUiOperations::Invoke(*this, EUiOperation::EditProps, args);
    return result.handled && result.code == 1;
}

void CCoolMdl::WriteReport(CReportWriter&) const {}

void ReadCoolMdlBase(CArchive& ar, CCoolMdl& object)
{
    ar.ReadBasePart(RUNTIME_CLASS(CCoolMdl), [&] { object.CCoolMdl::Serialize(ar); });
}

namespace {

// The four corners of a face, counter-clockwise seen from outside, and its outward normal.
void FaceCorners(const TPoint3d& a, const TPoint3d& b, int32_t face, TPoint3d q[4], TPoint3d& normal)
{
    switch (face) {
    case 0: q[0] = {a.x, a.y, a.z}, q[1] = {a.x, a.y, b.z}, q[2] = {a.x, b.y, b.z}, q[3] = {a.x, b.y, a.z};
        normal = {-1, 0, 0}; break;
    case 1: q[0] = {b.x, a.y, a.z}, q[1] = {b.x, b.y, a.z}, q[2] = {b.x, b.y, b.z}, q[3] = {b.x, a.y, b.z};
        normal = {1, 0, 0}; break;
    case 2: q[0] = {a.x, a.y, a.z}, q[1] = {b.x, a.y, a.z}, q[2] = {b.x, a.y, b.z}, q[3] = {a.x, a.y, b.z};
        normal = {0, -1, 0}; break;
    case 3: q[0] = {a.x, b.y, a.z}, q[1] = {a.x, b.y, b.z}, q[2] = {b.x, b.y, b.z}, q[3] = {b.x, b.y, a.z};
        normal = {0, 1, 0}; break;
    case 4: q[0] = {a.x, a.y, a.z}, q[1] = {a.x, b.y, a.z}, q[2] = {b.x, b.y, a.z}, q[3] = {b.x, a.y, a.z};
        normal = {0, 0, -1}; break;
    default: q[0] = {a.x, a.y, b.z}, q[1] = {b.x, a.y, b.z}, q[2] = {b.x, b.y, b.z}, q[3] = {a.x, b.y, b.z};
        normal = {0, 0, 1}; break;
    }
}

TPoint3d BoxCorner(const TPoint3d& a, const TPoint3d& b, int32_t corner)
{
    // 0 (0,0,0), 1 (W,0,0), 2 (W,H,0), 3 (0,H,0), then the same at z = D.
    static constexpr int32_t kX[4] = {0, 1, 1, 0}, kY[4] = {0, 0, 1, 1};
    const int32_t k = corner % 4;
    return {kX[k] ? b.x : a.x, kY[k] ? b.y : a.y, corner >= 4 ? b.z : a.z};
}

constexpr int32_t kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                   {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

} // namespace

void GetBoxFacet(const TPoint3d& lo, const TPoint3d& hi, int32_t index, TPolygonRecord& facet)
{
    if (index < 0 || index >= 12)
        return;
    TPoint3d q[4];
    FaceCorners(lo, hi, index / 2, q, facet.normal);
    facet.lastVertex = 2;
    const bool second = index % 2 != 0;
    facet.vertices[0] = q[0];
    facet.vertices[1] = second ? q[2] : q[1];
    facet.vertices[2] = second ? q[3] : q[2];
    facet.vertices[3] = {};
}

void GetBoxFace(const TPoint3d& lo, const TPoint3d& hi, int32_t face, TPolygonRecord& facet)
{
    if (face < 0 || face >= 6)
        return;
    FaceCorners(lo, hi, face, facet.vertices, facet.normal);
    facet.lastVertex = 3;
}

void GetBoxSegment(const TPoint3d& lo, const TPoint3d& hi, int32_t index, TSegmentRecord& segment)
{
    if (index < 0 || index >= 12)
        return;
    segment.ends[0] = BoxCorner(lo, hi, kEdges[index][0]);
    segment.ends[1] = BoxCorner(lo, hi, kEdges[index][1]);
    segment.flag = 0;
}
