/*
 * Records property values and grid-generation settings before a case and writes them back
 * afterwards. SaveGrids walks the tree with a CGridSettingsUpdater that appends straight into
 * m_grids, SaveValues fills m_values, and Restore reads both. The records hold node pointers they
 * do not own, so the nodes have to stay alive until the last restore.
 */
#include "studies/GridSettingsUpdater.h"

#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/GridPipeline.h"
#include "grid/ObjectGrid.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"

#include <algorithm>
#include <iterator>

// The dynamic_cast gives null for a missing grid as well as for one of another class, so callers
// need a single test.
CGridGenSettings* GetGroupGridSettings(CGroupObj* group)
{
    const auto* grid = group ? dynamic_cast<const CObjectGrid*>(group->GetObjectGrid()) : nullptr;
    return grid ? grid->GetSettings() : nullptr;
}

bool CGridSettingsUpdater::Process(const TNodeVisit& visit)
{
    CGroupObj* group = visit.node ? visit.node->AsGroupObj() : nullptr;
    CGridGenSettings* settings = GetGroupGridSettings(group);
    if (!settings)
        return true;
    // Taken before m_bAutomatic changes below, so the copy holds the settings as they were before
    // the switch.
    TSavedGridSettings record{group, fx::MakeRef<CGridGenSettings>(), {}, settings->m_bAnchorToleranceIsotropic,
                              group->GetObjectGrid()->GetStoredBox()};
    record.saved->CopyValuesFrom(*settings);
    std::copy(std::begin(settings->m_dAnchorTolerance), std::end(settings->m_dAnchorTolerance),
              std::begin(record.anchorTolerance));
    m_records.push_back(std::move(record));
    settings->m_bAutomatic = 1;
    return true;
}

bool CCaseModelState::SaveValues(const fx::TOwnedList<COptCenterCasePart>& parts)
{
    m_values.clear();
    for (const auto& part : parts) {
        double value = 0.0;
        if (!part->object || !part->object->GetParam(part->paramType, value))
            return false;
        m_values.push_back({part->object, part->paramType, value});
    }
    return true;
}

void CCaseModelState::SaveGrids(CNodeObj* packageRoot)
{
    m_grids.clear();
    if (!packageRoot)
        return;
    CGridSettingsUpdater updater(m_grids);
    NodeTraversal(&updater, true).Run(packageRoot);
}

void CCaseModelState::Restore()
{
    for (auto it = m_values.rbegin(); it != m_values.rend(); ++it)
        it->object->SetParam(it->paramType, it->value);
    // The settings are looked up again through the group, so a grid replaced during the case still
    // gets the old values.
    for (const TSavedGridSettings& record : m_grids)
        if (CGridGenSettings* settings = GetGroupGridSettings(record.group)) {
            settings->CopyValuesFrom(*record.saved);
            // Written after CopyValuesFrom, so the separately kept tolerances win whatever the
            // copy left there.
            std::copy(std::begin(record.anchorTolerance), std::end(record.anchorTolerance),
                      std::begin(settings->m_dAnchorTolerance));
            settings->m_bAnchorToleranceIsotropic = record.anchorToleranceIsotropic;
            record.group->GetObjectGrid()->SetStoredBox(record.storedBox);
        }
}

void CCaseModelState::RestoreInDocument(CFernixDoc* doc)
{
    Restore();
    if (!doc)
        return;
    // The model data are rebuilt when next read: a case map's next case replaces the model at
    // once. The grids made from the case's model go now, so nothing reads them as the model's.
    doc->ResetModelData();
    doc->GetGridPipeline().InvalidateAll();
    // Announced last, so whoever reacts to the hint finds the values restored and the case's grids
    // gone.
    doc->NotifyUpdate(nullptr, kHintTreeStructure, 0, nullptr);
}

void CCaseModelState::Clear()
{
    // Restore leaves the records in place and would write them again if repeated; this drops them
    // without writing anything back.
    m_values.clear();
    m_grids.clear();
}
