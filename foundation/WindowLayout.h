// Where the windows were when the program last closed: the frame and four other top-level
// windows, which of two were open, the panel arrangement and the parameters bar. Kept as text
// values ("Layout-Frame" ...) in the profile.
#pragma once

#include "foundation/ArchiveHelpers.h"

#include <QtCore/QSize>
#include <QtCore/QString>

#include <array>
#include <cstdint>

class CProfile;

class CWindowLayout
{
public:
    static constexpr int kPanelCount = 4;

    CWindowLayout() { SetDefaults(); }

    // No placements, both windows closed, two panels side by side (top and 3-D), bar shown.
    void SetDefaults();
    // Reads the values prefix + suffix of the section. screen is the primary screen's size in
    // pixels: stored placements of another screen size are dropped. The monitor never reopens.
    void Load(const CProfile& profile, const QString& section, const QString& prefix, QSize screen);
    // False when the store refused a value.
    bool Save(CProfile& profile, const QString& section, const QString& prefix, QSize screen) const;

    TWindowPlacement framePlacement;
    int32_t objectsManagerVisible = 0;
    TWindowPlacement objectsManagerPlacement;
    int32_t monitorVisible = 0;
    TWindowPlacement monitorPlacement;
    TWindowPlacement importWindowPlacement;
    TWindowPlacement optCenterPlacement;
    std::array<int32_t, kPanelCount> panelProjections{}; // projection ids 0-6 of panels 1-4
    int32_t panelLayout = 3;                             // layout ids 0-4; 3 = two side by side
    std::array<int32_t, kPanelCount> defaultPanelProjections{};
    int32_t defaultPanelLayout = 3;
    int32_t controlBarVisible = 1; // the parameters bar shows only when this is exactly 1
};
