#include "datacentre/CoolDevice.h"

#include <cmath>

FX_IMPLEMENT_SERIAL_FOR_LOADING(CCoolDevice, CCoolMdl, VERSIONABLE_SCHEMA | CCoolDevice::kSchema)

namespace {

TPoint3d Cross(const TPoint3d& a, const TPoint3d& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Dot(const TPoint3d& a, const TPoint3d& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

TPoint3d Minus(const TPoint3d& a, const TPoint3d& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Facets built from pieces, each wound counter-clockwise about its outward normal.
class CFacetList
{
public:
    explicit CFacetList(double width) : m_w(width) {}

    void Triangle(const TPoint3d& a, const TPoint3d& b, const TPoint3d& c, const TPoint3d& normal)
    {
        TPolygonRecord facet;
        facet.lastVertex = 2;
        facet.vertices[0] = a;
        facet.vertices[1] = b;
        facet.vertices[2] = c;
        if (Dot(Cross(Minus(b, a), Minus(c, a)), normal) < 0)
            std::swap(facet.vertices[1], facet.vertices[2]);
        facet.normal = normal;
        m_facets.push_back(facet);
    }
    void Quad(const TPoint3d q[4], const TPoint3d& normal)
    {
        Triangle(q[0], q[1], q[2], normal);
        Triangle(q[0], q[2], q[3], normal);
    }
    // An end cap's rectangle y0..y1 by z0..z1 at x.
    void CapRect(double x, double y0, double y1, double z0, double z1)
    {
        const TPoint3d q[4] = {{x, y0, z0}, {x, y1, z0}, {x, y1, z1}, {x, y0, z1}};
        Quad(q, {x == 0.0 ? -1.0 : 1.0, 0, 0});
    }
    void CapTriangle(double x, const TPoint2d& a, const TPoint2d& b, const TPoint2d& c)
    {
        Triangle({x, a.x, a.y}, {x, b.x, b.y}, {x, c.x, c.y}, {x == 0.0 ? -1.0 : 1.0, 0, 0});
    }
    // A band at height y over z0..z1 facing up (+1) or down (-1).
    void BandY(double y, double z0, double z1, double facing)
    {
        const TPoint3d q[4] = {{0, y, z0}, {m_w, y, z0}, {m_w, y, z1}, {0, y, z1}};
        Quad(q, {0, facing, 0});
    }
    void BandZ(double z, double y0, double y1, double facing)
    {
        const TPoint3d q[4] = {{0, y0, z}, {m_w, y0, z}, {m_w, y1, z}, {0, y1, z}};
        Quad(q, {0, 0, facing});
    }
    // A slanted band between two profile points; outward is the side of the hint (y, z).
    void BandSlanted(const TPoint2d& a, const TPoint2d& b, const TPoint2d& hint)
    {
        const double dy = b.x - a.x, dz = b.y - a.y, length = std::hypot(dy, dz);
        TPoint3d normal{0, dz / length, -dy / length};
        if (normal.y * hint.x + normal.z * hint.y < 0)
            normal = {0, -normal.y, -normal.z};
        const TPoint3d q[4] = {{0, a.x, a.y}, {m_w, a.x, a.y}, {m_w, b.x, b.y}, {0, b.x, b.y}};
        Quad(q, normal);
    }
    const std::vector<TPolygonRecord>& Get() const { return m_facets; }

private:
    double m_w;
    std::vector<TPolygonRecord> m_facets;
};

std::vector<TPolygonRecord> HungFacets(double W, double H, double D)
{
    CFacetList f(W);
    for (double x : {0.0, W}) {
        f.CapRect(x, 0, 0.7 * H, 0, 0.75 * D);
        f.CapRect(x, 0.7 * H, H, 0, D);
        f.CapTriangle(x, {0, 0.75 * D}, {0.7 * H, D}, {0.7 * H, 0.75 * D});
    }
    f.BandY(0, 0, 0.75 * D, -1);
    f.BandY(H, 0, D, 1);
    f.BandZ(0, 0, H, -1);
    f.BandZ(D, 0.7 * H, H, 1);
    f.BandSlanted({0, 0.75 * D}, {0.7 * H, D}, {-1, 1});
    return f.Get();
}

std::vector<TPolygonRecord> OverheadFacets(double W, double H, double D)
{
    CFacetList f(W);
    for (double x : {0.0, W}) {
        f.CapRect(x, 0, 0.1 * H, 0.35 * D, 0.65 * D);
        f.CapRect(x, 0.1 * H, H, 0.3 * D, 0.7 * D);
        f.CapRect(x, 0.7 * H, H, 0, 0.3 * D);
        f.CapRect(x, 0.7 * H, H, 0.7 * D, D);
        f.CapTriangle(x, {0.3 * H, 0.3 * D}, {0.7 * H, 0.3 * D}, {0.7 * H, 0});
        f.CapTriangle(x, {0.3 * H, 0.7 * D}, {0.7 * H, D}, {0.7 * H, 0.7 * D});
    }
    f.BandY(0, 0.35 * D, 0.65 * D, -1);
    f.BandY(0.1 * H, 0.3 * D, 0.35 * D, -1);
    f.BandY(0.1 * H, 0.65 * D, 0.7 * D, -1);
    f.BandY(H, 0, D, 1);
    f.BandZ(0, 0.7 * H, H, -1);
    f.BandZ(0.3 * D, 0.1 * H, 0.3 * H, -1);
    f.BandZ(0.35 * D, 0, 0.1 * H, -1);
    f.BandZ(D, 0.7 * H, H, 1);
    f.BandZ(0.7 * D, 0.1 * H, 0.3 * H, 1);
    f.BandZ(0.65 * D, 0, 0.1 * H, 1);
    f.BandSlanted({0.3 * H, 0.3 * D}, {0.7 * H, 0}, {-1, -1});
    f.BandSlanted({0.7 * H, D}, {0.3 * H, 0.7 * D}, {-1, 1});
    return f.Get();
}

} // namespace

CCoolDevice::CCoolDevice() : CCoolMdl(new CCoolDeviceLayout) {}

int32_t CCoolDevice::GetMountLevel() const
{
    const CCoolDeviceLayout* layout = GetDeviceLayout();
    return layout ? layout->GetMountLevel() : 0;
}

std::vector<TPoint2d> CCoolDevice::GetProfile() const
{
    const CCoolDeviceLayout* layout = GetDeviceLayout();
    if (!layout)
        return {};
    const double H = layout->Height, D = layout->Depth;
    switch (layout->GetShape()) {
    case CCoolDeviceLayout::kHungProfile: return {{0, 0}, {0, 0.75 * D}, {0.7 * H, D}, {H, D}, {H, 0}};
    case CCoolDeviceLayout::kOverheadProfile:
        return {{H, 0},
                {H, D},
                {0.7 * H, D},
                {0.3 * H, 0.7 * D},
                {0.1 * H, 0.7 * D},
                {0.1 * H, 0.65 * D},
                {0, 0.65 * D},
                {0, 0.35 * D},
                {0.1 * H, 0.35 * D},
                {0.1 * H, 0.3 * D},
                {0.3 * H, 0.3 * D},
                {0.7 * H, 0}};
    default: return {};
    }
}

int32_t CCoolDevice::GetFacetCount() const
{
    const CCoolDeviceLayout* layout = GetDeviceLayout();
    switch (layout ? layout->GetShape() : CCoolDeviceLayout::kBox) {
    case CCoolDeviceLayout::kHungProfile: return 20;
    case CCoolDeviceLayout::kOverheadProfile: return 44;
    default: return 12;
    }
}

void CCoolDevice::GetFacet(int32_t index, TPolygonRecord& facet) const
{
    const CCoolDeviceLayout* layout = GetDeviceLayout();
    if (!layout || index < 0 || index >= GetFacetCount())
        return;
    const double W = layout->Width, H = layout->Height, D = layout->Depth;
    switch (layout->GetShape()) {
    case CCoolDeviceLayout::kHungProfile: facet = HungFacets(W, H, D)[size_t(index)]; break;
    case CCoolDeviceLayout::kOverheadProfile: facet = OverheadFacets(W, H, D)[size_t(index)]; break;
    default: GetBoxFacet({}, {W, H, D}, index, facet); break;
    }
}

int32_t CCoolDevice::GetSegmentCount() const
{
    const std::vector<TPoint2d> profile = GetProfile();
    return profile.empty() ? 12 : 3 * static_cast<int32_t>(profile.size());
}

void CCoolDevice::GetSegment(int32_t index, TSegmentRecord& segment) const
{
    const CCoolDeviceLayout* layout = GetDeviceLayout();
    if (!layout || index < 0 || index >= GetSegmentCount())
        return;
    const std::vector<TPoint2d> profile = GetProfile();
    if (profile.empty()) {
        GetBoxSegment({}, GetSize(), index, segment);
        return;
    }
    const int32_t n = static_cast<int32_t>(profile.size());
    const double W = layout->Width;
    const int32_t i = index % n;
    const TPoint2d& a = profile[size_t(i)];
    const TPoint2d& b = profile[size_t((i + 1) % n)];
    segment.flag = 0;
    if (index < 2 * n) {
        const double x = index < n ? 0.0 : W;
        segment.ends[0] = {x, a.x, a.y};
        segment.ends[1] = {x, b.x, b.y};
    } else {
        segment.ends[0] = {0, a.x, a.y};
        segment.ends[1] = {W, a.x, a.y};
    }
}

void SetupStandardCoolDevice(CCoolDevice& device, const QString& name, int32_t modelType)
{
    device.SetName(name);
    if (device.GetDeviceLayout())
        static_cast<CCoolDeviceLayout*>(device.GetLayoutForWrite())->ModelType = modelType;
}
