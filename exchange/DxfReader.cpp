/*
 * Reads a DXF drawing into records, each with a name, a colour and a box. ReadBytes cuts the bytes
 * into pairs, checks the codes up to EOF and hands ProcessObject one run at a time, from a group 0
 * to the next; layer entries become records, entities become nodes with a box. Finish must come
 * last: it makes records from nodes or merges nodes by layer or colour, then moves and scales
 * them. The section, the table and an open polyline are state kept between objects. Bad input
 * throws through Fail to ReadBytes, which then returns no records.
 */
#include "exchange/DxfReader.h"

#include <QtCore/QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

// The classifiers return a word's place in their list, counted from 1, as one of these values: a
// new word has to go into the enum and the list at the same position.
enum EDxfControl { kNoControl = 0, kSection, kEndSection, kTable, kEndTable, kEof };
enum EDxfSection { kNoSection = 0, kHeader, kTables, kBlocks, kEntities };
enum EDxfTable { kNoTable = 0, kLtype, kLayer, kStyle, kView, kUcs, kVport, kDimstyle, kAppid };
enum EDxfEntity {
    kNoEntity = 0, kPolyline, kVertex, k3dFace, kSeqEnd, kLine, kCircle, kText, kShape, kSolid, kTrace, kArc
};

constexpr double kDxfPi = 3.141592653589793;
constexpr char kDxfBinarySentinel[] = "AutoCAD Binary DXF";
// The polyline flags of a 3D polyline, a polygon mesh and a polyface mesh; a vertex flagged as
// a polyface record but not as a mesh vertex names the face's vertices and has no place.
constexpr int kDxfWorldPolylineFlags = 8 | 16 | 64;
constexpr int kDxfFaceRecordFlag = 128;
constexpr int kDxfMeshVertexFlag = 64;
// A polyline's flag that joins its last vertex to its first.
constexpr int kDxfClosedFlag = 1;

// Ends the read; caught in ReadBytes.
struct TDxfFailure
{
    // The place of the damage; notice is a separate message of the reader's own and may be empty.
    QString where;
    QString notice;
};

// 0 means that the word is not in the list and matches the "no" value of each enum. The comparison
// is exact, so a lower-case keyword is not recognised.
int DxfWordIndex(std::string_view word, std::initializer_list<std::string_view> words)
{
    int i = 1;
    for (std::string_view w : words) {
        if (w == word)
            return i;
        ++i;
    }
    return 0;
}

QString QuotedDxfValue(std::string_view value)
{
    // The cut at 40 bytes keeps a very long line out of the message; if it falls inside a UTF-8
    // character, fromUtf8 puts a replacement character there.
    return QLatin1Char('"') + QString::fromUtf8(value.data(), static_cast<qsizetype>(std::min<size_t>(value.size(), 40))) +
           QLatin1Char('"');
}

bool IsDxfR12Entity(std::string_view keyword)
{
    // ProcessEntity takes all seven point slots of these when they widen a node, and only slot 0
    // of other entities.
    return keyword == "TEXT" || keyword == "SHAPE" || keyword == "TRACE" || keyword == "INSERT" ||
           keyword == "ATTRIB" || keyword == "ATTDEF" || keyword == "POINT" || keyword == "DIMENSION" ||
           keyword == "VIEWPORT" || keyword == "VERTEX" || keyword == "SEQEND";
}

// Entities whose points are in their object coordinate system, as the format defines it.
bool IsDxfPlanarEntity(std::string_view keyword)
{
    return keyword == "CIRCLE" || keyword == "ARC" || keyword == "SOLID" || keyword == "TRACE" || keyword == "TEXT" ||
           keyword == "SHAPE" || keyword == "INSERT" || keyword == "ATTRIB" || keyword == "ATTDEF" ||
           keyword == "LWPOLYLINE";
}

double NormalizedDegrees(double angle)
{
    // fmod keeps the sign of the angle, so -90 stays -90 and needs the 360 added to become 270.
    double a = std::fmod(angle, 360.0);
    if (a < 0)
        a += 360.0;
    return a;
}

} // namespace

namespace {

struct TDxfUnit
{
    // The length of one unit in metres, the factor by which Finish multiplies the boxes.
    double metres;
    const char* name;
};

// The $INSUNITS codes 1 to 20; 0 is "unitless".
constexpr TDxfUnit kDxfUnits[] = {
    {0.0254, "inches"},         {0.3048, "feet"},           {1609.344, "miles"},
    {0.001, "millimetres"},     {0.01, "centimetres"},      {1.0, "metres"},
    {1000.0, "kilometres"},     {2.54e-8, "microinches"},   {2.54e-5, "mils"},
    {0.9144, "yards"},          {1e-10, "angstroms"},       {1e-9, "nanometres"},
    {1e-6, "micrometres"},      {0.1, "decimetres"},        {10.0, "decametres"},
    {100.0, "hectometres"},     {1e9, "gigametres"},        {1.495978707e11, "astronomical units"},
    {9.4607304725808e15, "light years"}, {3.0856775814913673e16, "parsecs"},
};

bool IsFinitePoint(const TPoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

const TDxfUnit* FindDxfUnit(int64_t code)
{
    // The table starts at code 1, so code 4 reads entry 3, millimetres. Code 0, negative codes and
    // those above 20 give null, and Finish then leaves the lengths unscaled.
    return code >= 1 && code <= static_cast<int64_t>(std::size(kDxfUnits)) ? &kDxfUnits[code - 1] : nullptr;
}

} // namespace

std::optional<double> DxfUnitInMetres(int64_t code)
{
    const TDxfUnit* unit = FindDxfUnit(code);
    return unit ? std::optional<double>(unit->metres) : std::nullopt;
}

QString DxfUnitName(int64_t code)
{
    const TDxfUnit* unit = FindDxfUnit(code);
    return unit ? QString::fromLatin1(unit->name) : QString();
}

void TDxfBox::Include(const TPoint3d& p)
{
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], p[k]);
        hi[k] = std::max(hi[k], p[k]);
    }
}

int TDxfReader::ClassifyControl(std::string_view word)
{
    return DxfWordIndex(word, {"SECTION", "ENDSEC", "TABLE", "ENDTAB", "EOF"});
}

int TDxfReader::ClassifySection(std::string_view word)
{
    return DxfWordIndex(word, {"HEADER", "TABLES", "BLOCKS", "ENTITIES"});
}

int TDxfReader::ClassifyTable(std::string_view word)
{
    return DxfWordIndex(word, {"LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "VPORT", "DIMSTYLE", "APPID"});
}

int TDxfReader::ClassifyEntity(std::string_view word)
{
    return DxfWordIndex(word, {"POLYLINE", "VERTEX", "3DFACE", "SEQEND", "LINE", "CIRCLE", "TEXT", "SHAPE", "SOLID",
                          "TRACE", "ARC"});
}

void TDxfReader::Fail(QString where, QString notice) const
{
    // Never returns, so callers go on as if their test had passed. It may only run inside the try
    // of ReadBytes, the one place that catches it.
    throw TDxfFailure{std::move(where), std::move(notice)};
}

double TDxfReader::Number(size_t index) const
{
    const std::optional<double> value = ParseDxfNumber(m_pairs[index].value);
    if (!value)
        Fail(QStringLiteral("line %1: %2 is not a finite number")
                 .arg(DxfValueLine(index))
                 .arg(QuotedDxfValue(m_pairs[index].value)));
    return *value;
}

// One entity's pairs read as the format defines them: every group by its own code wherever it
// stands, each point's x, y and z by theirs (z = the elevation when absent), so the order in
// which a writer groups them does not matter.
class TDxfReader::TEntity
{
public:
    struct TSlotPoint
    {
        double v[3] = {0, 0, 0};
        bool has[3] = {false, false, false};
    };

    // Takes the pairs from first up to, but not including, end. A coordinate or angle that is no
    // finite number ends the whole read, even when the entity would later be passed over as paper
    // space.
    TEntity(const TDxfReader& reader, size_t first, size_t end)
    {
        for (size_t i = first; i < end; ++i) {
            const TDxfPair& pair = reader.m_pairs[i];
            const int code = pair.code;
            // The last digit is the point's slot and the tens give its axis: 10, 20 and 30 are x,
            // y and z of slot 0, and 21 is y of slot 1. The last test keeps codes such as 17 to 19
            // out.
            if (code >= 10 && code <= 36 && code % 10 <= 6) {
                const int slot = code % 10, axis = code / 10 - 1;
                std::vector<TSlotPoint>& list = points[static_cast<size_t>(slot)];
                // x opens a point; y and z go to the last point that lacks them.
                if (axis == 0 || list.empty() || list.back().has[axis])
                    list.emplace_back();
                list.back().v[axis] = reader.Number(i);
                list.back().has[axis] = true;
                continue;
            }
            switch (code) {
            case 8:
                if (!hasLayer)
                    layer = pair.value, hasLayer = true;
                break;
            case 38: elevation = reader.Number(i); break;
            case 39: thickness = reader.Number(i); break;
            case 40:
                radius = reader.Number(i);
                if (radius < 0)
                    reader.Fail(QStringLiteral("line %1: negative radius").arg(DxfValueLine(i)));
                break;
            case 42:
                // A vertex's bulge: the arc from it to the next vertex.
                if (!points[0].empty()) {
                    // The resize gives 0 to earlier points that had no bulge: with three points
                    // and a bulge b after the second only, the list is {0, b}, and BulgeOf answers
                    // 0 for the third.
                    bulges.resize(points[0].size());
                    bulges.back() = reader.Number(i);
                }
                break;
            case 50: startAngle = reader.Number(i); break;
            case 51: endAngle = reader.Number(i), hasEndAngle = true; break;
            // Only 1 marks paper space; an absent or unreadable value leaves the entity in the
            // model.
            case 67: paperSpace = ParseDxfInteger(pair.value).value_or(0) == 1; break;
            case 70: flags = static_cast<int>(ParseDxfInteger(pair.value).value_or(0)); break;
            case 210: extrusion.x = reader.Number(i); break;
            case 220: extrusion.y = reader.Number(i); break;
            case 230: extrusion.z = reader.Number(i); break;
            default: break;
            }
        }
        normal = extrusion;
        // A zero extrusion has no direction and cannot be normalised, so the world's z axis stands
        // in for it.
        if (normal.Length() > 0)
            normal.Normalize();
        else
            normal = {0, 0, 1};
        MakeFrameFromNormal(frame, &normal, 0.0);
    }

    static TPoint3d Local(const TSlotPoint& p, double defaultZ) { return {p.v[0], p.v[1], p.has[2] ? p.v[2] : defaultZ}; }

    TPoint3d Place(const TSlotPoint& p, bool planar, double defaultZ) const
    {
        const TPoint3d local = Local(p, defaultZ);
        // The object coordinate system shares the world's origin: a rotation only.
        return planar ? FrameRotateVector(frame, local) : local;
    }

    double BulgeOf(size_t vertex) const { return vertex < bulges.size() ? bulges[vertex] : 0.0; }

    // Indexed by slot, the last digit of the group code. One slot can hold several points, as the
    // vertices of an LWPOLYLINE all come in slot 0.
    std::array<std::vector<TSlotPoint>, 7> points;
    std::vector<double> bulges; // of the points of slot 0, 0 where none is given
    std::string_view layer = "0";
    bool hasLayer = false;
    double elevation = 0, thickness = 0, radius = 0, startAngle = 0, endAngle = 0;
    bool hasEndAngle = false;
    bool paperSpace = false;
    int flags = 0;
    TPoint3d extrusion{0, 0, 1};
    TPoint3d normal{0, 0, 1};
    TDirectionFrame frame{};
};

namespace {

// The point, and with a thickness the point raised along the extrusion.
void IncludeThick(TDxfBox& box, const TPoint3d& p, double thickness, const TPoint3d& normal)
{
    box.Include(p);
    // The normal has length 1, so the raised point lies exactly the thickness away, on the
    // opposite side when the thickness is negative.
    if (thickness != 0)
        box.Include(p + normal * thickness);
}

// The circular sector (centre included) of radius r from the start angle counter-clockwise
// through the sweep, in the plane of the frame: the centre, both ends and every point of the
// arc where a world coordinate is at its extreme.
void IncludeSector(TDxfBox& box, const TPoint3d& centre, double r, double start, double sweep, bool withCentre,
                   const TDirectionFrame& frame, double thickness, const TPoint3d& normal)
{
    const TPoint3d ax = frame.Axis(0), ay = frame.Axis(1);
    const auto at = [&](double degrees) {
        const double a = degrees * kDxfPi / 180.0;
        return centre + ax * (r * std::cos(a)) + ay * (r * std::sin(a));
    };
    if (withCentre)
        IncludeThick(box, centre, thickness, normal);
    IncludeThick(box, at(start), thickness, normal);
    IncludeThick(box, at(start + sweep), thickness, normal);
    for (int k = 0; k < 3; ++k) {
        // With both zero the coordinate is the same all along the arc and has no extreme to look
        // for.
        if (ax[k] == 0 && ay[k] == 0)
            continue;
        // Along the arc the coordinate is c + r(ax cos a + ay sin a), which is highest at
        // atan2(ay, ax) and lowest half a turn further on.
        const double extreme = std::atan2(ay[k], ax[k]) * 180.0 / kDxfPi;
        // For an arc in the xy plane from 30 degrees through a sweep of 90, y peaks at 90, which
        // is 60 past the start and counts; x peaks at 0, which is 330 past the start and does not.
        for (double e : {extreme, extreme + 180.0})
            if (NormalizedDegrees(e - start) <= sweep)
                IncludeThick(box, at(e), thickness, normal);
    }
}

// The arc that a polyline's bulge makes from a to b (both in the polyline's own plane, at its
// elevation): bulge = tan(sweep / 4), counter-clockwise when positive.
void IncludeBulge(TDxfBox& box, TPoint3d a, TPoint3d b, double bulge, const TDirectionFrame& frame,
                  double thickness, const TPoint3d& normal)
{
    if (bulge == 0)
        return;
    // A clockwise arc from a to b is the same curve as the counter-clockwise one from b to a, so
    // swapping the ends leaves one case to work out.
    if (bulge < 0) {
        std::swap(a, b);
        bulge = -bulge;
    }
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    // Equal points have no chord to build an arc on; written as a negation, the test also catches
    // a chord that is not a number.
    if (!(chord > 0) || !std::isfinite(bulge))
        return;
    // The centre lies off the chord's middle, to the left of a to b, by (c / 2)(1 - b^2) / (2b).
    const double offset = 0.5 * (1 - bulge * bulge) / (2 * bulge);
    // From (0,0) to (2,0) with bulge 1 the offset is 0, the centre (1,0) and the radius 1, and the
    // half turn from 180 degrees passes (1,-1). With bulge 0.4142 the offset is 0.5, the centre
    // (1,1) and the sweep 90 degrees.
    const TPoint3d centre{(a.x + b.x) / 2 - dy * offset, (a.y + b.y) / 2 + dx * offset, a.z};
    const double radius = std::hypot(a.x - centre.x, a.y - centre.y);
    const double start = std::atan2(a.y - centre.y, a.x - centre.x) * 180.0 / kDxfPi;
    const double sweep = 4 * std::atan(bulge) * 180.0 / kDxfPi;
    // The centre was found in the polyline's own plane and is turned into the world only here; the
    // angles stay relative to the frame's axes.
    IncludeSector(box, FrameRotateVector(frame, centre), radius, NormalizedDegrees(start), sweep, false, frame,
                  thickness, normal);
}

} // namespace

// Adds the closing arc, from the last vertex to the first with the last one's bulge. It runs at
// SEQEND, at ENDSEC and before any entity other than a vertex, so a polyline without its SEQEND is
// closed too; a second call does nothing.
void TDxfReader::EndPolyline()
{
    if (!m_polyline)
        return;
    const TPolyline& polyline = *m_polyline;
    if (polyline.closed && polyline.first && polyline.last)
        IncludeBulge(m_nodes[polyline.node].box, polyline.last->first, polyline.first->first, polyline.last->second,
                     polyline.frame, polyline.thickness, polyline.normal);
    m_polyline.reset();
}

// An entity does one of three things to m_nodes: it opens a node, adds a vertex to the open
// polyline's node, or widens the last node. Paper space is sorted out before any of them, so such
// an entity is only counted in the notes.
void TDxfReader::ProcessEntity(std::string_view keyword, size_t first, size_t end)
{
    const TEntity e(*this, first, end);
    if (keyword != "VERTEX" && keyword != "SEQEND")
        EndPolyline();
    if (e.paperSpace) {
        // A sheet's title block and viewports are no part of the model.
        ++m_notes.paperSpaceEntities;
        return;
    }
    ++m_notes.entities[std::string(keyword)];
    const int kind = ClassifyEntity(keyword);
    // TEXT, TRACE, INSERT and others not listed here open no node and go on to the widening step
    // at the end.
    const bool startsNode = kind == kPolyline || kind == k3dFace || kind == kLine || kind == kSolid ||
                            kind == kCircle || kind == kArc || keyword == "LWPOLYLINE";
    const bool planar = IsDxfPlanarEntity(keyword);
    if (startsNode) {
        m_nodes.push_back({std::string(keyword), std::string(e.layer), {}});
        // The reference holds only while m_nodes does not grow; nothing below may add a node
        // before the last use of box.
        TDxfBox& box = m_nodes.back().box;
        const auto all = [&](int slotCount, bool inPlane, double defaultZ) {
            for (int slot = 0; slot < slotCount; ++slot)
                for (const TEntity::TSlotPoint& p : e.points[static_cast<size_t>(slot)])
                    IncludeThick(box, e.Place(p, inPlane, defaultZ), e.thickness, e.normal);
        };
        switch (kind) {
        case kLine: all(2, false, 0); break;
        case k3dFace: all(4, false, 0); break;
        case kSolid: all(4, true, e.elevation); break;
        case kCircle:
        case kArc: {
            if (e.points[0].empty())
                break;
            const TPoint3d centre = e.Place(e.points[0].front(), true, e.elevation);
            // An arc that gives no end angle is taken as a full circle.
            if (kind == kCircle || !e.hasEndAngle) {
                IncludeSector(box, centre, e.radius, 0, 360, false, e.frame, e.thickness, e.normal);
            } else {
                const double start = NormalizedDegrees(e.startAngle);
                // An arc from 350 to 10 degrees gives 10 - 350 = -340, and with 360 added a sweep
                // of 20 through 0.
                double sweep = NormalizedDegrees(e.endAngle) - start;
                if (sweep < 0)
                    sweep += 360;
                // An arc's box takes in its centre too, so a short arc of large radius gets a box
                // that reaches back to the centre.
                IncludeSector(box, centre, e.radius, start, sweep, true, e.frame, e.thickness, e.normal);
            }
            break;
        }
        case kPolyline: {
            // Its own point only carries the elevation of a planar polyline's vertices.
            TPolyline polyline;
            // An index rather than a pointer, since m_nodes may move its elements when it grows.
            polyline.node = m_nodes.size() - 1;
            // The vertices of these polylines are world coordinates and are taken as they stand,
            // with no elevation, thickness or bulge.
            polyline.world = (e.flags & kDxfWorldPolylineFlags) != 0;
            polyline.frame = e.frame;
            polyline.normal = e.normal;
            // The z of the polyline's own point goes before the elevation of group 38, which
            // serves only when that z is absent.
            polyline.elevation = !e.points[0].empty() && e.points[0].front().has[2] ? e.points[0].front().v[2]
                                                                                     : e.elevation;
            polyline.thickness = e.thickness;
            polyline.closed = (e.flags & kDxfClosedFlag) != 0;
            m_polyline = polyline;
            break;
        }
        default: {
            // LWPOLYLINE: its vertices at its elevation, and the arcs of its bulges.
            all(1, true, e.elevation);
            const std::vector<TEntity::TSlotPoint>& vertices = e.points[0];
            const size_t n = vertices.size();
            // Four vertices make three arcs when open and four when closed, the last from vertex 3
            // to (3 + 1) % 4 = 0. Fewer than two are handled apart, because n - 1 would wrap round
            // for n = 0.
            const size_t arcs = n < 2 ? 0 : ((e.flags & kDxfClosedFlag) ? n : n - 1);
            for (size_t i = 0; i < arcs; ++i)
                IncludeBulge(box, TEntity::Local(vertices[i], e.elevation), TEntity::Local(vertices[(i + 1) % n], e.elevation),
                             e.BulgeOf(i), e.frame, e.thickness, e.normal);
            break;
        }
        }
        return;
    }
    if (kind == kVertex && m_polyline) {
        if ((e.flags & kDxfFaceRecordFlag) && !(e.flags & kDxfMeshVertexFlag))
            return;
        TPolyline& polyline = *m_polyline;
        TDxfBox& box = m_nodes[polyline.node].box;
        for (const TEntity::TSlotPoint& p : e.points[0]) {
            if (polyline.world) {
                box.Include(e.Place(p, false, 0));
                continue;
            }
            // The vertex's own z is left out: in a planar polyline the one elevation holds for all
            // vertices.
            const TPoint3d local{p.v[0], p.v[1], polyline.elevation};
            IncludeThick(box, FrameRotateVector(polyline.frame, local), polyline.thickness, polyline.normal);
            // A bulge belongs to the vertex where its arc starts, so the arc can be added only now
            // that the next vertex is known.
            if (polyline.last)
                IncludeBulge(box, polyline.last->first, local, polyline.last->second, polyline.frame,
                             polyline.thickness, polyline.normal);
            // Kept in the polyline's plane, before the rotation, as IncludeBulge expects; first is
            // set once and waits for EndPolyline.
            polyline.last = std::pair{local, e.BulgeOf(0)};
            if (!polyline.first)
                polyline.first = polyline.last;
        }
        return;
    }
    if (kind == kSeqEnd) {
        EndPolyline();
        return;
    }
    // Entities that make no box of their own widen the one before them; a point exactly at the
    // origin is taken as a placeholder, not a place. Entities the format added after R12 give only
    // their first point, as their other point groups are often directions.
    const int slotCount = IsDxfR12Entity(keyword) ? 7 : 1;
    TDxfBox& box = m_nodes.back().box;
    for (int slot = 0; slot < slotCount; ++slot) {
        // A DIMENSION mixes both systems: slots 1 and 2 lie in its object plane, the other slots
        // are world coordinates.
        const bool inPlane = planar || (keyword == "DIMENSION" && (slot == 1 || slot == 2));
        for (const TEntity::TSlotPoint& p : e.points[static_cast<size_t>(slot)]) {
            const TPoint3d placed = e.Place(p, inPlane, e.elevation);
            if (!placed.IsZero())
                IncludeThick(box, placed, e.thickness, e.normal);
        }
    }
}

void TDxfReader::ProcessHeader(size_t first, size_t end)
{
    // The header holds no group 0 of its own, so it arrives as one run, and a variable's groups
    // reach up to the next group 9.
    for (size_t i = first; i + 1 < end; ++i) {
        if (m_pairs[i].code == 9 && m_pairs[i].value == "$INSUNITS") {
            for (size_t j = i + 1; j < end && m_pairs[j].code != 9; ++j)
                if (m_pairs[j].code == 70)
                    m_notes.units = ParseDxfInteger(m_pairs[j].value);
            continue;
        }
        if (m_pairs[i].code != 9 || m_pairs[i].value != "$EXTMIN")
            continue;
        // Groups 10, 20 and 30 go to axes 0, 1 and 2 by code / 10 - 1. Finish starts from this
        // point when it looks for the lowest coordinate.
        TPoint3d minimum;
        for (size_t j = i + 1; j < end && m_pairs[j].code != 9; ++j)
            if (m_pairs[j].code == 10 || m_pairs[j].code == 20 || m_pairs[j].code == 30)
                minimum[m_pairs[j].code / 10 - 1] = Number(j);
        m_drawingMin = minimum;
    }
}

void TDxfReader::ProcessTable(size_t first, size_t end)
{
    m_table = kNoTable;
    // The first group 2 with a known name decides the type. A table of another type stays
    // kNoTable: its entries must still have a name, but none is kept.
    for (size_t i = first + 1; i < end && m_table == kNoTable; ++i)
        if (m_pairs[i].code == 2)
            m_table = ClassifyTable(m_pairs[i].value);
    if (m_table == kLayer) {
        m_notes.hasLayerTable = true;
        // Every entry is read: the table's count (group 70) is a writer's hint, often short.
        if (m_method != kDxfByEntity) {
            // A further LAYER table starts the list again instead of adding to it.
            m_records.clear();
            m_layerRecords = true;
        }
    }
}

void TDxfReader::ProcessTableEntry(size_t first, size_t end)
{
    std::optional<std::string_view> name;
    std::optional<int32_t> colour;
    for (size_t i = first + 1; i < end; ++i) {
        if (m_pairs[i].code == 2 && !name)
            name = m_pairs[i].value;
        else if (m_pairs[i].code == 62 && !colour) {
            const long long value = ParseDxfInteger(m_pairs[i].value).value_or(0);
            // The clamp keeps a value beyond 32 bits from wrapping round into some other colour;
            // an unreadable one counts as 0.
            colour = static_cast<int32_t>(std::clamp<long long>(value, std::numeric_limits<int32_t>::min(),
                                                                std::numeric_limits<int32_t>::max()));
        }
    }
    // The name is demanded before the table and the method are looked at, so a nameless entry in
    // any table ends the read, whatever the method.
    if (!name)
        Fail(QStringLiteral("line %1: the table entry %2 has no name (group 2)")
                 .arg(DxfCodeLine(first))
                 .arg(QuotedDxfValue(m_pairs[first].value)),
             QStringLiteral("Group #2 expected, Line No %1").arg(DxfValueLine(first)));
    if (m_table != kLayer || m_method == kDxfByEntity || !m_layerRecords)
        return;
    // A layer without a colour group gets -1, so a merge by colour puts all such layers together.
    m_records.push_back({std::string(*name), colour.value_or(-1), {}});
}

void TDxfReader::ProcessObject(size_t first, size_t end)
{
    const std::string_view word = m_pairs[first].value;
    switch (ClassifyControl(word)) {
    case kEof: m_done = true; return;
    case kSection:
        // The name is taken from the pair right after SECTION; one that is not in the list gives
        // kNoSection, and the objects inside are then passed over.
        m_section = first + 1 < end ? ClassifySection(m_pairs[first + 1].value) : kNoSection;
        if (m_section == kHeader)
            ProcessHeader(first + 2, end);
        return;
    case kEndSection:
        m_section = kNoSection;
        EndPolyline();
        return;
    case kTable: ProcessTable(first, end); return;
    case kEndTable: m_table = kNoTable; return;
    default: break;
    }
    // Objects in BLOCKS match neither test, so the entities of a block definition make no boxes;
    // an INSERT among the entities adds only its own points.
    if (m_section == kTables)
        ProcessTableEntry(first, end);
    else if (m_section == kEntities)
        ProcessEntity(word, first + 1, end);
}

void TDxfReader::Finish(std::vector<TDxfImportRecord>& records)
{
    // What entities ahead of the first node added to it goes as well.
    m_nodes.erase(m_nodes.begin()); // the placeholder
    for (const TNode& node : m_nodes)
        if (node.box.IsEmpty())
            ++m_notes.withoutPoint[node.entity];
    if (m_method == kDxfByEntity) {
        records.clear();
        records.reserve(m_nodes.size());
        for (const TNode& node : m_nodes) {
            TDxfImportRecord record{node.entity, -1, {}};
            const TPoint3d size = node.box.GetSize();
            // Counts the axes along which the box has a size: a line along x from 0 to 5 has one
            // and its record stays without a box, a flat face of 5 by 3 has two and keeps its box.
            const int extents = (size.x != 0) + (size.y != 0) + (size.z != 0);
            if (!node.box.IsEmpty() && extents >= 2)
                record.box = node.box;
            else if (!node.box.IsEmpty())
                ++m_notes.withoutExtent[node.entity];
            records.push_back(std::move(record));
        }
    } else {
        // The first record of a name takes the nodes of that layer.
        std::unordered_map<std::string_view, size_t> byName;
        byName.reserve(m_records.size());
        // emplace leaves an existing key alone, so the first record of a name wins. The keys are
        // views of the records' names: no name may change and m_records may not grow until the
        // last lookup, which is why the renaming by colour comes later.
        for (size_t i = 0; i < m_records.size(); ++i)
            byName.emplace(m_records[i].name, i);
        const std::string* lastLayer = nullptr;
        TDxfImportRecord* lastRecord = nullptr;
        for (const TNode& node : m_nodes) {
            // A run of nodes on the same layer needs one lookup; both pointers stay good because
            // neither list changes its elements' places in this loop.
            if (!lastLayer || *lastLayer != node.layer) {
                const auto it = byName.find(node.layer);
                lastRecord = it == byName.end() ? nullptr : &m_records[it->second];
                lastLayer = &node.layer;
            }
            if (node.box.IsEmpty())
                continue;
            if (lastRecord) {
                lastRecord->box.Include(node.box);
            } else {
                // A node whose layer has no entry in the table reaches no record and is only
                // counted in the notes.
                m_notes.layersWithoutRecord.insert(node.layer);
                ++m_notes.onLayersWithoutRecord[node.entity];
            }
        }
        if (m_method == kDxfByColor) {
            std::unordered_map<int32_t, size_t> firstOfColor;
            for (size_t i = 0; i < m_records.size(); ++i) {
                TDxfImportRecord& record = m_records[i];
                if (IsEmptyImportRecord(record))
                    continue;
                // With layers A and B both of colour 5, A's box takes in B's and B's is emptied. B
                // stays in the list, so its length and order do not change, and only A is renamed,
                // to "COLOR #5".
                const auto [it, fresh] = firstOfColor.emplace(record.color, i);
                if (!fresh) {
                    m_records[it->second].box.Include(record.box);
                    record.box = {};
                }
            }
            for (TDxfImportRecord& record : m_records)
                if (!IsEmptyImportRecord(record))
                    record.name = "COLOR #" + std::to_string(record.color);
        }
        records = std::move(m_records);
    }
    m_nodes.clear();

    // Nothing may lie below 0: the drawing's minimum, lowered to what the records reach, moves
    // every record by what it has below 0.
    TPoint3d minimum = m_drawingMin;
    for (const TDxfImportRecord& record : records)
        if (!IsEmptyImportRecord(record))
            for (int k = 0; k < 3; ++k)
                minimum[k] = std::min(minimum[k], record.box.lo[k]);
    // A drawing minimum of -2 and a box that starts at -5 give a minimum of -5 and so a shift of
    // 5, while a positive minimum shifts nothing. One shift serves all records, which keeps their
    // places relative to each other.
    TPoint3d shift;
    for (int k = 0; k < 3; ++k)
        shift[k] = minimum[k] < 0 ? -minimum[k] : 0.0;
    // Then into metres, when the drawing names its unit.
    const double metres = m_notes.units ? DxfUnitInMetres(*m_notes.units).value_or(1.0) : 1.0;
    for (TDxfImportRecord& record : records)
        if (!IsEmptyImportRecord(record)) {
            // The shift is in drawing units, so it has to be added before the factor is applied.
            record.box.lo = (record.box.lo + shift) * metres;
            record.box.hi = (record.box.hi + shift) * metres;
            // Finite coordinates can still overflow in the sum or the product. The throw comes
            // after records was filled, and ReadBytes clears it again.
            if (!IsFinitePoint(record.box.lo) || !IsFinitePoint(record.box.hi))
                Fail(QStringLiteral("the drawing reaches beyond any length in metres"));
        }
}

int TDxfReader::ReadBytes(std::string_view bytes, int32_t method, std::vector<TDxfImportRecord>& records,
                          TDxfReadFailure& failure)
{
    *this = TDxfReader();
    // A fresh reader has just replaced the old state, so one reader can be used for several
    // drawings; records is emptied too, so nothing of an earlier call is left.
    records.clear();
    m_method = method;
    try {
        // Tested before the split, as a binary file would otherwise be cut into lines and reported
        // as a bad group code.
        if (bytes.starts_with(kDxfBinarySentinel))
            Fail(QStringLiteral("line 1: a binary DXF file; only ASCII DXF is read"));
        if (TrimDxfText(bytes).empty())
            Fail(QStringLiteral("line 1: the file is empty"));
        m_pairs = SplitDxfPairs(bytes);
        m_notes.text = TDxfTextCodec::FromPairs(m_pairs);
        size_t eof = m_pairs.size();
        // Codes are checked only until EOF is found, so other text after it does not make the read
        // fail.
        for (size_t i = 0; i < m_pairs.size() && eof == m_pairs.size(); ++i) {
            if (!m_pairs[i].validCode)
                Fail(QStringLiteral("line %1: a group code (an integer) expected, found %2")
                         .arg(DxfCodeLine(i))
                         .arg(m_pairs[i].codeText.empty() ? QStringLiteral("nothing")
                                                         : QuotedDxfValue(m_pairs[i].codeText)));
            if (m_pairs[i].code == 0 && m_pairs[i].value == "EOF")
                eof = i;
        }
        if (eof == m_pairs.size()) {
            // A last line without a line end counts too: "0\nENDSEC" has one line end and two
            // lines.
            const size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
                                 (bytes.back() == '\n' ? 0 : 1);
            Fail(QStringLiteral("line %1: the file ends before \"EOF\"").arg(lines));
        }
        // Entities that only widen the node before them use m_nodes.back(), which needs a node
        // even when one of them comes first.
        m_nodes.push_back({"None", {}, {}});
        size_t first = 0;
        // Pairs ahead of the first group 0, such as 999 comments, belong to no object.
        while (first < eof && m_pairs[first].code != 0)
            ++first;
        // The EOF pair found above is itself a group 0, so it becomes an object and sets m_done;
        // without that earlier check the loop could run past the last pair.
        while (!m_done) {
            size_t end = first + 1;
            while (end < m_pairs.size() && m_pairs[end].code != 0)
                ++end;
            ProcessObject(first, end);
            first = end;
        }
        Finish(records);
    } catch (const TDxfFailure& f) {
        failure.where = f.where;
        failure.notice = f.notice;
        records.clear();
        m_nodes.clear();
        m_records.clear();
        m_pairs.clear();
        return 0;
    }
    // The pairs are views into the caller's bytes, which may be gone once this returns.
    m_pairs.clear();
    return 1;
}

int TDxfReader::Read(const QString& path, int32_t method, std::vector<TDxfImportRecord>& records,
                     TDxfReadFailure& failure)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        records.clear();
        // There is no place in the drawing to name, so where stays empty and the notice carries
        // the path and the system's error.
        failure = {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
        return 0;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it has when reading breaks off, so only this test tells a cut file from
    // a whole one.
    if (file.error() != QFileDevice::NoError) {
        records.clear();
        failure = {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
        return 0;
    }
    return ReadBytes(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), method, records,
                     failure);
}

int ReadDxfDrawing(const QString& path, int32_t method, std::vector<TDxfImportRecord>& records,
                   TDxfReadFailure& failure, TDxfDrawingNotes* notes)
{
    TDxfReader reader;
    const int result = reader.Read(path, method, records, failure);
    // Handed over after a failed read as well; they then hold what was noted up to the failure.
    if (notes)
        *notes = reader.GetNotes();
    return result;
}
