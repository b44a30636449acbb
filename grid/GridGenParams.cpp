/*
 * Copies stored settings into plain parameter structs, first replacing NaN and infinity by
 * defaults and then applying the limits. The settings come in as const, so the bounded values
 * never flow back into what is stored.
 */
#include "grid/GridGenParams.h"

#include "grid/GridInsSettings.h"
#include "grid/ObjectGrid.h"

#include "document/SolverSettings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDefaultZoneRatio = 8.0;

// Has to run before the limits are applied, because infinity would pass std::max and NaN would
// pass std::clamp unchanged.
double Finite(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

// The axis values that end the cell fills: a change factor of at least 1, a cell size of at
// least 0 and a sensitivity within 0-1.
TGridAxisDistribution Bounded(const TGridAxisDistribution& d)
{
    const TGridAxisDistribution defaults;
    TGridAxisDistribution b;
    b.changeFactor = std::max(1.0, Finite(d.changeFactor, defaults.changeFactor));
    b.cellSize = std::max(0.0, Finite(d.cellSize, defaults.cellSize));
    b.sensitivity = std::clamp(Finite(d.sensitivity, defaults.sensitivity), 0.0, 1.0);
    b.fourth = Finite(d.fourth, defaults.fourth);
    return b;
}

} // namespace

TGridGenParams::TGridGenParams(const CGridGenSettings& s)
{
    const TGridGenParams defaults;
    automatic = s.m_bAutomatic != 0;
    minCellsInChannels = std::clamp(s.m_nMinCellsInChannels, 1, kMaxMinimumCells);
    minCellsInSolids = std::clamp(s.m_nMinCellsInSolids, 1, kMaxMinimumCells);
    // The default switch wins over the stored ratio: with it on, a stored 12 still gives 5.
    stretchRatio = s.m_bStretchRatioDefault ? defaults.stretchRatio : Finite(s.m_dMaxStretchRatio, defaults.stretchRatio);
    // A stored 3 becomes 10, while NaN or infinity becomes 100.
    aspectRatio = std::max(kMinAspectRatio, Finite(s.m_dMaxAspectRatio, defaults.aspectRatio));
    for (int axis = 0; axis < 3; ++axis) {
        distribution[axis] = Bounded(s.m_distribution[axis]);
        anchorTolerance[axis] = std::max(0.0, Finite(s.m_dAnchorTolerance[axis], defaults.anchorTolerance[axis]));
    }
    doNotJoin = s.m_bDoNotJoinComponents != 0;
}

CGridGenSettings* GetZoneSettings(const CObjectGridBase* grid)
{
    // The cast gives null for a null grid as well as for another class, so one test covers both.
    const auto* objectGrid = dynamic_cast<const CObjectGrid*>(grid);
    return objectGrid ? objectGrid->GetSettings() : nullptr;
}

TGridFillParams::TGridFillParams(const CGridInsSettings& fill)
    : distribution(fill.m_nDistribution), lines(std::clamp(fill.m_nLines, 0, kMaxLines)), ratio(fill.m_dRatio)
{
    // The negated comparison also catches NaN, for which ratio > 0 is false.
    if (!(ratio > 0) || !std::isfinite(ratio))
        ratio = 1.0;
}

double GetBoundedZoneRatio(const CSolverSettings* settings)
{
    if (!settings)
        return kDefaultZoneRatio;
    // A ratio of 0.5 becomes 1.
    return std::max(1.0, Finite(settings->m_dGridZoneRatio, kDefaultZoneRatio));
}
