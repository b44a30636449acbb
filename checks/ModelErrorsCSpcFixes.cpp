/*
 * Repairs closely spaced grid lines from copies of the store's warnings. Warnings from source 1
 * are fixed by deleting one user line of the pair; those from source 0 are grouped into zones,
 * whose anchor tolerances are then raised. Zones are built from the copied warnings, so
 * CollectWarnings has to run before CollectZones. Both kinds of fix change the grid first, rebuild
 * it once, and only then notify and commit the edit.
 */
#include "checks/ModelErrorsCSpcFixes.h"

#include "checks/ModelErrorSettings.h"
#include "checks/ModelErrors.h"
#include "document/DocEditScope.h"
#include "document/FernixDoc.h"
#include "grid/GridAndElements.h"
#include "grid/GridGenSettings.h"
#include "grid/ObjectGrid.h"
#include "grid/SolverGrid.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"

#include <algorithm>
#include <limits>

namespace {

constexpr uint32_t kHintGridLines = 0x10000;
constexpr uint32_t kHintGridSettings = 0x10200;
constexpr double kMaxToleranceShare = 0.1;

CGridAndElements* PipelineOf(CFernixDoc& doc)
{
    // Null when the document's pipeline is of another type; the callers test for that.
    return dynamic_cast<CGridAndElements*>(&doc.GetGridPipeline());
}

} // namespace

CModelErrorsCSpcFixes::CModelErrorsCSpcFixes(CFernixDoc& document)
    : m_document(document), m_store(GetModelErrorSettings(&document))
{
}

void CModelErrorsCSpcFixes::CollectWarnings()
{
    m_warnings.clear();
    if (!m_store)
        return;
    // The pointers in this list are used only within this call; copying the warnings by value
    // keeps them valid after the store's next check.
    std::vector<CModelError*> found;
    m_store->GetErrors(kErrCloseSpacing, found);
    for (CModelError* error : found)
        if (const auto* warning = dynamic_cast<const CCloseSpcWarning*>(error))
            m_warnings.push_back(*warning);
}

void CModelErrorsCSpcFixes::CollectZones()
{
    m_zones.clear();
    for (const CCloseSpcWarning& w : m_warnings) {
        if (w.source != 0)
            continue;
        // Zones are told apart by path, not by name, and keep the order in which their first
        // warning appears.
        if (std::none_of(m_zones.begin(), m_zones.end(), [&](const TCloseSpcZone& z) { return z.zonePath == w.zonePath; }))
            m_zones.push_back({w.zoneName, w.zonePath, {0.0, 0.0, 0.0}});
    }
    // The largest gap per axis wins: x warnings at 1.000 to 1.002 and 2.000 to 2.005 give gap[0] =
    // 0.005. An axis outside 0 to 2 is skipped, as it would index past the array.
    for (TCloseSpcZone& zone : m_zones)
        for (const CCloseSpcWarning& w : m_warnings)
            if (w.source == 0 && w.zonePath == zone.zonePath && w.axis >= 0 && w.axis < 3)
                zone.gap[w.axis] = std::max(zone.gap[w.axis], w.line2 - w.line1);
}

CObjectGrid* CModelErrorsCSpcFixes::FindZoneGrid(const QString& zonePath) const
{
    CNodeObj* package = m_document.GetPackageRoot();
    // A path equal to the package's name means the package itself and is not looked up in the
    // tree.
    CNodeObj* node = package && zonePath == package->GetName() ? package : FindNodeByPath(package, zonePath);
    CGroupObj* group = node ? node->AsGroupObj() : nullptr;
    return group ? dynamic_cast<CObjectGrid*>(group->GetObjectGrid()) : nullptr;
}

bool CModelErrorsCSpcFixes::FixEditableLine(const CCloseSpcWarning& w)
{
    const CObjectGrid* objectGrid = FindZoneGrid(w.zonePath);
    CGridAndElements* pipeline = PipelineOf(m_document);
    if (!objectGrid || !pipeline || w.axis < 0 || w.axis > 2)
        return false;
    CSolverGrid* grid = nullptr;
    CSolverGrid::FindByObject(pipeline->GetGridTree(), objectGrid, grid);
    if (!grid)
        return false;
    const CGridNodesArray& lines = grid->GetAxis(w.axis);
    // A tenth of the gap keeps the two searches apart: for lines at 1.000 and 1.002 the tolerance
    // is 0.0002, so neither search can reach the other line.
    const double tolerance = 0.1 * std::fabs(w.line2 - w.line1);
    const int32_t lower = lines.FindNodeNear(w.line1, tolerance, kGridNodeEditable);
    const int32_t upper = lines.FindNodeNear(w.line2, tolerance, kGridNodeEditable);
    int32_t remove = -1;
    if (lower < 0 || upper < 0) {
        // With one index negative, max picks the line that was found to be editable; with both
        // negative it stays negative and nothing is deleted below.
        remove = std::max(lower, upper);
    } else {
        // The line before the lower one and the one two after it; past an end the gap is open.
        constexpr double kOpen = std::numeric_limits<double>::infinity();
        const int32_t count = lines.GetCount();
        // The arithmetic takes the pair as neighbours, the upper line at lower + 1.
        const double below = lower > 0 ? lines.GetCoord(lower) - lines.GetCoord(lower - 1) : kOpen;
        const double above = lower + 2 < count ? lines.GetCoord(lower + 2) - lines.GetCoord(lower + 1) : kOpen;
        // For lines at 0, 1.0, 1.1 and 3.0 the pair is 1.0 and 1.1, below is 1.0 and above is 1.9,
        // so the line at 1.0 goes and 1.1 stays beside the wider gap. Equal gaps remove the lower
        // line.
        remove = below > above ? upper : lower;
    }
    if (remove < 0 || !grid->DeleteUserLine(w.axis, remove))
        return false;
    grid->StoreUserLines(); // a manual grid keeps the removal through regeneration
    return true;
}

bool CModelErrorsCSpcFixes::FixEditableLines()
{
    if (m_warnings.empty())
        return false;
    // One scope spans the whole loop, so several removals make a single edit.
    CDocEditScope edit(m_document, 1);
    bool removed = false;
    for (size_t i = 0; i < m_warnings.size(); ++i) {
        // With no row selected the index is -1, which matches no warning, so selected-only mode
        // then removes nothing.
        if (m_selectedOnly && static_cast<int32_t>(i) != m_selectedWarning)
            continue;
        // The call stands left of the || on purpose: the other way round, the first success would
        // skip the remaining deletions.
        if (m_warnings[i].source == 1)
            removed = FixEditableLine(m_warnings[i]) || removed;
    }
    if (!removed)
        return false;
    // The regeneration waits until the loop is done, so it runs once however many lines went.
    if (CGridAndElements* pipeline = PipelineOf(m_document))
        pipeline->RegenerateMainGrid();
    edit.Notify(kHintGridLines);
    edit.Commit();
    return true;
}

bool CModelErrorsCSpcFixes::RaiseAnchorTolerances(EMode mode, bool& raise, bool& doNotJoin,
                                                  std::vector<TCloseSpcZone>& zones)
{
    CGridAndElements* pipeline = PipelineOf(m_document);
    const double extent = pipeline ? pipeline->GetModelExtent() : 0.0;
    const auto proposal = [&](const TCloseSpcZone& zone, int axis) {
        // A gap of 0.002 in a model of extent 0.04 asks for 0.05; a gap of 0.01 would ask for 0.25
        // and is cut to 0.1. Without a pipeline or an extent the proposal is 0, which also avoids
        // dividing by zero.
        return extent > 0.0 ? std::min(zone.gap[axis] / extent, kMaxToleranceShare) : 0.0;
    };
    const auto settingsOf = [&](const TCloseSpcZone& zone) -> CGridGenSettings* {
        const CObjectGrid* grid = FindZoneGrid(zone.zonePath);
        return grid ? grid->GetSettings() : nullptr;
    };
    if (mode == EMode::kCheck) {
        raise = false;
        doNotJoin = false;
        std::vector<size_t> unneeded;
        for (size_t i = 0; i < zones.size(); ++i) {
            const CGridGenSettings* settings = settingsOf(zones[i]);
            // A zone without settings stays in the list, and the apply mode skips it again.
            if (!settings)
                continue;
            bool raises = false;
            for (int axis = 0; axis < 3; ++axis)
                raises = raises || proposal(zones[i], axis) > settings->m_dAnchorTolerance[axis];
            const bool joinOff = settings->m_bDoNotJoinComponents != 0;
            raise = raise || raises;
            doNotJoin = doNotJoin || joinOff;
            if (!raises && !joinOff)
                unneeded.push_back(i);
        }
        // Erasing from the back keeps the smaller indices valid: for 1 and 3, record 3 goes first
        // and record 1 has not moved.
        for (auto it = unneeded.rbegin(); it != unneeded.rend(); ++it)
            zones.erase(zones.begin() + static_cast<std::ptrdiff_t>(*it));
        return false;
    }
    CDocEditScope edit(m_document, 1);
    bool changed = false;
    for (const TCloseSpcZone& zone : zones) {
        CGridGenSettings* settings = settingsOf(zone);
        if (!settings)
            continue;
        if (raise) {
            for (int axis = 0; axis < 3; ++axis) {
                const double t = proposal(zone, axis);
                if (t > settings->m_dAnchorTolerance[axis]) {
                    settings->m_dAnchorTolerance[axis] = t;
                    // The axes may now differ, so the isotropic flag has to go.
                    settings->m_bAnchorToleranceIsotropic = 0;
                    changed = true;
                }
            }
        }
        // The flag is written to each listed zone with settings, even when raise is false.
        if ((settings->m_bDoNotJoinComponents != 0) != doNotJoin) {
            settings->m_bDoNotJoinComponents = doNotJoin ? 1 : 0;
            changed = true;
        }
    }
    if (!changed)
        return false;
    // The grid first: the notice checks the model again, and must see the merged lines.
    if (pipeline)
        pipeline->RebuildAll();
    edit.Notify(kHintGridSettings);
    edit.Commit();
    return true;
}

void CModelErrorsCSpcFixes::AutoFixAll()
{
    CollectWarnings();
    CollectZones();
    bool raise = false;
    bool doNotJoin = false;
    // The check fills both flags and trims m_zones; the apply below reads all three, so the order
    // matters.
    RaiseAnchorTolerances(EMode::kCheck, raise, doNotJoin, m_zones);
    RaiseAnchorTolerances(EMode::kApply, raise, doNotJoin, m_zones);
}
