/*
 * Keeps the grid lines of one zone as three node arrays and regenerates the lines between the
 * fixed anchors. Build must run first: it takes the settings, anchors, bounds and per-axis
 * thresholds from the zone that Generate then works with. Generate clears what an earlier run
 * added, applies the rules in a fixed order and latches a flag, so later calls return at once
 * until ClearGeneratedFlags. The rules find lines by the indices stored in the nodes, which is why
 * edits of an axis are followed by Renumber.
 */
#include "grid/SolverGrid.h"

#include "grid/ApproxContainer.h"
#include "grid/GridAndElements.h"
#include "grid/GridGenParams.h"
#include "grid/GridGenSettings.h"
#include "grid/GridInsSettings.h"
#include "grid/ObjectGrid.h"

#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "model/tree/GroupObj.h"

#include <algorithm>

namespace {

// An axis running from 0 to 2 gets a threshold of 0.002.
constexpr double kThresholdShare = 0.001;
constexpr double kProductGrowthLimit = 10.0;
constexpr double kSmoothingFactor = 0.5;

} // namespace

CSolverGrid::CSolverGrid(CGridAndElements* owner)
    : m_pOwner(owner), m_axes{{this, 0}, {this, 1}, {this, 2}}
{
}

CSolverGrid::~CSolverGrid() = default;

// Takes ownership of the child, which must not be null. The returned pointer survives later growth
// of the vector, because only the owning pointers move, not the grids.
CSolverGrid* CSolverGrid::AddChild(std::unique_ptr<CSolverGrid> child)
{
    child->m_pParent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

void CSolverGrid::SetSettings(CGridGenSettings* settings)
{
    m_pSettings.Store(settings);
}

double CSolverGrid::GetMergeTolerance() const
{
    return m_pOwner ? m_pOwner->GetMergeTolerance() : 0.0;
}

QString CSolverGrid::GetName() const
{
    return m_pZoneGroup ? m_pZoneGroup->GetName() : QString();
}

std::vector<CApproxFragmentObj*> CSolverGrid::GetObjectFragments() const
{
    std::vector<CApproxFragmentObj*> fragments;
    if (m_pZone)
        for (const auto& fragment : m_pZone->GetFragments())
            fragments.push_back(fragment.get());
    return fragments;
}

// Lists object fragments first and nested zones after them. EnsureMinimumCells addresses members
// by position and pairs each with later ones, so this order decides which channels are filled
// first.
std::vector<CApproxFragment*> CSolverGrid::GetMembers() const
{
    std::vector<CApproxFragment*> members;
    if (!m_pZone)
        return members;
    for (const auto& fragment : m_pZone->GetFragments())
        members.push_back(fragment.get());
    for (const auto& child : m_pZone->GetChildZones())
        members.push_back(child.get());
    return members;
}

// ---- Building ---------------------------------------------------------------------------------

void CSolverGrid::Build()
{
    if (!m_pZone || !m_pZone->m_pZone)
        return;
    const CPreprocGrid& zone = *m_pZone->m_pZone;
    m_pObjectGrid = dynamic_cast<CObjectGrid*>(zone.m_pGrid);
    m_pZoneGroup = zone.m_pGrid ? zone.m_pGrid->GetOwnerGroup() : nullptr;
    m_pSettings.Store(m_pObjectGrid ? m_pObjectGrid->GetSettings() : nullptr);
    m_zoneFrame = zone.m_frame;
    const double tolerance = GetMergeTolerance();
    std::vector<CApproxFragmentObj*> objects;
    for (const auto& fragment : m_pZone->GetFragments(this))
        objects.push_back(fragment.get());
    std::vector<CApproxFragmentZone*> zones;
    for (const auto& child : m_pZone->GetChildZones())
        zones.push_back(child.get());
    for (auto& axis : m_axes)
        axis.BuildAnchors(objects, zones, tolerance, m_pZone);
    // Taken before the user lines are loaded, so the bounds come from the anchors alone and a user
    // line outside them cannot stretch the grid.
    SetBoundsFromAnchors();
    GetLog().AppendLogLine(QString::asprintf("Grid threshold for '%s' grid: (%g, %g, %g)",
                                                   GetName().toUtf8().constData(), m_threshold[0], m_threshold[1],
                                                   m_threshold[2]));
    if (!IsAutomatic())
        LoadUserLines(tolerance);
}

// Reads the first and last line as the extremes, so each axis must be in ascending order. An axis
// without lines gets zero for its bounds and threshold.
void CSolverGrid::SetBoundsFromAnchors()
{
    for (int axis = 0; axis < 3; ++axis) {
        const CGridNodesArray& array = m_axes[axis];
        m_min[axis] = array.IsEmpty() ? 0.0 : array.GetCoord(0);
        m_max[axis] = array.IsEmpty() ? 0.0 : array.GetCoord(array.GetCount() - 1);
        m_threshold[axis] = (m_max[axis] - m_min[axis]) * kThresholdShare;
    }
}

bool CSolverGrid::IsAutomatic() const
{
    // A grid without settings counts as manual.
    return m_pSettings && m_pSettings->m_bAutomatic != 0;
}

void CSolverGrid::SetAutomatic(bool automatic)
{
    if (m_pSettings)
        m_pSettings->m_bAutomatic = automatic ? 1 : 0;
}

void CSolverGrid::LoadUserLines(double tolerance)
{
    if (!m_pObjectGrid)
        return;
    for (int local = 0; local < 3; ++local) {
        // The stored lines are in the zone's own axes, while m_axes follow the parent frame. A
        // negative result means this local axis has no matching parent axis, and its lines are
        // skipped.
        const int axis = m_zoneFrame.GetLocalAxis(local);
        if (axis < 0)
            continue;
        const CObjectGridAxis& lines = *m_pObjectGrid->GetAxis(local);
        for (int32_t i = 0; i < lines.GetNodeCount(); ++i) {
            TPoint3d point;
            point[local] = lines.GetCoord(i);
            m_axes[axis].InsertEditable(m_zoneFrame.LocalToParent(point)[axis], tolerance);
        }
        m_axes[axis].Renumber();
    }
}

void CSolverGrid::StoreUserLines()
{
    if (m_pObjectGrid)
        m_pObjectGrid->StoreUserLines(*this);
}

void CSolverGrid::ClearNodes(bool detach, bool includingEditable)
{
    // Anchors stay unless the grid is detached, since the bounds and the faces of the fragments
    // rest on them.
    int32_t mask = kGridNodeFixed | kGridNodeFixedZone;
    if (includingEditable)
        mask |= kGridNodeEditable;
    if (detach) {
        mask |= kGridNodeAnchor;
        m_pSettings.Reset();
    }
    for (auto& axis : m_axes) {
        axis.RemoveKinds(mask);
        axis.Renumber();
    }
}

void CSolverGrid::RemoveZoneNodes()
{
    for (auto& axis : m_axes) {
        axis.RemoveKinds(kGridNodeFixedZone);
        axis.Renumber();
    }
}

void CSolverGrid::ShiftNodes(double x, double y, double z)
{
    const double offset[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis)
        m_axes[axis].ShiftNodes(offset[axis], kGridNodeAllKinds);
}

void CSolverGrid::RenumberAll()
{
    for (auto& axis : m_axes)
        axis.Renumber();
}

void CSolverGrid::RunElementsPass(CSolvElemsContainer*)
{
    RenumberAll();
}

void CSolverGrid::ClearGeneratedFlags()
{
    m_bGenerated = false;
    for (auto& child : m_children)
        child->ClearGeneratedFlags();
}

void CSolverGrid::Generate()
{
    // ClearGeneratedFlags has to come first when a grid is to be generated again.
    if (m_bGenerated)
        return;
    m_generationError.clear();
    const bool automatic = IsAutomatic();
    const TGridGenParams params = m_pSettings ? TGridGenParams(*m_pSettings) : TGridGenParams();
    for (auto& axis : m_axes)
        axis.RemoveKinds(kGridNodeFixed | kGridNodeFixedZone);
    if (!automatic) {
        // User lines beyond the anchor bounds are dropped before the rest are stored.
        for (int axis = 0; axis < 3; ++axis)
            m_axes[axis].RemoveKindsOutside(m_min[axis], m_max[axis], kGridNodeEditable);
        RenumberAll();
        // Stored before the rules below run, as some of them insert editable lines too, which
        // could no longer be told from the user's.
        StoreUserLines();
    } else {
        // Must precede the removal of the editable lines, or there would be none left to store.
        StoreUserLines();
        for (auto& axis : m_axes)
            axis.RemoveKinds(kGridNodeEditable);
        RenumberAll();
        ApplyInclinedBlockRule();
        for (int axis = 0; axis < 3; ++axis)
            m_axes[axis].DistributeNodes(params.distribution[axis], false);
        ApplyBaffleRule();
        // Trims editable lines that the distribution or the baffle rule left beyond the bounds.
        for (int axis = 0; axis < 3; ++axis)
            m_axes[axis].RemoveKindsOutside(m_min[axis], m_max[axis], kGridNodeEditable);
        RenumberAll();
    }
    ApplyRefinementRule(!automatic);
    ApplyCapRule(!automatic);
    ApplyPrismRule(!automatic);
    ApplyTecRule();
    ApplyImportedObjectRule();
    ApplyPlateRule();
    // EnsureMinimumCells measures ranges by node indices, so the numbering has to be current here.
    RenumberAll();
    // Automatic grids get at least two cells across a channel: a setting of 1 becomes 2 here, but
    // stays 1 in a manual grid, where the pass is skipped if solids also ask for no more than 1.
    const int32_t channels = automatic ? std::max(params.minCellsInChannels, 2) : params.minCellsInChannels;
    const int32_t solids = params.minCellsInSolids;
    if (channels > 1 || solids > 1)
        EnsureMinimumCells(channels, solids, params);
    if (automatic)
        for (auto& axis : m_axes) {
            axis.SmoothNodes(kSmoothingFactor, true, false);
            axis.SmoothNodes(kSmoothingFactor, false, false);
        }
    LimitStretchRatio();
    // Runs after smoothing and the stretch limit because it measures the cell widths they leave.
    InsertAspectRatioLines();
    RenumberAll();
    // Set even when m_generationError was filled, so a failed grid is not tried again on the next
    // call.
    m_bGenerated = true;
    if (m_pOwner)
        m_pOwner->OnGridGenerated();
}

// Only records and logs the reason; it does not unwind. InsertAspectRatioLines tests the stored
// text before each axis and stops once it is set.
void CSolverGrid::FailGeneration(const QString& reason)
{
    m_generationError = QStringLiteral("The grid of '%1' could not be generated: %2. Check the sizes and positions "
                                       "of the objects in it.")
                            .arg(GetName(), reason);
    GetLog().AppendLogLine(m_generationError);
}

ISessionLog& CSolverGrid::GetLog() const
{
    return m_pOwner ? m_pOwner->GetDocument().Services().Log() : GetAppFacade();
}

double CSolverGrid::GetLineProduct() const
{
    // Multiplied as double because the product can exceed 32 bits: 2000 lines on each axis give
    // 8e9.
    return double(m_axes[0].GetCount()) * m_axes[1].GetCount() * m_axes[2].GetCount();
}

// Runs the pass at least once and repeats it while the line product rises, up to ten times its
// starting value. From 1000, passes reaching 4000 and then 12000 end the loop after the second.
// The limit is tested after a pass, so it can be overshot.
bool CSolverGrid::RepeatWhileGrowing(const std::function<void()>& pass)
{
    const double start = GetLineProduct();
    double product = start;
    bool grew = false;
    while (true) {
        pass();
        const double now = GetLineProduct();
        if (!(now > product))
            return grew;
        grew = true;
        product = now;
        if (!(product < kProductGrowthLimit * start))
            return grew;
    }
}

// ---- Editing ----------------------------------------------------------------------------------

int32_t CSolverGrid::AddUserLine(int axis, double coord)
{
    const int32_t index = m_axes[axis].InsertEditable(coord, GetMergeTolerance());
    m_axes[axis].Renumber();
    return index;
}

int32_t CSolverGrid::DeleteUserLine(int axis, int32_t index)
{
    CGridNodesArray& array = m_axes[axis];
    // Anchors and fixed lines cannot be deleted here; the result is the number of lines removed.
    if (index < 0 || index >= array.GetCount() || !array.GetNode(index)->IsKind(kGridNodeEditable))
        return 0;
    array.RemoveAt(index);
    // Lines below the removed one keep their indices, so numbering resumes at the gap.
    array.Renumber(index);
    return 1;
}

int32_t CSolverGrid::MoveLine(int axis, int32_t index, double coord)
{
    CGridNodesArray& array = m_axes[axis];
    if (index < 0 || index >= array.GetCount())
        return index;
    // Callers must go on with the returned index, since the line may no longer stand at the old
    // one.
    const int32_t moved = array.MoveNode(index, coord, GetMergeTolerance());
    array.Renumber();
    return moved;
}

void CSolverGrid::InsertLinesInCell(int axis, int32_t cell, const CGridInsSettings& fill)
{
    m_axes[axis].InsertNodesInCell(cell, fill, m_threshold[axis]);
}

void CSolverGrid::SmoothAxes(bool addNodes, bool x, bool y, bool z)
{
    const bool chosen[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        if (!chosen[axis])
            continue;
        m_axes[axis].SmoothNodes(kSmoothingFactor, true, addNodes);
        m_axes[axis].SmoothNodes(kSmoothingFactor, false, false);
    }
}

// ---- Queries ----------------------------------------------------------------------------------

bool CSolverGrid::GetOuterLine(int axis, int side, double& coord) const
{
    if (!m_pZone || !m_pParent || (side != 0 && side != 1))
        return false;
    const CAnchorGridNode* anchor = m_pZone->GetEdge(axis, side).m_pNode;
    const CGridNodesArray& parent = m_pParent->GetAxis(axis);
    if (!anchor || anchor->m_nIndex < 0 || anchor->m_nIndex >= parent.GetCount())
        return false;
    const int32_t outer = side == 0 ? anchor->m_nIndex - 1 : anchor->m_nIndex + 1;
    if (outer < 0 || outer >= parent.GetCount())
        return false; // the zone touches the parent's first or last line
    coord = parent.GetCoord(outer);
    return true;
}

void CSolverGrid::GetBoxNodes(const TIndexBox box, CGridNode* out[6]) const
{
    for (int i = 0; i < 6; ++i) {
        // Box entries come as low and high per axis, so entry 5 is the high index on axis 2.
        const CGridNodesArray& array = m_axes[i / 2];
        out[i] = box[i] >= 0 && box[i] < array.GetCount() ? array.GetNode(box[i]) : nullptr;
    }
}

void CSolverGrid::GetBoundaryFaceBoxes(int32_t out[6][6]) const
{
    const int32_t last[3] = {std::max(m_axes[0].GetCount() - 1, 0), std::max(m_axes[1].GetCount() - 1, 0),
                             std::max(m_axes[2].GetCount() - 1, 0)};
    // Faces flat on z, then x, then y; low before high.
    const int flatAxes[3] = {2, 0, 1};
    for (int f = 0; f < 6; ++f) {
        const int flat = flatAxes[f / 2];
        for (int axis = 0; axis < 3; ++axis) {
            out[f][2 * axis] = 0;
            out[f][2 * axis + 1] = last[axis];
        }
        // Collapses the flat axis to one line. With 11, 6 and 4 lines, face 3 is high on x and
        // becomes 10, 10, 0, 5, 0, 3.
        const int32_t at = f % 2 == 0 ? 0 : last[flat];
        out[f][2 * flat] = at;
        out[f][2 * flat + 1] = at;
    }
}

// Leaves out untouched when the tree holds no match, so the caller should set it beforehand; only
// a null grid resets it.
void CSolverGrid::FindByObject(CSolverGrid* grid, const CObjectGrid* objectGrid, CSolverGrid*& out)
{
    if (!grid) {
        out = nullptr;
        return;
    }
    // Pre-order; an overlap zone carries its sibling's grid definition but is not its grid.
    const std::function<bool(CSolverGrid*)> search = [&](CSolverGrid* g) {
        const CApproxFragmentZone* zone = g->m_pZone;
        const bool overlap = zone && zone->m_pZone && zone->m_pZone->m_bOverlap;
        // The null test keeps a null key from matching a grid that has no object grid itself.
        if (objectGrid && g->m_pObjectGrid == objectGrid && !overlap) {
            out = g;
            return true;
        }
        for (auto& child : g->m_children)
            if (search(child.get()))
                return true;
        return false;
    };
    search(grid);
}
