/*
 * Turns the model's object records into triangles and writes them as binary or ASCII STL.
 * ExportStl sets aside records without finite geometry, then either fills one file or plans one
 * file per object, settles names and collisions, asks once about replacing files and only then
 * writes. WriteStlFile drives the stream in a fixed order of header, facets and footer, because
 * the binary footer goes back to fill in the count that the header left at zero.
 * WriteStlObjectFacets picks a builder by shape, and every builder but WriteFlatSlab leaves
 * winding and normal to WriteStlOrientedFacet.
 */
#include "exchange/StlExport.h"

#include "exchange/ExportRecords.h"

#include "document/NodeRoles.h"
#include "document/PreprocModelData.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/shapes/GeomFlat.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QtEndian>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <vector>

namespace {

// Also the offset of the binary facet count: WriteHeader pads up to it and WriteFooter seeks back
// to it.
constexpr qint64 kStlHeaderBytes = 80;
constexpr double kDegree = std::numbers::pi / 180.0;

bool IsFinitePoint(const TPoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Puts one underscore for each control character. A line break in a name would otherwise split the
// "solid" line of an ASCII file.
QString WithoutControls(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return text;
}

// The half extents of the record's box along two of its own axes and the full one along the third.
double BoxExtentAlong(const CPreprocObj& record, int localAxis)
{
    // The result is the full size, which callers halve where they need a radius. A local axis
    // without a matching box axis gives 0, so the shape goes flat along it instead of the box
    // being asked for a negative axis.
    const int parent = record.m_frame.GetLocalAxis(localAxis);
    return parent < 0 ? 0.0 : record.m_box.Size(parent);
}

// A plate or disk: its box grown across its plane, with the axis normals.
int32_t WriteFlatSlab(const CPreprocObj& record, CStlFacetStream& stream, double thickness)
{
    TBox3d box = record.m_box;
    // Half the thickness goes to each side: a plate at z = 1 with thickness 0.2 spans 0.9 to 1.1.
    // Without a matching box axis the box is written as it is.
    const int across = record.m_frame.GetLocalAxis(2);
    if (across >= 0) {
        box.Min(across) -= thickness / 2;
        box.Max(across) += thickness / 2;
    }
    TPoint3d c[8];
    GetStlBoxCorners(box, c);
    // Each row is a strip, split into (q0, q1, q2) and (q2, q1, q3). Row 0 starts with corners 0,
    // 4, 2: its edges run along z and y, and z x y is -x, the first normal. A row and its normal
    // must change together, since nothing corrects the winding here.
    const int quads[6][4] = {{0, 4, 2, 6}, {1, 3, 5, 7}, {0, 1, 4, 5}, {2, 6, 3, 7}, {0, 2, 1, 3}, {4, 5, 6, 7}};
    const TPoint3d normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        const int* q = quads[f];
        stream.WriteStlFacet(normals[f], c[q[0]], c[q[1]], c[q[2]]);
        stream.WriteStlFacet(normals[f], c[q[2]], c[q[1]], c[q[3]]);
    }
    return 12;
}

// Replaces the round side by 16 flat strips between two rings and closes each end with a fan
// around its centre. The half extents along local axes 0 and 1 are taken separately, so the
// section may be an ellipse.
int32_t WriteCylinder(const CPreprocObj& record, CStlFacetStream& stream)
{
    const TPoint3d centre[2] = {GetRecordShapePoint(record, 0), GetRecordShapePoint(record, 1)};
    const TPoint3d ex = GetLocalDirection(record.m_frame, 0) * (BoxExtentAlong(record, 0) / 2);
    const TPoint3d ey = GetLocalDirection(record.m_frame, 1) * (BoxExtentAlong(record, 1) / 2);
    TPoint3d ring[2][16];
    for (int e = 0; e < 2; ++e)
        for (int k = 0; k < 16; ++k)
            ring[e][k] = centre[e] + ex * std::cos(k * 22.5 * kDegree) + ey * std::sin(k * 22.5 * kDegree);
    for (int k = 0; k < 16; ++k) {
        // n wraps so that the last strip meets the first, and o is the ring point half a turn
        // away, on the inner side of the strip, which turns the side facets outward. For k = 15, n
        // is 0 and o is 7.
        const int n = (k + 1) % 16, o = (k + 8) % 16;
        WriteStlOrientedFacet(stream, centre[1], centre[0], ring[0][k], ring[0][n]);
        WriteStlOrientedFacet(stream, centre[0], centre[1], ring[1][k], ring[1][n]);
        WriteStlOrientedFacet(stream, ring[0][o], ring[0][k], ring[0][n], ring[1][k]);
        WriteStlOrientedFacet(stream, ring[0][o], ring[1][k], ring[0][n], ring[1][n]);
    }
    // Each of the 16 steps writes one facet per end and two for the side.
    return 64;
}

// Builds a dome from eight rings, a fan that closes the base and a fan up to the apex. The last
// ring stops at 78.75 degrees; at 90 its points would all fall together and give facets without
// area.
int32_t WriteCap(const CPreprocObj& record, CStlFacetStream& stream)
{
    const TPoint3d base = GetRecordShapePoint(record, 0), apex = GetRecordShapePoint(record, 1);
    const TPoint3d ex = GetLocalDirection(record.m_frame, 0) * (BoxExtentAlong(record, 0) / 2);
    const TPoint3d ey = GetLocalDirection(record.m_frame, 1) * (BoxExtentAlong(record, 1) / 2);
    const TPoint3d ez = GetLocalDirection(record.m_frame, 2) * BoxExtentAlong(record, 2);
    TPoint3d ring[8][16];
    for (int k = 0; k < 8; ++k) {
        const double t = k * 11.25 * kDegree;
        for (int m = 0; m < 16; ++m) {
            const double f = m * 22.5 * kDegree;
            // The ring shrinks with cos t and rises with sin t: k = 0 is the rim in the base
            // plane, and at k = 4 (45 degrees) both factors are about 0.707.
            ring[k][m] = base + ex * (std::cos(t) * std::cos(f)) + ey * (std::cos(t) * std::sin(f)) + ez * std::sin(t);
        }
    }
    for (int m = 0; m < 16; ++m) {
        const int n = (m + 1) % 16, o = (m + 8) % 16;
        WriteStlOrientedFacet(stream, apex, base, ring[0][m], ring[0][n]);
        for (int k = 1; k < 8; ++k) {
            // The two facets share the diagonal from ring[k][m] to ring[k - 1][n]. The reference
            // lies across the dome on the lower ring, so both turn outward.
            WriteStlOrientedFacet(stream, ring[k - 1][o], ring[k][m], ring[k - 1][m], ring[k - 1][n]);
            WriteStlOrientedFacet(stream, ring[k - 1][o], ring[k][m], ring[k][n], ring[k - 1][n]);
        }
        WriteStlOrientedFacet(stream, ring[0][o], ring[7][m], ring[7][n], apex);
    }
    // Each of the 16 steps writes 1 base facet, 7 bands of 2 and 1 apex facet.
    return 256;
}

// Facets (A, B, C) with reference point P, as vertex indices.
struct TIndexedFacet
{
    // p must be a vertex off the facet's plane, on the inner side of the solid.
    int a, b, c, p;
};

// p alone decides which way is outward, so the tables suit convex solids. The vertex count must
// cover each index in the table and stay within the 6 places of v.
int32_t WriteVertexShape(const CPreprocObj& record, CStlFacetStream& stream, const TIndexedFacet* facets, int count,
                         int vertices)
{
    TPoint3d v[6];
    for (int i = 0; i < vertices; ++i)
        v[i] = GetRecordShapePoint(record, i);
    for (int f = 0; f < count; ++f)
        WriteStlOrientedFacet(stream, v[facets[f].p], v[facets[f].a], v[facets[f].b], v[facets[f].c]);
    return count;
}

// Vertices 0, 2, 4 form one triangular end and 1, 3, 5 the other; three quads of two facets join
// them, 2 + 6 = 8. The winding of an entry is free, because WriteStlOrientedFacet swaps b and c as
// p requires. The counts passed in WriteStlObjectFacets must follow the table lengths.
constexpr TIndexedFacet kPrism[] = {{0, 2, 1, 4}, {2, 3, 1, 4}, {4, 2, 3, 0}, {4, 3, 5, 0},
                                    {4, 2, 0, 1}, {1, 3, 5, 0}, {4, 1, 0, 2}, {4, 1, 5, 2}};
constexpr TIndexedFacet kTetrahedron[] = {{0, 1, 3, 2}, {0, 2, 3, 1}, {1, 2, 3, 0}, {1, 2, 0, 3}};
// Vertices 0 to 3 are the base, split along 1-2 with 3 diagonally opposite 0, and 4 is the apex.
constexpr TIndexedFacet kPyramid[] = {{0, 1, 2, 4}, {1, 2, 3, 4}, {0, 1, 4, 2}, {2, 3, 4, 0}, {1, 3, 4, 0}, {0, 2, 4, 1}};

// Corners 0-3 and the same moved by the offset as corners 4-7.
int32_t WriteExtrudedQuad(CStlFacetStream& stream, const TPoint3d quad[4], const TPoint3d& low, const TPoint3d& high)
{
    // WriteStlBoxFacets expects corners numbered by bits, so the quad must come with corner 3
    // diagonally opposite corner 0, not in the order of a walk around it.
    TPoint3d c[8];
    for (int i = 0; i < 4; ++i) {
        c[i] = quad[i] + low;
        c[i + 4] = quad[i] + high;
    }
    WriteStlBoxFacets(stream, c);
    return 12;
}

} // namespace

// The device is held by reference and the table by pointer, so both must outlive the stream. A
// null table leaves coordinates unconverted.
CStlFacetStream::CStlFacetStream(QIODevice& device, bool binary, const CUnitsTable* units, int32_t unit)
    : m_device(device), m_binary(binary), m_units(units), m_unit(unit)
{
}

void CStlFacetStream::WriteHeader(const QString& solidName)
{
    if (m_binary) {
        // The 17 characters and 63 zeros make 80 bytes, and 4 more zeros hold the place of the
        // count. The text does not start with "solid", the word by which many readers recognise
        // ASCII.
        QByteArray header("FernixModel solid");
        header.append(kStlHeaderBytes - header.size(), '\0');
        header.append(4, '\0');
        m_device.write(header);
    } else {
        m_device.write("solid " + WithoutControls(solidName).toUtf8() + "\n");
    }
}

void CStlFacetStream::WriteFooter()
{
    if (m_binary) {
        char count[4];
        qToLittleEndian(static_cast<uint32_t>(m_count), count);
        // Needs a seekable device whose header was written at position 0. Afterwards the position
        // is behind the last facet again.
        const qint64 end = m_device.pos();
        m_device.seek(kStlHeaderBytes);
        m_device.write(count, 4);
        m_device.seek(end);
    } else {
        m_device.write("endsolid\n");
    }
}

TPoint3d CStlFacetStream::ToUnit(const TPoint3d& p) const
{
    if (!m_units)
        return p;
    return {m_units->FromSIInUnit(CUnitsTable::qLength, m_unit, p.x), m_units->FromSIInUnit(CUnitsTable::qLength, m_unit, p.y),
            m_units->FromSIInUnit(CUnitsTable::qLength, m_unit, p.z)};
}

void CStlFacetStream::WriteStlFacet(const TPoint3d& normal, const TPoint3d& a, const TPoint3d& b, const TPoint3d& c)
{
    // Counted in ASCII too, because WriteStlFile uses the count to recognise a file without
    // facets.
    ++m_count;
    // Only the points are converted; the normal is a direction and has no unit.
    const TPoint3d v[3] = {ToUnit(a), ToUnit(b), ToUnit(c)};
    if (m_binary) {
        // The 12 floats fill 48 bytes; the last 2, the format's attribute field, stay zero.
        char record[50] = {};
        const float values[12] = {float(normal.x), float(normal.y), float(normal.z), float(v[0].x), float(v[0].y),
                                  float(v[0].z),   float(v[1].x),   float(v[1].y),   float(v[1].z), float(v[2].x),
                                  float(v[2].y),   float(v[2].z)};
        for (int i = 0; i < 12; ++i)
            qToLittleEndian(values[i], record + 4 * i);
        m_device.write(record, 50);
        return;
    }
    char line[160];
    QByteArray text;
    // The values pass through float as in the binary form, then %g keeps six significant digits:
    // 1234.5678 is written as 1234.57.
    std::snprintf(line, sizeof line, "facet normal %g %g %g\nouter loop\n", double(float(normal.x)),
                  double(float(normal.y)), double(float(normal.z)));
    text += line;
    for (const TPoint3d& p : v) {
        std::snprintf(line, sizeof line, "vertex %g %g %g\n", double(float(p.x)), double(float(p.y)), double(float(p.z)));
        text += line;
    }
    text += "endloop\nendfacet\n";
    m_device.write(text);
}

void GetStlBoxCorners(const TBox3d& box, TPoint3d corners[8])
{
    for (int k = 0; k < 8; ++k)
        corners[k] = {k & 1 ? box.xmax : box.xmin, k & 2 ? box.ymax : box.ymin, k & 4 ? box.zmax : box.zmin};
}

void WriteStlOrientedFacet(CStlFacetStream& stream, const TPoint3d& p, const TPoint3d& a, const TPoint3d& b,
                           const TPoint3d& c)
{
    TPoint3d n = CrossProduct(b - a, c - a);
    const double length = n.Length();
    // A facet without area keeps a zero normal rather than one that is no number.
    n = length > 0 ? n * (1.0 / length) : TPoint3d{};
    // With A = (0,0,0), B = (1,0,0), C = (0,1,0) and P = (0,0,1), n is (0,0,1) and the product is
    // -1, so the normal becomes (0,0,-1). Swapping B and C keeps the winding in step with the
    // turned normal. A zero normal gives 0 and leaves the order as it came.
    if (DotProduct(a - p, n) < 0)
        stream.WriteStlFacet(n * -1.0, a, c, b);
    else
        stream.WriteStlFacet(n, a, b, c);
}

void WriteStlBoxFacets(CStlFacetStream& stream, const TPoint3d corners[8])
{
    // Each quad walks around its face, so the cut along q0-q2 gives two facets that do not
    // overlap. opposite is a corner off that face. The corners need not be aligned with the axes:
    // WriteExtrudedQuad passes slanted ones.
    const struct
    {
        int quad[4];
        int opposite;
    } faces[6] = {{{0, 4, 6, 2}, 1}, {{1, 3, 7, 5}, 0}, {{0, 1, 5, 4}, 2},
                  {{2, 6, 7, 3}, 0}, {{0, 2, 3, 1}, 4}, {{4, 5, 7, 6}, 0}};
    for (const auto& face : faces) {
        const int* q = face.quad;
        const TPoint3d& p = corners[face.opposite];
        WriteStlOrientedFacet(stream, p, corners[q[0]], corners[q[1]], corners[q[2]]);
        WriteStlOrientedFacet(stream, p, corners[q[0]], corners[q[2]], corners[q[3]]);
    }
}

bool IsStlExportable(const CPreprocObj& record)
{
    const TBox3d& b = record.m_box;
    return record.m_pComp && IsFinitePoint(b.GetMin()) && IsFinitePoint(b.GetMax()) &&
           IsFinitePoint(record.m_frame.translation);
}

// A shape whose data is absent writes nothing and returns 0; that is no error here, and
// WriteStlFile decides what a file without facets means.
int32_t WriteStlObjectFacets(const CPreprocObj& record, CStlFacetStream& stream)
{
    if (!record.m_pComp || !record.m_pComp->GetShape())
        return 0;
    double thickness = 0.0;
    switch (record.m_nShape) {
    case kShapeRect:
    case kShapeDisk:
        return GetRecordThickness(record, thickness) ? WriteFlatSlab(record, stream, thickness) : 0;
    case kShapeBox: {
        TPoint3d c[8];
        GetStlBoxCorners(record.m_box, c);
        WriteStlBoxFacets(stream, c);
        return 12;
    }
    case kShapeBaffle: {
        const auto* baffle = dynamic_cast<const CGeom_Baffle*>(record.m_pComp->GetShape());
        if (!baffle || !GetRecordThickness(record, thickness))
            return 0;
        TPoint3d quad[4];
        baffle->GetCorners(record.m_frame, quad);
        // The quad is the middle surface, moved by half the thickness to either side along local
        // axis 1.
        const TPoint3d half = GetLocalDirection(record.m_frame, 1) * (thickness / 2);
        return WriteExtrudedQuad(stream, quad, half * -1.0, half);
    }
    case kShapeCylinder:
        return WriteCylinder(record, stream);
    case kShapePrism:
        return WriteVertexShape(record, stream, kPrism, 8, 6);
    case kShapeTetrahedron:
        return WriteVertexShape(record, stream, kTetrahedron, 4, 4);
    case kShapePyramid:
        return WriteVertexShape(record, stream, kPyramid, 6, 5);
    case kShapeCap:
        return WriteCap(record, stream);
    case kShapeIBlock: {
        const auto* block = dynamic_cast<const CGeom_IBlock*>(record.m_pComp->GetShape());
        if (!block)
            return 0;
        TPoint3d quad[4];
        block->GetCorners(record.m_frame, quad);
        // Grows to one side only: the quad itself is the low face, and the high one lies the
        // incline away along local axis 2.
        return WriteExtrudedQuad(stream, quad, {}, GetLocalDirection(record.m_frame, 2) * block->GetIncline());
    }
    default:
        return 0;
    }
}

namespace {

// path stays empty until ExportStl has settled the name. The records are borrowed from the model,
// which must outlive this list.
struct TStlFile
{
    QString path;
    QString solidName;
    QString nodePath; // as the user reads it, for messages
    std::vector<const CPreprocObj*> records;
};

QString RecordName(const CPreprocObj& record)
{
    return record.m_pComp ? record.m_pComp->GetName() : QString();
}

// One file: saved whole or not at all; a file without facets is not made.
bool WriteStlFile(const TStlFile& file, bool binary, const CUnitsTable* units, int32_t unit, bool keepEmpty,
                  QStringList& problems)
{
    QSaveFile out(file.path);
    if (!out.open(QIODevice::WriteOnly)) {
        problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.path), out.errorString());
        return false;
    }
    CStlFacetStream stream(out, binary, units, unit);
    stream.WriteHeader(file.solidName);
    for (const CPreprocObj* record : file.records)
        WriteStlObjectFacets(*record, stream);
    stream.WriteFooter();
    // No facets is not a problem, hence true. Nothing is committed, so a file already at that path
    // stays as it was.
    if (stream.GetFacetCount() == 0 && !keepEmpty) {
        out.cancelWriting();
        return true;
    }
    // Single writes are not checked where they happen; a failure shows here. Until commit
    // succeeds, the previous file at the path is untouched.
    if (out.error() != QFileDevice::NoError || !out.commit()) {
        problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.path), out.errorString());
        return false;
    }
    return true;
}

// The object's path as a file-name part ("-A-B"): below the room's interior for what lies in it,
// else below the root; each name cleaned, empty when a name would step out of the folder.
QString FileNamePart(const CNodeObj* node, const CNodeObj* root)
{
    // Starting from the interior keeps the names above it out of the file name.
    if (const auto* package = dynamic_cast<const CPackageObj*>(root))
        if (const CNodeObj* interior = package->GetInterior(); interior && IsNodeInSubtree(node, interior))
            root = interior;
    // A control character as separator lets a name contain a slash without being split. The
    // slashes are replaced only afterwards, so "a/b" inside "G" becomes "-G-a_b".
    constexpr QChar kSeparator(0x1F);
    const QStringList names = GetNodePathSep(node, root, kSeparator).split(kSeparator, Qt::SkipEmptyParts);
    QString part;
    for (QString name : names) {
        name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
        name = WithoutControls(name);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            return {};
        part += QLatin1Char('-') + name;
    }
    return part;
}

} // namespace

// problems must come in empty: it is not cleared here, and any entry in it makes the result false.
bool ExportStl(const QString& path, bool binary, int32_t unit, bool singleFile, const CPreprocModelData& model,
               QStringList& problems)
{
    const CUnitsTable* units = model.GetDocument().Services().Units().GetUnitsTable();
    std::vector<const CPreprocObj*> records;
    for (const auto& record : model.GetObjectRecords()) {
        if (IsStlExportable(*record))
            records.push_back(record.Get());
        else
            problems << QStringLiteral("%1: its placement or size is not a number").arg(RecordName(*record));
    }
    if (singleFile) {
        // Here a file without facets is kept. Records left out above make the result false
        // although the file was written.
        const bool written = WriteStlFile({path, QStringLiteral("FernixModel"), QString(), records}, binary, units, unit, true, problems);
        return written && problems.isEmpty();
    }

    // One file per plain object, then one per parametric object with all that it generated.
    const QFileInfo target(path);
    // For /out/part.v2.stl the folder is /out, the suffix ".stl" and the base /out/part.v2, so an
    // object B in A goes to /out/part.v2-A-B.stl.
    const QDir folder = target.absoluteDir();
    const QString suffix = target.suffix().isEmpty() ? QString() : QLatin1Char('.') + target.suffix();
    const QString base = folder.filePath(target.completeBaseName());
    const CNodeObj* root = model.GetRoot();
    std::vector<TStlFile> files;
    // Maps an ancestor to its index in parametric, as the vector may move while it grows. The
    // vector keeps the order of the records, which a map sorted by pointer would not.
    std::map<const CGroupObj*, size_t> parametricFile;
    std::vector<std::pair<const CNodeObj*, std::vector<const CPreprocObj*>>> parametric;
    // Runs parallel to files: owners[f] is the node that names files[f], so each push to one needs
    // a push to the other.
    std::vector<const CNodeObj*> owners;
    for (const CPreprocObj* record : records) {
        if (const CGroupObj* ancestor = FindParametricAncestor(record->m_pComp)) {
            const auto [it, added] = parametricFile.try_emplace(ancestor, parametric.size());
            if (added)
                parametric.push_back({ancestor, {}});
            parametric[it->second].second.push_back(record);
            continue;
        }
        files.push_back({QString(), RecordName(*record), GetNodePathSep(record->m_pComp, root, QLatin1Char('/')), {record}});
        owners.push_back(record->m_pComp);
    }
    for (const auto& [node, generated] : parametric) {
        files.push_back({QString(), node->GetName(), GetNodePathSep(node, root, QLatin1Char('/')), generated});
        owners.push_back(node);
    }

    // Different objects can lead to one name: "C" in "A-B" and "B-C" in "A" both give "-A-B-C".
    // The first keeps the file and the later one is listed, so neither overwrites the other.
    std::map<QString, QString> claimed; // file path -> the object that has it
    std::vector<const TStlFile*> toWrite;
    QStringList existing;
    for (size_t f = 0; f < files.size(); ++f) {
        TStlFile& file = files[f];
        const QString part = FileNamePart(owners[f], root);
        const QString candidate = part.isEmpty() ? QString() : QDir::cleanPath(base + part + suffix);
        if (candidate.isEmpty() || QFileInfo(candidate).absoluteDir() != folder) {
            problems << QStringLiteral("%1: its name would leave the folder").arg(file.nodePath);
            continue;
        }
        const auto [it, added] = claimed.try_emplace(candidate, file.nodePath);
        if (!added) {
            problems << QStringLiteral("%1: its file %2 is the file of %3").arg(file.nodePath, QFileInfo(candidate).fileName(), it->second);
            continue;
        }
        file.path = candidate;
        // files no longer grows at this point, so pointers into it stay valid.
        toWrite.push_back(&file);
        if (QFileInfo::exists(candidate))
            existing << QDir::toNativeSeparators(candidate);
    }
    // One question covers all files and comes before the first write, so declining leaves the disk
    // unchanged.
    if (!existing.isEmpty() &&
        AfxMessageBox(QStringLiteral("These files exist already:\n%1\n\nReplace them?").arg(existing.join(QLatin1Char('\n'))),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // The result can be ignored: a failure adds its own entry to problems, and the remaining files
    // are still written.
    for (const TStlFile* file : toWrite)
        WriteStlFile(*file, binary, units, unit, false, problems);
    return problems.isEmpty();
}
