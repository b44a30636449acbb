/*
 * Turns task input into turbulence data: flow elements on the block's outer sides become inflow
 * patches with a level of their own, and the task's controls become checked model settings. The
 * two functions share no state and can be called in either order. Both go by the task's own key
 * names, so a renamed key is silently treated as absent.
 */
#include "flowsolver/io/TurbulenceInput.h"

#include <algorithm>
#include <map>

namespace flowsolver {

// Records that do not qualify are skipped without a message; the result keeps the order of the
// input's records.
std::vector<TTurbulentInflow> TurbulentInflowsOf(const TSolverInput& input, const CBlockGrid& grid)
{
    // Each element type stores its level under a different key; a type missing here never yields
    // an inflow.
    static const std::map<std::string, std::string> kLevelKey = {
        {"OPEN", "turbOut_OPEN"}, {"FAN", "turb_FAN"}, {"VENT", "turb_VENT"}, {"MSRC", "MSRC.Turbulence"}};
    std::vector<TTurbulentInflow> inflows;
    for (const TFlowRecord& record : input.flowRecords) {
        const auto key = kLevelKey.find(record.keyword);
        // An element without a level key is left out rather than given level 0, and a normal
        // outside 0 to 2 would index past the three axes.
        if (key == kLevelKey.end() || record.values.count(key->second) == 0 || record.normal < 0 ||
            record.normal > 2)
            continue;
        const int axis = record.normal;
        if (record.normalLine != 0 && record.normalLine != grid.Cells(axis))
            continue; // an inner element: the air on both sides is the block's own
        TTurbulentInflow in;
        in.axis = axis;
        in.side = record.normalLine == 0 ? 0 : 1;
        in.level = record.Value(key->second, 0.0);
        for (int b = 0; b < 3; ++b) {
            if (b == axis)
                continue;
            // Record cells count from 1, ranges from 0, both ends included. With 10 cells, 0 to 12
            // becomes 0 to 9, while 12 to 14 becomes 11 to 9, a reversed range.
            in.range.first[b] = std::max(record.cells.first[b], 1) - 1;
            in.range.last[b] = std::min(record.cells.last[b], grid.Cells(b)) - 1;
        }
        // Along its normal the patch is one cell thick: the first layer on side 0, the last on
        // side 1.
        in.range.first[axis] = in.range.last[axis] = in.side == 0 ? 0 : grid.Cells(axis) - 1;
        if (!in.range.Empty())
            inflows.push_back(in);
    }
    return inflows;
}

// Values are stored before they are checked, so after a false return settings already holds the
// rejected ones.
bool TurbulenceSettingsOf(const TTaskControls& task, TTurbulenceSettings& settings, std::vector<std::string>& notes,
                          std::string& error)
{
    settings.model = task.Int("TurbModel", 0);
    if (settings.model < 0 || settings.model > 6) {
        error = "TurbModel " + std::to_string(settings.model) + " names no turbulence model (0 laminar to 6)";
        return false;
    }
    settings.prandtl = task.Real("Pr_t", settings.prandtl);
    settings.algebraicC = task.Real("Turb_AM_C", settings.algebraicC);
    settings.damper = task.Real("Damper", settings.damper);
    settings.level = task.Real("Turb_level", settings.level);
    settings.coarseGrid = task.Flag("TurbCoarseGrid", settings.coarseGrid);
    settings.saNegativeShare = task.Real("SA IntIter", settings.saNegativeShare);
    settings.saTimeScale = task.Real("SA Time Scale", settings.saTimeScale);
    // A laminar run ends here, so unsuitable constants it does not use cannot stop it.
    if (settings.model == 0)
        return true;
    // Written as a negated comparison so that NaN fails too, as in the checks below.
    if (!(settings.prandtl > 0.0)) {
        error = "the turbulent Prandtl number Pr_t must be above 0";
        return false;
    }
    if (!(settings.damper > 0.0 && settings.damper <= 1.0)) {
        error = "the eddy viscosity's under-relaxation Damper must lie above 0 and at most 1";
        return false;
    }
    if (!(settings.level >= 0.0)) {
        error = "the inflow turbulence level Turb_level must not be negative";
        return false;
    }
    if (settings.model == 1 && !(settings.algebraicC >= 0.0 && settings.algebraicC <= 1.0)) {
        error = "the algebraic model's constant Turb_AM_C must lie between 0 and 1";
        return false;
    }
    if (settings.model >= 5 && !(settings.saNegativeShare >= 0.0 && settings.saNegativeShare <= 100.0)) {
        error = "the Spalart-Allmaras share of negative values SA IntIter, under which its inner iterations stop, "
                "must lie from 0 to 100 %";
        return false;
    }
    if (settings.model >= 5 && !(settings.saTimeScale > 0.0)) {
        error = "the Spalart-Allmaras time scale SA Time Scale must be above 0";
        return false;
    }
    if (task.Real("Turb_kM_C", 1.0) != 1.0)
        notes.push_back("Turb_kM_C is read but scales nothing in the standard k-epsilon model's constants");
    return true;
}

} // namespace flowsolver
