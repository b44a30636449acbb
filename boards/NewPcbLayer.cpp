/*
 * Works out how much of a rectangle of the board a copper layer covers with metal, and how much
 * heat its current makes, from trace segments held in metres on the board. Drawing traces are
 * converted when a line entity is constructed, the layer owns the entities, and GetMetalPercent
 * and ComputeJouleHeat sum over them. In the archive the entities travel as one packed byte block,
 * whose writer and reader must agree on order and size. The Joule heat is not stored, so
 * ComputeJouleHeat has to run again after a layer is read or its traces, current or thickness
 * change.
 */
#include "boards/NewPcbLayer.h"

#include "foundation/ArchiveHelpers.h"
#include "foundation/UnitsTable.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/StringTable.h"

#include <QtCore/QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

FX_IMPLEMENT_SERIAL(CNewPcbLayerEntity, CObject, CNewPcbLayerEntity::kSchema)
FX_IMPLEMENT_SERIAL(CNewPcbLayerEntity_Line, CNewPcbLayerEntity, CNewPcbLayerEntity_Line::kSchema)
FX_IMPLEMENT_SERIAL(CNewPcbLayer, CObject, VERSIONABLE_SCHEMA | CNewPcbLayer::kSchema)

namespace {

// Row order matters: kBoardMetalCustom indexes the last row, and row 0 also supplies the density
// and specific heat of layers read from schemas below 3.
constexpr TBoardMetal kMetals[kBoardMetalCount] = {
    {1369, 398.085, 9000.784, 385.0217}, // copper (pure)
    {1370, 83.0, 8000.0, 400.0},         // copper (aluminized)
    {1731, 398.085, 9000.784, 385.0217}, // custom
};

constexpr double kTiny = 2.220446049250313e-16;
// Layers with fewer entities are summed on one thread: starting the workers costs more.
constexpr int kParallelMinEntities = 512;

// Little-endian on every host, so a block reads the same everywhere. The pointer is taken by
// reference and moves on 4 bytes, which lets calls follow each other.
void PutFloat(uint8_t*& out, float v)
{
    qToLittleEndian(v, out);
    out += 4;
}

float GetFloat(const uint8_t*& in)
{
    const float v = qFromLittleEndian<float>(in);
    in += 4;
    return v;
}

// Where segment p + t (q - p) meets edge a + s (b - a): the parameter t, or false. A parallel edge
// is met (at t = 1) only when the two lie on one line.
bool HitEdge(double px, double py, double qx, double qy, double ax, double ay, double bx, double by, double& t)
{
    // Solves p + t r = a + s e with cross products: crossing both sides with e removes s, crossing
    // with r removes t. For p (0, 0), q (4, 0) and the edge (1, -1) to (1, 1) the denominator is
    // 8, t = 2 / 8 = 0.25 and s = 4 / 8 = 0.5.
    const double rx = qx - px, ry = qy - py;
    const double ex = bx - ax, ey = by - ay;
    const double wx = ax - px, wy = ay - py;
    const double denominator = rx * ey - ry * ex;
    const double tNumerator = wx * ey - wy * ex;
    if (denominator == 0.0) {
        if (tNumerator != 0.0)
            return false;
        t = 1.0;
        return true;
    }
    t = tNumerator / denominator;
    const double s = (wx * ry - wy * rx) / denominator;
    return t >= 0.0 && t <= 1.0 && s >= 0.0 && s <= 1.0;
}

} // namespace

const TBoardMetal& GetBoardMetal(int32_t index)
{
    return kMetals[std::clamp(index, 0, kBoardMetalCount - 1)];
}

// ---- Entities ---------------------------------------------------------------------------------

std::unique_ptr<CNewPcbLayerEntity> CNewPcbLayerEntity::Clone() const
{
    // The copy constructor is protected, so make_unique cannot reach it. A derived entity has to
    // override Clone, or its copy would be a bare base object.
    return std::unique_ptr<CNewPcbLayerEntity>(new CNewPcbLayerEntity(*this));
}

// One plain entity is enough to bring a layer to 100 percent, or to 0 when it is inverted, since
// GetMetalPercent caps the sum.
double CNewPcbLayerEntity::GetAreaInRect(const TRect2d& rect) const
{
    return (rect.x1 - rect.x0) * (rect.y1 - rect.y0);
}

void CNewPcbLayerEntity::PackTo(uint8_t* out) const
{
    *out = static_cast<uint8_t>(m_kind);
}

void CNewPcbLayerEntity::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        (void)CheckArchiveSchema(ar, kSchema);
}

CNewPcbLayerEntity_Line::CNewPcbLayerEntity_Line(const TBoardTrace& trace, const CUnitsTable& units, int unit,
                                                 const TBoardTracePlacement& p)
    : CNewPcbLayerEntity(kLine)
{
    const auto toMetres = [&](double v) { return units.ToSIInUnit(CUnitsTable::qLength, unit, v); };
    const double xa = toMetres(trace.xa), ya = toMetres(trace.ya);
    const double xb = toMetres(trace.xb), yb = toMetres(trace.yb);
    double a[4] = {};
    // Cases 0 to 3 turn the point and shift it so that the turned drawing starts at the board's
    // origin. With bounds 0 to 2 by 0 to 1 and orientation 1, the point (2, 0) becomes (1 - 0, 2 -
    // 0) = (1, 2), a corner of a board of 1 by 2.
    switch (p.orientation) {
    case 0: a[0] = xa - p.xmin, a[1] = ya - p.ymin, a[2] = xb - p.xmin, a[3] = yb - p.ymin; break;
    case 1: a[0] = p.ymax - ya, a[1] = xa - p.xmin, a[2] = p.ymax - yb, a[3] = xb - p.xmin; break;
    case 2: a[0] = p.xmax - xa, a[1] = p.ymax - ya, a[2] = p.xmax - xb, a[3] = p.ymax - yb; break;
    case 3: a[0] = ya - p.ymin, a[1] = p.xmax - xa, a[2] = yb - p.ymin, a[3] = p.xmax - xb; break;
    default: break;
    }
    // Narrowed only after the bounds are subtracted in double, so a drawing far from its own
    // origin does not lose digits to single precision.
    x1 = static_cast<float>(a[0]);
    y1 = static_cast<float>(a[1]);
    x2 = static_cast<float>(a[2]);
    y2 = static_cast<float>(a[3]);
    // The converted length of 1 is the unit's scale factor, and an area needs it squared: in
    // millimetres, 5 mm^2 become 5e-6 m^2.
    const double metre = toMetres(1.0);
    area = static_cast<float>(trace.area * metre * metre);
}

std::unique_ptr<CNewPcbLayerEntity> CNewPcbLayerEntity_Line::Clone() const
{
    return std::make_unique<CNewPcbLayerEntity_Line>(x1, y1, x2, y2, area);
}

double CNewPcbLayerEntity_Line::GetAreaInRect(const TRect2d& r) const
{
    const double px = x1, py = y1, qx = x2, qy = y2;
    // A line whose box misses the rectangle has no part inside (and at most one parallel hit).
    if (std::max(px, qx) < r.x0 || std::min(px, qx) > r.x1 || std::max(py, qy) < r.y0 || std::min(py, qy) > r.y1)
        return 0.0;
    const bool firstInside = r.x0 <= px && px <= r.x1 && r.y0 <= py && py <= r.y1;
    const bool secondInside = r.x0 <= qx && qx <= r.x1 && r.y0 <= qy && qy <= r.y1;
    const double a = area;
    if (firstInside && secondInside)
        return a;
    const double edges[4][4] = {{r.x0, r.y0, r.x1, r.y0},
                                {r.x1, r.y0, r.x1, r.y1},
                                {r.x1, r.y1, r.x0, r.y1},
                                {r.x0, r.y1, r.x0, r.y0}};
    double hits[2] = {};
    int count = 0;
    // With one end inside, the line leaves the rectangle once; with both outside it must enter and
    // leave. Stopping at this number also keeps count within the two entries of hits.
    const int wanted = firstInside || secondInside ? 1 : 2;
    for (const auto& e : edges) {
        double t = 0.0;
        if (HitEdge(px, py, qx, qy, e[0], e[1], e[2], e[3], t)) {
            hits[count++] = t;
            if (count == wanted)
                break;
        }
    }
    if (count < wanted)
        return 0.0;
    if (firstInside)
        return a * hits[0];
    if (secondInside)
        return a * (1.0 - hits[0]);
    // For a line of area 4 from (-1, 0.5) to (3, 0.5) and the unit square, x = 1 is met at t = 0.5
    // and x = 0 at t = 0.25, which leaves 4 * 0.25 = 1.
    return a * std::fabs(hits[0] - hits[1]);
}

// One kind byte and five floats of 4 bytes make 21, which must stay equal to kPackedSize, because
// WriteEntities advances by that figure.
void CNewPcbLayerEntity_Line::PackTo(uint8_t* out) const
{
    *out++ = static_cast<uint8_t>(kLine);
    // The packed order puts x2 before y1.
    PutFloat(out, x1);
    PutFloat(out, x2);
    PutFloat(out, y1);
    PutFloat(out, y2);
    PutFloat(out, area);
}

void CNewPcbLayerEntity_Line::UnpackFrom(const uint8_t* in)
{
    ++in; // the kind byte
    x1 = GetFloat(in);
    x2 = GetFloat(in);
    y1 = GetFloat(in);
    y2 = GetFloat(in);
    area = GetFloat(in);
}

void CNewPcbLayerEntity_Line::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteBasePart(RUNTIME_CLASS(CNewPcbLayerEntity), [] {});
        ar << x1 << y1 << x2 << y2 << area;
    } else {
        (void)CheckArchiveSchema(ar, kSchema);
        ar.ReadBasePart(RUNTIME_CLASS(CNewPcbLayerEntity), [] {});
        ar >> x1 >> y1 >> x2 >> y2 >> area;
    }
}

bool CNewPcbLayerEntity_Line::IsFinite() const
{
    return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2) && std::isfinite(area);
}

double CNewPcbLayerEntity_Line::GetLength() const
{
    const float dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
}

// ---- Layer ------------------------------------------------------------------------------------

CNewPcbLayer::CNewPcbLayer() = default;

CNewPcbLayer::CNewPcbLayer(uint32_t nameId, int32_t metalIndex, double aThickness, double aMetalPercent)
    : name(LoadString(nameId)), thickness(aThickness), metalPercent(aMetalPercent)
{
    const TBoardMetal& metal = GetBoardMetal(metalIndex);
    metalConductivity = metal.conductivity;
    metalDensity = metal.density;
    metalSpecificHeat = metal.specificHeat;
}

// Each entity is cloned through its virtual Clone and so keeps its type. A new field has to be
// added here by hand, as well as in IsSameAs and Serialize.
CNewPcbLayer::CNewPcbLayer(const CNewPcbLayer& other)
    : CObject(), kind(other.kind), name(other.name), thickness(other.thickness),
      metalConductivity(other.metalConductivity), metalDensity(other.metalDensity),
      metalSpecificHeat(other.metalSpecificHeat), metalPercent(other.metalPercent), tracesShown(other.tracesShown),
      inverted(other.inverted), offset(other.offset), current(other.current), jouleHeat(other.jouleHeat)
{
    m_entities.reserve(other.m_entities.size());
    for (const auto& entity : other.m_entities)
        m_entities.push_back(entity->Clone());
}

CNewPcbLayer::~CNewPcbLayer() = default;

void CNewPcbLayer::AddEntity(std::unique_ptr<CNewPcbLayerEntity> entity)
{
    // Null is dropped, so the loops over m_entities can dereference each element untested.
    if (entity)
        m_entities.push_back(std::move(entity));
}

void CNewPcbLayer::RemoveAllEntities()
{
    m_entities.clear();
}

double CNewPcbLayer::GetMetalPercent(const TRect2d& rect) const
{
    if (kind == kEntered || m_entities.empty())
        return metalPercent;
    const double rectArea = (rect.y1 - rect.y0) * (rect.x1 - rect.x0);
    if (!(rectArea > 0.0))
        return metalPercent;
    const int count = static_cast<int>(m_entities.size());
    const std::unique_ptr<CNewPcbLayerEntity>* entities = m_entities.data();
    double covered = 0.0;
#pragma omp parallel for reduction(+ : covered) schedule(static) if (count >= kParallelMinEntities)
    for (int i = 0; i < count; ++i)
        covered += entities[i]->GetAreaInRect(rect);
    // Overlapping traces are each counted in full, so the sum can exceed the rectangle and is
    // capped. With 3e-5 m^2 covered of 1e-4 m^2 this gives 30 percent, or 70 when inverted.
    const double percent = 100.0 * std::min(covered / rectArea, 1.0);
    return inverted ? 100.0 - percent : percent;
}

void CNewPcbLayer::ComputeJouleHeat()
{
    jouleHeat = 0.0;
    // Without a finite current through a layer of some thickness, 1 / (w t) has no meaning.
    if (!std::isfinite(current) || !std::isfinite(thickness) || !(thickness > 0.0))
        return;
    for (const auto& entity : m_entities) {
        if (entity->GetKind() != CNewPcbLayerEntity::kLine)
            continue;
        const auto& line = static_cast<const CNewPcbLayerEntity_Line&>(*entity);
        if (line.area < static_cast<float>(kTiny))
            continue;
        const double length = line.GetLength();
        if (!(length >= kTiny))
            continue;
        const double width = line.area / length;
        // NaN fails the comparison, so the negated form skips it and one bad trace cannot spoil
        // the sum.
        if (!(width >= kTiny) || !std::isfinite(width))
            continue;
        // I^2 R with R = resistivity * length / (width * thickness), each segment carrying the
        // full current. For 2 A, 0.01 m long, 1e-3 m wide and 3.5e-5 m thick: 4 * 1.68e-8 * 0.01 /
        // 3.5e-8 = 0.0192 W.
        jouleHeat += current * current * kResistivity * length / (width * thickness);
    }
}

bool CNewPcbLayer::IsSameAs(const CNewPcbLayer& o) const
{
    return kind == o.kind && name == o.name && thickness == o.thickness && metalConductivity == o.metalConductivity &&
           metalDensity == o.metalDensity && metalSpecificHeat == o.metalSpecificHeat &&
           metalPercent == o.metalPercent && tracesShown == o.tracesShown && inverted == o.inverted &&
           offset == o.offset && current == o.current;
}

QString CNewPcbLayer::GetMetalName() const
{
    // Stops before the custom row, whose conductivity equals that of pure copper; a value of 83.0
    // gets the name of row 1.
    for (int32_t i = 0; i < kBoardMetalCustom; ++i)
        if (kMetals[i].conductivity == metalConductivity)
            return LoadString(kMetals[i].nameId);
    return LoadString(kMetals[kBoardMetalCustom].nameId);
}

void CNewPcbLayer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Fields stand in the order of the schema tests in the reading part; a new one belongs at
        // the end, with a raised kSchema and its own test.
        ar << name << thickness << metalConductivity << metalPercent << kind << tracesShown << inverted;
        WriteEntities(ar);
        ar << metalDensity << metalSpecificHeat << offset << current;
        return;
    }
    // A newer layer's extra fields would be read as the next object.
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    m_entities.clear();
    ar >> name >> thickness >> metalConductivity >> metalPercent;
    // Values for what an older schema lacks; without them an object read into twice would keep its
    // former ones.
    kind = kEntered;
    tracesShown = 1;
    inverted = 0;
    metalDensity = kMetals[0].density;
    metalSpecificHeat = kMetals[0].specificHeat;
    offset = 0.0;
    current = 0.0;
    if (schema >= 1)
        ar >> kind;
    if (schema >= 2) {
        ar >> tracesShown >> inverted;
        ReadEntities(ar);
    }
    if (schema >= 3)
        ar >> metalDensity >> metalSpecificHeat;
    if (schema >= 4)
        ar >> offset;
    if (schema >= 5)
        ar >> current;
}

void CNewPcbLayer::WriteEntities(CArchive& ar) const
{
    int64_t size = 0;
    // Summed in 64 bits and tested before it is narrowed. At 21 bytes a line the limit lies at
    // about 102 million traces.
    for (const auto& entity : m_entities)
        size += entity->GetPackedSize();
    if (size > INT32_MAX)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName());
    std::vector<uint8_t> block(static_cast<size_t>(size));
    uint8_t* out = block.data();
    for (const auto& entity : m_entities) {
        entity->PackTo(out);
        out += entity->GetPackedSize();
    }
    ar << static_cast<int32_t>(m_entities.size()) << static_cast<int32_t>(size);
    ar.Write(block.data(), size);
}

void CNewPcbLayer::ReadEntities(CArchive& ar)
{
    int32_t count = 0, size = 0;
    ar >> count >> size;
    ar.CheckCount(size, 1);
    // Every entity takes at least one byte of the block.
    if (count < 0 || count > size)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName());
    std::vector<uint8_t> block(static_cast<size_t>(size));
    // The whole block leaves the archive at once, so the next field is found even if the loop
    // below stops short of the block's end.
    ar.ReadExactBytes(block.data(), size);
    const uint8_t* in = block.data();
    const uint8_t* end = in + size;
    m_entities.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        if (in == end)
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName());
        if (*in == CNewPcbLayerEntity::kLine) {
            if (end - in < CNewPcbLayerEntity_Line::kPackedSize)
                AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName());
            auto line = std::make_unique<CNewPcbLayerEntity_Line>();
            line->UnpackFrom(in);
            in += CNewPcbLayerEntity_Line::kPackedSize;
            // A non-finite value would make every share and cell of the layer NaN.
            if (line->IsFinite())
                m_entities.push_back(std::move(line));
        } else {
            m_entities.push_back(std::make_unique<CNewPcbLayerEntity>());
            ++in;
        }
    }
}
