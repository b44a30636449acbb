// The model state that a study puts back after each case: the property values the case replaced,
// and the grid-generation settings of every grid of the package tree, which are switched to
// automatic generation while the case is written (a manual grid keeps lines fitted to the old
// model). Both studies keep these records around a case.
#pragma once

#include "foundation/BoxGeometry.h"
#include "grid/GridGenSettings.h"
#include "model/tree/NodeTraversal.h"
#include "model/tree/ObjBase.h"
#include "studies/OptCenterCase.h"
#include "studies/OwnedElement.h"

#include <cstdint>
#include <vector>

class CFernixDoc;
class CGroupObj;
class CNodeObj;

// A property value as it was before a case.
struct TSavedParamValue
{
    CNodeObj* object; // not owned
    int32_t paramType;
    double value;
};

// A group's grid-generation settings as they were before a case: a copy of all of them, and the
// anchor tolerances and isotropic flag on their own (what the restore always writes back); and
// the zone's box its grid stored from the model data, which the case's model data replace.
struct TSavedGridSettings
{
    CGroupObj* group; // not owned
    fx::RefPtr<CGridGenSettings> saved;
    double anchorTolerance[3];
    int32_t anchorToleranceIsotropic;
    TBox3d storedBox;
};

// Visits nodes of a walk: every group whose object grid has generation settings gets a record,
// then automatic generation. The walk always goes on.
class CGridSettingsUpdater : public INodeProcessor
{
public:
    explicit CGridSettingsUpdater(std::vector<TSavedGridSettings>& records) : m_records(records) {}
    bool Process(const TNodeVisit& visit) override;

private:
    std::vector<TSavedGridSettings>& m_records;
};

// The records of one case, and their restore.
class CCaseModelState
{
public:
    // Forgets earlier records, then records each part's current value; false, at the first part
    // whose object cannot give its value (the records made so far stay, to be put back).
    bool SaveValues(const fx::TOwnedList<COptCenterCasePart>& parts);
    // Forgets earlier grid records, then records and switches every grid under the root.
    void SaveGrids(CNodeObj* packageRoot);
    // The values set back, last record first; then every recorded group that still has an object
    // grid with settings gets its whole settings and its stored box back.
    void Restore();
    // Restore, then the document's two model data marked out of date (rebuilt at their next
    // read), the grids and elements made from the case's model dropped and the tree change
    // announced (0x200). Nothing but Restore without a document.
    void RestoreInDocument(CFernixDoc* doc);
    void Clear();

    const std::vector<TSavedParamValue>& GetValues() const { return m_values; }
    const std::vector<TSavedGridSettings>& GetGrids() const { return m_grids; }

private:
    std::vector<TSavedParamValue> m_values;
    std::vector<TSavedGridSettings> m_grids;
};

// The generation settings of a group's object grid; null when it has none.
CGridGenSettings* GetGroupGridSettings(CGroupObj* group);
