/*
 * Writes the grid line coordinates of every block below the root container as text, and first
 * changes the grids in memory so that nested blocks share lines with their ancestors.
 * WriteGridFile takes the container tree from the document and hands the writing to a safe-save
 * callback. There the lines are aligned, the header and block total are written, and the tree is
 * walked parent first. Alignment has to precede the writing, because the coordinates are read
 * straight from the grids. The total and the walk must visit the same containers, and the widening
 * tests settle how many lines a block gets.
 */
#include "solver/GridFile.h"

#include "solver/SolverLines.h"
#include "solver/TaskFile.h"

#include "document/FernixDoc.h"
#include "document/GridPipeline.h"
#include "document/PreprocModelData.h"
#include "document/ProjectSettings.h"
#include "grid/ApproxContainer.h"
#include "grid/GridGenSettings.h"
#include "grid/SolvElemsContainer.h"
#include "grid/SolverGrid.h"
#include "platform/SafeSave.h"

#include <QtCore/QFileDevice>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
// A first line this close to 0 is a rounding remainder of 0.
constexpr double kZeroFirstLine = 1e-10;

// Counts the descendants and leaves out the container itself, which matches what WriteBlocks
// emits. A root with two children, one of which has a child of its own, gives (1 + 1) + (1 + 0) =
// 3.
int32_t CountBelow(const CSolvElemsContainer& container)
{
    int32_t count = 0;
    for (const auto& child : container.GetChildren())
        count += 1 + CountBelow(*child);
    return count;
}

void WriteBlock(CSolverLines& lines, const CSolvElemsContainer& container)
{
    const CSolverGrid& grid = *container.GetGrid();
    const bool widened = IsWidenedBlock(container);
    lines.SetSubject(QStringLiteral("grid block %1 (%2)").arg(container.GetNumber()).arg(grid.GetName()));
    lines.Int(container.GetNumber(), "Number of Grid Block");
    // The counts are settled before any coordinate is written, since the block's heading and cell
    // numbers come first in the file. The outer lines found here are kept so that the lines
    // written later agree with those counts.
    int32_t counts[3];
    double outer[3][2] = {};
    bool hasOuter[3][2] = {};
    for (int axis = 0; axis < 3; ++axis) {
        counts[axis] = grid.GetAxis(axis).GetCount();
        for (int side = 0; side < 2; ++side)
            if (widened && HasOuterLine(grid, axis, side, &outer[axis][side])) {
                hasOuter[axis][side] = true;
                ++counts[axis];
            }
    }
    char text[96];
    std::snprintf(text, sizeof text, "# Grid {X:%d, Y:%d, Z:%d}\n", counts[0], counts[1], counts[2]);
    lines.Raw(text);
    static const char kAxisLetters[3] = {'X', 'Y', 'Z'};
    for (int axis = 0; axis < 3; ++axis) {
        std::snprintf(text, sizeof text, "#-%c---------------------\n", kAxisLetters[axis]);
        lines.Raw(text);
        // One cell fewer than lines: 11 own lines with an outer line on both sides make 13 lines
        // and 12 cells.
        const QByteArray cells = FormatInt8(counts[axis] - 1) + '\n';
        lines.Raw(std::string_view(cells.constData(), static_cast<size_t>(cells.size())));
        if (hasOuter[axis][0])
            lines.RealOnly(outer[axis][0], "outer line below");
        const CGridNodesArray& array = grid.GetAxis(axis);
        for (int32_t i = 0; i < array.GetCount(); ++i) {
            const double x = array.GetCoord(i);
            // Just the block's first own line is cleaned up, so -3e-11 is written as 0 there,
            // while the same value further along the axis would be written unchanged.
            lines.RealOnly(i == 0 && std::fabs(x) <= kZeroFirstLine ? 0.0 : x, "grid line");
        }
        if (hasOuter[axis][1])
            lines.RealOnly(outer[axis][1], "outer line above");
    }
}

void WriteBlocks(CSolverLines& lines, const CSolvElemsContainer& container)
{
    for (const auto& child : container.GetChildren()) {
        WriteBlock(lines, *child);
        WriteBlocks(lines, *child);
    }
}

void WriteGridBody(QFileDevice& file, CFernixDoc& doc, CSolvElemsContainer& root)
{
    const CProjectSettings* project = doc.GetProjectSettings();
    // The alignment tolerance is the project's smallest object size, or the default when the
    // document has no project settings.
    const double tolerance = project ? project->GetMinObjectSize() : CProjectSettings::kDefaultMinObjectSize;
    AlignChildGridLines(root, tolerance);
    CSolverOutput output(file);
    CSolverLines lines(output);
    lines.Raw("# Grid File \n");
    WriteTaskFileHeader(doc, lines);
    lines.Int(CountBelow(root), "Total Number of Grids");
    WriteBlocks(lines, root);
    output.Finish();
}

} // namespace

bool IsWidenedBlock(const CSolvElemsContainer& container)
{
    if (!container.GetParent() || !container.GetGrid())
        return false;
    const CSolverGrid& grid = *container.GetGrid();
    const CGridGenSettings* settings = grid.GetSettings();
    // A grid without settings is not widened, whereas one without a zone fragment, or whose
    // fragment has no zone, still is.
    if (!settings || settings->m_nSpareSwitch != 0)
        return false;
    const CApproxFragmentZone* zone = grid.GetZoneFragment();
    return !(zone && zone->m_pZone && zone->m_pZone->IsPackageZone());
}

// The coordinate is stored only when the line exists; otherwise the caller's variable keeps its
// value. A null pointer asks just for the yes or no.
bool HasOuterLine(const CSolverGrid& grid, int axis, int side, double* coord)
{
    double value = 0.0;
    const bool has = grid.GetOuterLine(axis, side, value);
    if (has && coord)
        *coord = value;
    return has;
}

void SnapGridLine(CSolvElemsContainer& container, int axis, double x, double tolerance)
{
    if (CSolverGrid* grid = container.GetGrid()) {
        CGridNodesArray& array = grid->GetAxis(axis);
        const int32_t nearest = array.FindNearestNode(x, kGridNodeAnchor);
        if (nearest >= 0) {
            const double d = std::fabs(x - array.GetCoord(nearest));
            // The nearest anchor need not be the line next to x, as other lines can lie between.
            // With an anchor at 1.0, the next line at 1.002 and x at 1.004, the move is refused
            // even under a tolerance of 0.01. With the next line at 1.5 the anchor moves to 1.004.
            const bool prevClear = nearest == 0 || array.GetCoord(nearest - 1) <= x - kEpsilon;
            const bool nextClear = nearest + 1 >= array.GetCount() || array.GetCoord(nearest + 1) >= x + kEpsilon;
            // The neighbours stay on their sides, so the axis stays sorted and numbered.
            if (d < tolerance && d > kEpsilon && prevClear && nextClear)
                array.GetNode(nearest)->m_dCoord = x;
        }
    }
    for (const auto& child : container.GetChildren())
        SnapGridLine(*child, axis, x, tolerance);
}

void AlignChildGridLines(CSolvElemsContainer& root, double tolerance)
{
    // A container's lines go into all its descendants before its children take their turn. A child
    // therefore passes on coordinates that have already been snapped to its ancestors.
    const std::function<void(CSolvElemsContainer&)> align = [&](CSolvElemsContainer& container) {
        if (const CSolverGrid* grid = container.GetGrid())
            for (int axis = 0; axis < 3; ++axis) {
                const CGridNodesArray& array = grid->GetAxis(axis);
                for (int32_t i = 0; i < array.GetCount(); ++i)
                    for (const auto& child : container.GetChildren())
                        SnapGridLine(*child, axis, array.GetCoord(i), tolerance);
            }
        for (const auto& child : container.GetChildren())
            align(*child);
    };
    // Starts at the root's children, so lines of a grid held by the root itself are not imposed on
    // anything.
    for (const auto& child : root.GetChildren())
        align(*child);
}

bool WriteGridFile(CFernixDoc& doc, const QString& path, QString* error)
{
    // The cast gives null both when there are no solver elements and when they are of another
    // type. The check sits inside the callback so that this failure is reported the same way as a
    // write error.
    auto* root = dynamic_cast<CSolvElemsContainer*>(doc.GetGridPipeline().GetSolverElements());
    return fx::SafeSave(path,
                        [&](QFileDevice& file) {
                            if (!root) {
                                CSolverLines(file).Fail(QStringLiteral("the model has no grid; generate the grid first."));
                            }
                            WriteGridBody(file, doc, *root);
                        },
                        error);
}
