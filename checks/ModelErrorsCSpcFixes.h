// The fixes of closely spaced grid lines without a window: the state that the Model Check
// dialog's Closely Spaced page shows (warnings, zones with their largest gaps, the selection and
// the threshold) and the operations that remove editable lines and raise anchor tolerances.
#pragma once

#include "checks/ModelErrors.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

class CFernixDoc;
class CModelErrorSettings;
class CObjectGrid;

// A zone with closely spaced anchor lines and its largest close gap per axis (m; 0 without one).
struct TCloseSpcZone
{
    QString zoneName;
    QString zonePath;
    double gap[3] = {0.0, 0.0, 0.0};
};

class CModelErrorsCSpcFixes
{
public:
    // The last line listed as an editable grid line: its zone, coordinate and axis.
    struct TEditableLineTarget
    {
        QString zonePath;
        double coordinate = 0.0;
        int32_t axis = 0;
    };

    explicit CModelErrorsCSpcFixes(CFernixDoc& document);

    // 1. Copies of the store's closely-spaced warnings, in store order: the store deletes its
    // findings at every check run, and it runs again after each fix.
    void CollectWarnings();
    // 2. One record per zone of the anchor-line warnings (source 0), with its largest gaps.
    void CollectZones();
    // 7. Removes one editable line of each pair of editable lines (source 1), keeping the line
    // beside the larger neighbouring gap (a missing outer neighbour is an infinite gap); in
    // selected-only mode the selected warning alone. One undoable change when a line went; true
    // then.
    bool FixEditableLines();
    // 8. The tolerance each record asks for on each axis: its gap over the model's extent, at most
    // 0.1. The check mode finds whether a zone needs more (raise) and whether one does not join
    // components (doNotJoin), and drops the records that need neither; the apply mode raises
    // the tolerances (never lowers them, clearing Isotropic) and sets Do Not Join to doNotJoin,
    // as one undoable change when anything changed (true then; the check mode answers false).
    enum class EMode { kCheck, kApply };
    bool RaiseAnchorTolerances(EMode mode, bool& raise, bool& doNotJoin, std::vector<TCloseSpcZone>& zones);
    // 12. Collects, checks and applies the tolerances without a window or a message.
    void AutoFixAll();

    const std::vector<CCloseSpcWarning>& GetWarnings() const { return m_warnings; }
    std::vector<TCloseSpcZone>& GetZones() { return m_zones; }
    std::vector<TCloseSpcZone>& GetSelectedZone() { return m_selectedZone; }
    // The warning of the selected row; -1 for none.
    int32_t GetSelectedWarning() const { return m_selectedWarning; }
    void SetSelectedWarning(int32_t index) { m_selectedWarning = index; }
    bool IsSelectedOnly() const { return m_selectedOnly; }
    void SetSelectedOnly(bool on) { m_selectedOnly = on; }
    double GetThreshold() const { return m_threshold; }
    void SetThreshold(double threshold) { m_threshold = threshold; }
    TEditableLineTarget& GetEditableLineTarget() { return m_editableLine; }

private:
    // The object grid of the zone's group (the package for its own name); null when the group is
    // missing or has no grid.
    CObjectGrid* FindZoneGrid(const QString& zonePath) const;
    // Removes one line of the warning's pair; true when a line went.
    bool FixEditableLine(const CCloseSpcWarning& warning);

    CFernixDoc& m_document;
    CModelErrorSettings* m_store;
    std::vector<CCloseSpcWarning> m_warnings;
    std::vector<TCloseSpcZone> m_zones;
    std::vector<TCloseSpcZone> m_selectedZone; // at most one record
    int32_t m_selectedWarning = -1;
    double m_threshold = 0.0;
    TEditableLineTarget m_editableLine;
    bool m_selectedOnly = false;
};
