// Closely spaced anchor lines: two neighbouring lines of a zone closer than the project allows.
#include "checks/CheckedModelData.h"

#include "checks/ModelErrorSettings.h"
#include "checks/ModelErrors.h"
#include "document/FernixDoc.h"
#include "document/ProjectSettings.h"
#include "model/services/ObjectGridBase.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"

#include <algorithm>

// Fills out with the neighbouring lines along one axis whose gap is below the spacing. The gap is
// signed, so the lines must come in ascending order; a gap equal to the spacing passes, and fewer
// than two lines give no pair.
void CCheckedModelData::FindCloseLines(int axis, const CPreprocGrid* zone, TCloseLinePairs& out) const
{
    out.clear();
    TDoubleArray lines;
    CollectZoneLines(axis, lines, zone, nullptr, true);
    const CProjectSettings* project = GetDocument().GetProjectSettings();
    const double threshold = project ? project->m_dCloseSpacingThreshold : 0.002;
    const double floor = project ? project->m_dCloseSpacingFloor : 1e-7;
    // The larger of a share of the zone's size and a share of GetExtent(). With the fallback
    // values, a zone 0.5 long and an extent of 10 give max(0.001, 0.000001) = 0.001, so lines at
    // 0, 0.0004 and 0.0009 yield two pairs.
    const double spacing = std::max(zone->m_box.Size(axis) * threshold, floor * GetExtent());
    for (int32_t i = 0; i + 1 < lines.GetCount(); ++i)
        if (lines[i + 1] - lines[i] < spacing)
            out.emplace_back(lines[i], lines[i + 1]);
}

int32_t CCheckedModelData::CheckCloseLines(CModelErrorSettings& store)
{
    CFernixDoc& doc = GetDocument();
    if (!doc.IsReady())
        return 0;
    const CNodeObj* package = doc.GetPackageRoot();
    int32_t count = 0;
    TCloseLinePairs pairs;
    for (int32_t z = 0; z < GetZoneCount(); ++z) {
        const CPreprocGrid* zone = GetZone(z);
        const CGroupObj* group = zone->m_pGrid ? zone->m_pGrid->GetOwnerGroup() : nullptr;
        // A finding names its zone by the owner group, so the root and zones without a group are
        // skipped.
        if (zone->IsRoot() || !group)
            continue;
        const QString zonePath = GetNodePath(group, package, true);
        for (int axis = 0; axis < 3; ++axis) {
            FindCloseLines(axis, zone, pairs);
            for (const auto& [line1, line2] : pairs) {
                auto* warning = new CCloseSpcWarning;
                warning->zonePath = zonePath;
                warning->zoneName = group->GetName();
                warning->axis = axis;
                warning->line1 = line1;
                warning->line2 = line2;
                warning->source = 0;
                // The store owns the warning from here on, even when it refuses it, so it must not
                // be used afterwards.
                if (store.AddError(warning))
                    ++count;
            }
        }
    }
    return count;
}
