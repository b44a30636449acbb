// CGridGenSettings: everything that steers the automatic grid of one object grid (cell counts in
// channels and solids, stretch and aspect ratios, node distribution and anchor tolerances per
// axis, the zone kind and the automatic switch), with the archive forms of its nine schemas.
#pragma once

#include "model/tree/ObjBase.h"

#include <cstdint>

class CArchive;

// The node distribution along one axis (32 bytes in the archive).
struct TGridAxisDistribution
{
    double changeFactor = 1.2; // 1 to 2
    double cellSize = 0.4;     // 0 "Small" to 1 "Large"
    double sensitivity = 0.4;  // context sensitivity, 0 "Low" to 1 "High"
    double fourth = 0.0001;    // passed through to generation

    friend bool operator==(const TGridAxisDistribution&, const TGridAxisDistribution&) = default;
};

class CGridGenSettings : public CObjBase
{
    FX_DECLARE_SERIAL(CGridGenSettings)

public:
    static constexpr uint32_t kSchema = 8;
    // Zone kinds: an ordinary grid zone, and one that leaves copies of its fragments to the outer
    // zones (made by the second insert-grid-zone command).
    static constexpr int32_t kZoneOrdinary = 0;
    static constexpr int32_t kZoneSharing = 1;
    static constexpr int32_t kPresetCustom = 3;

    // Every member at its default; the zone kind is kZoneSharing when sharing is set.
    explicit CGridGenSettings(bool sharing = false);

    // Every member back to its default, the zone kind to kZoneOrdinary.
    void Init();
    // A new preset makes the grid automatic and isotropic with every axis at the preset's cell
    // size; the current preset changes nothing.
    void SetPreset(int32_t preset);
    // Every value but the spare switch, which belongs to the settings sheet alone.
    void CopyValuesFrom(const CGridGenSettings& other);

    void Serialize(CArchive& ar) override;

    int32_t m_nMinCellsInChannels = 1;
    int32_t m_nMinCellsInSolids = 1;
    double m_dMaxStretchRatio = 5.0;
    int32_t m_bStretchRatioDefault = 1;
    double m_dMaxAspectRatio = 100.0;
    TGridAxisDistribution m_distribution[3];
    int32_t m_bDistributionIsotropic = 1;
    double m_dAnchorTolerance[3] = {0.001, 0.001, 0.001}; // relative to the model extent
    int32_t m_bAnchorToleranceIsotropic = 1;
    int32_t m_bDoNotJoinComponents = 0;
    int32_t m_nSpareSwitch = 1; // kept and stored; nothing here edits it
    int32_t m_nPreset = 1;      // 0, 1, 2, or kPresetCustom
    int32_t m_nZoneKind = kZoneOrdinary;
    int32_t m_bAutomatic = 1; // 0: the grid is the user's lines only

private:
    void ReadOldestSchemas(CArchive& ar, uint32_t schema);
};
