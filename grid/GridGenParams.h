// The values grid generation reads from a zone's settings, bounded where a loop, a division or
// the memory needs it. The stored settings keep what the file or the sheet gave them; only
// generation sees the bounded copy.
#pragma once

#include "grid/GridGenSettings.h"

#include <cstdint>

class CGridInsSettings;
class CObjectGridBase;
class CSolverSettings;

struct TGridGenParams
{
    // Limits of the bounded values.
    static constexpr double kMinAspectRatio = 10.0;
    static constexpr int32_t kMaxMinimumCells = 100;

    bool automatic = true;
    int32_t minCellsInChannels = 1; // 1-100
    int32_t minCellsInSolids = 1;   // 1-100
    double stretchRatio = 5.0;      // 5 while the default switch is on
    double aspectRatio = 100.0;     // at least 10
    TGridAxisDistribution distribution[3];
    double anchorTolerance[3] = {0.001, 0.001, 0.001}; // relative to the model extent, >= 0
    bool doNotJoin = false;

    // The defaults for a grid without settings.
    TGridGenParams() = default;
    explicit TGridGenParams(const CGridGenSettings& settings);
};

// The settings of a zone's object grid; null for a grid without settings (or of another class).
CGridGenSettings* GetZoneSettings(const CObjectGridBase* grid);

// The bounded fill settings of a cell: ratio above 0 (else 1), 0-1000 lines.
struct TGridFillParams
{
    static constexpr int32_t kMaxLines = 1000;
    int32_t distribution = 0;
    int32_t lines = 1;
    double ratio = 1.0;
    explicit TGridFillParams(const CGridInsSettings& fill);
};

// The solver settings' grid-zone ratio, at least 1 (8 without settings or for a non-finite value).
double GetBoundedZoneRatio(const CSolverSettings* settings);
