/*
 * Takes facets from an STL file or from the caller, lays a grid of lines through their vertices,
 * marks the grid cells inside the solid and joins the marked cells into boxes. ReadStl,
 * SetTriangles and SetFromObject fill m_triangles, and each clears the grid first, so lines given
 * through SetGridLines must come after the facets. Voxelise then runs the whole chain: it uses the
 * given lines or has BuildGridLines make them, lets MarkCells fill a byte per cell, and turns the
 * runs of one sweep into m_boxes. Failures and the user's Cancel travel up as false.
 */
#include "exchange/StlImportData.h"

#include "document/ImpObjUpdater.h"
#include "exchange/StlCellRuns.h"
#include "exchange/StlFileReader.h"
#include "exchange/StlInsideCells.h"
#include "exchange/StlObject.h"
#include "foundation/AppFacade.h"
#include "model/services/ProgressServices.h"
#include "parametric/StlVoxeliser.h"
#include "platform/StringIds.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>

#include <algorithm>
#include <cmath>
#include <new>

int64_t AvailablePhysicalMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine();
        if (!line.startsWith("MemAvailable:"))
            continue;
        bool ok = false;
        // The number follows the 13 characters of the label and counts units of 1024 bytes:
        // "MemAvailable:   2048 kB" gives 2048, returned as 2097152. Text that is no number gives
        // -1.
        const qint64 kib = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kib * 1024 : -1;
    }
    return -1;
}

// The grid lines join coordinates within the same kTolerance that FindVertexLines allows between a
// vertex and its line. With a smaller tolerance there, a vertex that had joined a nearby line
// could be refused as outside the grid.
CStlImportData::CStlImportData()
    : m_lines{CStlGridLines(kTolerance), CStlGridLines(kTolerance), CStlGridLines(kTolerance)},
      m_memoryQuery(AvailablePhysicalMemory)
{
}

// Names, accuracy, unit, both volumes and the attached file survive; callers that need those fresh
// set them themselves.
void CStlImportData::Clear()
{
    m_box.SetEmpty();
    m_triangles.RemoveAll();
    m_boxes.RemoveAll();
    for (CStlGridLines& lines : m_lines)
        lines.Clear();
    m_gridLinesSet = false;
    m_error.clear();
}

void CStlImportData::Attach(QIODevice* file, const QString& path)
{
    m_file = file;
    m_path = path;
}

bool CStlImportData::Load()
{
    if (!m_file) {
        m_error = QStringLiteral("no file to read");
        return false;
    }
    return ReadStl();
}

// Clears before it looks for the file, so a call without one still drops the earlier solid,
// whereas Load returns with the old triangles in place.
bool CStlImportData::ReadStl()
{
    Clear();
    m_name = QFileInfo(m_path).completeBaseName();
    m_solidName.clear();
    if (!m_file) {
        m_error = QStringLiteral("no file to read");
        return false;
    }
    if (m_legend)
        m_legend->SetText(QStringLiteral("Object : %1").arg(m_name));
    // A second read of the same device has to start at its beginning again; a sequential device
    // cannot seek and is read from where it stands.
    if (!m_file->isSequential())
        m_file->seek(0);
    const QByteArray bytes = m_file->readAll();
    TStlReadResult read;
    // The callback returns nothing, so parsing only reports its progress and a stop request is not
    // looked at here.
    const auto progress = [this](int percent) {
        if (m_legend)
            m_legend->SetPosition(percent);
    };
    const bool ok = ParseStl(bytes, read, progress);
    // Taken over whether or not parsing succeeded, so a failed read leaves its partial triangles
    // and box together with the error text.
    m_triangles = std::move(read.triangles);
    m_solidName = read.solidName;
    m_box = read.bounds;
    m_error = read.error;
    return ok;
}

void CStlImportData::CopyToObject(CStlObject& object) const
{
    object.ReleaseNode();
    std::fill(std::begin(object.m_lineCounts), std::end(object.m_lineCounts), 0);
    object.m_name = m_name;
    object.m_box = m_box;
    object.m_triangles = m_triangles;
}

// The reference volume is the sum of the facets' own shares, computed before the copy. The box
// must be assigned after SetTriangles, which empties m_box and grows it from the vertices alone.
void CStlImportData::SetFromObject(const CStlObject& object, int32_t unit)
{
    double volume = 0.0;
    for (const TStlTriangle& t : object.m_triangles)
        volume += ImportedFacetVolume(t.vertices[0], t.vertices[1], t.vertices[2], t.normal.z);
    SetTriangles(object.m_triangles, volume);
    m_name = object.m_name;
    m_box = object.m_box;
    m_accuracy = object.m_accuracy;
    m_unit = unit;
}

// The argument must not be this object's own triangle array, because Clear empties that before the
// copy is made.
void CStlImportData::SetTriangles(const TStlTriangleArray& triangles, double referenceVolume)
{
    Clear();
    m_triangles = triangles;
    for (const TStlTriangle& t : m_triangles)
        for (const TPoint3d& v : t.vertices)
            m_box.IncludePoint(v);
    m_referenceVolume = referenceVolume;
    m_boxVolume = 0.0;
}

bool CStlImportData::SetGridLines(const std::vector<double>& x, const std::vector<double>& y,
                                  const std::vector<double>& z)
{
    const std::vector<double>* given[3] = {&x, &y, &z};
    for (int axis = 0; axis < 3; ++axis) {
        m_lines[axis].Clear();
        // Given lines all count as face lines and are neither refined nor thinned, so the grid has
        // exactly these lines, apart from coordinates that fall together within the tolerance.
        for (const double c : *given[axis])
            m_lines[axis].Insert(c, false);
    }
    // Lines that leave a vertex unmapped are not the solid's grid: the next voxelisation builds one.
    m_gridLinesSet = MapVerticesToLines();
    return m_gridLinesSet;
}

bool CStlImportData::BuildGridLines(CStlObject* object)
{
    if (m_legend) {
        m_legend->SetText(QStringLiteral("Creating Grid From Triangle Coordinates"));
        m_legend->SetPosition(0);
    }
    try {
        // This reorders m_triangles for good. Facets facing +z most come first and equal ones keep
        // their order; since the first of several close coordinates becomes the line, the order
        // here decides where lines lie.
        std::stable_sort(m_triangles.begin(), m_triangles.end(),
                         [](const TStlTriangle& a, const TStlTriangle& b) { return a.normal.z > b.normal.z; });
    } catch (const std::bad_alloc&) {
        return ReportOutOfMemory();
    }
    for (CStlGridLines& lines : m_lines)
        lines.Clear();
    const int32_t count = m_triangles.GetCount();
    std::vector<double> coordinates[3];
    std::vector<uint8_t> free[3];
    try {
        for (int axis = 0; axis < 3; ++axis) {
            coordinates[axis].reserve(size_t(count) * 3);
            free[axis].reserve(size_t(count) * 3);
        }
    } catch (const std::bad_alloc&) {
        return ReportOutOfMemory();
    }
    int shown = 0;
    for (int32_t t = 0; t < count; ++t) {
        const TStlTriangle& triangle = m_triangles[t];
        for (int axis = 0; axis < 3; ++axis) {
            const int a = (axis + 1) % 3, b = (axis + 2) % 3;
            // The facet lies in a plane across this axis when its normal has no part along the
            // other two. A normal of (0, 0, 1) makes face lines in z but free lines in x and y; a
            // zero normal makes face lines on all three axes.
            const bool perpendicular =
                std::fabs(triangle.normal[a]) <= kTolerance && std::fabs(triangle.normal[b]) <= kTolerance;
            for (const TPoint3d& v : triangle.vertices) {
                coordinates[axis].push_back(v[axis]);
                free[axis].push_back(perpendicular ? 0 : 1);
            }
        }
        // Cancel and the percentage are looked at once every 1024 facets, starting with the first.
        // On Cancel the lines are still empty, as they are filled only after this loop.
        if (m_legend && (t & 0x3FF) == 0) {
            if (m_legend->IsCancelled())
                return false;
            const int percent = static_cast<int>(int64_t(t) * 100 / count);
            if (percent > shown)
                m_legend->SetPosition(shown = percent);
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        m_lines[axis].InsertAll(coordinates[axis], free[axis]);
        coordinates[axis] = {};
        free[axis] = {};
        // Thin may drop a free line, even the last. As face lines the two ends stay, so the grid
        // keeps spanning all vertices, which FindVertexLines requires.
        m_lines[axis].MarkEndsAsFaceLines();
        if (object)
            object->m_lineCounts[axis] = m_lines[axis].GetCount();
    }
    // Refining comes first so that thinning can also remove new lines that ended up too near an
    // old one. With an accuracy of 1 and an extent of 200, gaps wider than 2 are divided and free
    // lines nearer than about 2 to the line before them go.
    for (CStlGridLines& lines : m_lines) {
        lines.Refine(m_accuracy);
        lines.Thin(m_accuracy);
    }
    if (m_legend && m_legend->IsCancelled())
        return false;
    return MapVerticesToLines();
}

bool CStlImportData::MapVerticesToLines()
{
    // Completes the facet's plane, normal · p + d = 0: a normal of (0, 0, 1) and a vertex at z = 5
    // give d = -5.
    for (TStlTriangle& t : m_triangles)
        t.d = -DotProduct(t.normal, t.vertices[0]);
    for (int axis = 0; axis < 3; ++axis)
        if (!FindVertexLines(axis, m_lines[axis].GetCoordinates()))
            return false;
    return true;
}

// Stores for each vertex the index of its line on this axis. Fails when a vertex lies outside the
// first or last line, or when there are fewer than two lines, as the search needs an interval.
bool CStlImportData::FindVertexLines(int axis, const std::vector<double>& lines)
{
    const int32_t count = static_cast<int32_t>(lines.size());
    const double tol = kTolerance;
    for (TStlTriangle& t : m_triangles) {
        const double c3[3] = {t.vertices[0][axis], t.vertices[1][axis], t.vertices[2][axis]};
        const double lowest = std::min({c3[0], c3[1], c3[2]});
        const double highest = std::max({c3[0], c3[1], c3[2]});
        const bool flat = highest - lowest <= tol;
        for (int v = 0; v < 3; ++v) {
            const double c = c3[v];
            // The first interval [L(i-1), L(i)] that holds c within the tolerance.
            const auto found = std::lower_bound(lines.begin() + std::min(count, 1), lines.end(), c - tol);
            if (found == lines.end())
                return false;
            const int32_t i = static_cast<int32_t>(found - lines.begin());
            if (i < 1 || c < lines[size_t(i - 1)] - tol)
                return false;
            int32_t index;
            if (std::fabs(lines[size_t(i)] - c) <= tol)
                index = i;
            else if (std::fabs(lines[size_t(i - 1)] - c) <= tol)
                index = i - 1;
            else if (!flat)
                index = c == lowest ? std::max(i - 1, 0) : (c == highest ? std::min(i, count - 1) : std::min(i - 1, count - 1));
            else
                index = i - 1;
            t.lines[v][axis] = index;
        }
    }
    return true;
}

bool CStlImportData::ReportOutOfMemory()
{
    AfxMessageBox(IDS_INSUFFICIENT_MEMORY_COARSER, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CStlImportData::MarkCells(std::vector<uint8_t>& cells, const std::vector<double> lines[3],
                               const TImportProgress* outer, bool showProgress)
{
    // The solid is one of several in an outer run and fills only its share of that bar. With count
    // 4 and index 1 the share is 25, so the first of 10 slices shows 25 + 25 / 10 = 27 and the
    // last shows 50.
    if (outer && outer->count != 0 && outer->sink) {
        IProgressSink& sink = *outer->sink;
        const int share = 100 / outer->count;
        int shown = -1;
        return MarkInsideCells(m_triangles, lines, cells, [&](int32_t slice, int32_t slices) {
            const int percent = share * outer->index + (slice + 1) * share / slices;
            if (percent > shown) {
                shown = percent;
                sink.SetText(FormatPercentText(outer->text, percent));
                sink.SetPosition(percent);
            }
            return !sink.IsCancelled();
        });
    }
    if (!showProgress)
        return MarkInsideCells(m_triangles, lines, cells);
    const auto worker = [&](IProgressSink& sink) {
        int shown = -1;
        const bool done = MarkInsideCells(m_triangles, lines, cells, [&](int32_t slice, int32_t slices) {
            const int percent = static_cast<int>(int64_t(slice + 1) * 100 / slices);
            if (percent > shown) {
                shown = percent;
                sink.SetText(QStringLiteral("Processing imported geometry - %1%").arg(percent));
                sink.SetPosition(percent);
            }
            // Asked after every slice, even when the percentage stands still. False ends the
            // marking with the cells only partly filled, so the caller must discard them.
            return !sink.IsCancelled();
        });
        if (done) {
            sink.SetText(QStringLiteral("Done."));
            sink.SetPosition(100);
        }
        return done;
    };
    return RunWithProgress(QStringLiteral("Please Wait.."), true, worker) == kProgressSucceeded;
}

bool CStlImportData::Voxelise(CStlObject* object, double* relativeError, int32_t* sweepAxis,
                              const TImportProgress* outer, bool showProgress)
{
    m_boxes.RemoveAll();
    m_boxVolume = 0.0;
    // Preset for the early returns below, which leave the sweep axis unwritten.
    if (relativeError)
        *relativeError = m_referenceVolume == 0.0 ? 0.0 : DBL_MAX;
    // A solid without triangles has no boxes.
    if (m_triangles.IsEmpty())
        return false;
    // Built lines do not set m_gridLinesSet, so they are made anew on each call and a changed
    // accuracy takes effect.
    if (!m_gridLinesSet && !BuildGridLines(object))
        return false;
    std::vector<double> lines[3];
    int32_t counts[3];
    double cellCount = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        lines[axis] = m_lines[axis].GetCoordinates();
        // n lines bound n - 1 cells, so an axis with fewer than two lines encloses nothing.
        counts[axis] = static_cast<int32_t>(lines[axis].size()) - 1;
        if (counts[axis] <= 0)
            return false;
        cellCount *= counts[axis];
    }
    // The check comes before the allocation, so a huge grid is refused rather than swapped in.
    const int64_t available = m_memoryQuery ? m_memoryQuery() : -1;
    // Each cell takes one byte, so the count compares directly with the free memory; a negative
    // answer skips that test. The count is a double because it can pass the int range: 1500 cells
    // on each axis make 3.375e9, which is refused.
    if (cellCount > INT32_MAX || (available >= 0 && static_cast<double>(available) < cellCount))
        return ReportOutOfMemory();
    std::vector<uint8_t> cells;
    try {
        cells.resize(static_cast<size_t>(cellCount));
    } catch (const std::bad_alloc&) {
        return ReportOutOfMemory();
    }
    if (!MarkCells(cells, lines, outer, showProgress))
        return false;

    std::vector<TStlCellRun> sweeps[3];
    size_t runCounts[3];
    for (int axis = 0; axis < 3; ++axis) {
        sweeps[axis] = SweepCellRuns(cells, counts, axis);
        runCounts[axis] = sweeps[axis].size();
    }
    cells = {};
    const int chosen = ChooseSweep(runCounts);
    for (const TStlCellRun& run : sweeps[chosen]) {
        TStlBox box;
        box.min = {lines[0][size_t(run.lo[0])], lines[1][size_t(run.lo[1])], lines[2][size_t(run.lo[2])]};
        box.max = {lines[0][size_t(run.hi[0] + 1)], lines[1][size_t(run.hi[1] + 1)], lines[2][size_t(run.hi[2] + 1)]};
        m_boxes.Add(box);
        const TPoint3d size = box.max - box.min;
        m_boxVolume += size.x * size.y * size.z;
    }
    if (sweepAxis)
        *sweepAxis = chosen;
    // A fraction, not a percentage: a reference of 100 against boxes of 98 gives 0.02. A zero
    // reference cannot be divided by, so the error is 0 without box volume and DBL_MAX with it.
    if (relativeError)
        *relativeError = m_referenceVolume == 0.0 ? (m_boxVolume == 0.0 ? 0.0 : DBL_MAX)
                                                  : std::fabs(m_referenceVolume - m_boxVolume) / std::fabs(m_referenceVolume);
    if (m_legend)
        m_legend->SetText(QString());
    return !m_boxes.IsEmpty();
}
