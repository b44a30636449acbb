/*
 * Holds the defaults, presets, copying and archive forms of the grid settings. Storing writes one
 * layout, the current one, while loading branches on the schema number and fills in values for
 * fields an older archive lacks. Schemas 0 and 1 have a layout of their own and go through
 * ReadOldestSchemas. Fields carry no tags in the archive, so reading and writing must keep exactly
 * the same order.
 */
#include "grid/GridGenSettings.h"
#include "grid/GridInsSettings.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CGridGenSettings, CObjBase, VERSIONABLE_SCHEMA | CGridGenSettings::kSchema)
FX_IMPLEMENT_SERIAL(CGridInsSettings, CObjBase, VERSIONABLE_SCHEMA | CGridInsSettings::kSchema)

namespace {

void WriteDistribution(CArchive& ar, const TGridAxisDistribution& d)
{
    ar << d.changeFactor << d.cellSize << d.sensitivity << d.fourth;
}

// Schema 0 stored three values; the fourth then keeps what it holds.
void ReadDistribution(CArchive& ar, TGridAxisDistribution& d, bool withFourth)
{
    ar >> d.changeFactor >> d.cellSize >> d.sensitivity;
    // Reading a fourth value that was never stored would take the first bytes of the next field
    // and shift everything after it.
    if (withFourth)
        ar >> d.fourth;
}

} // namespace

CGridGenSettings::CGridGenSettings(bool sharing)
{
    if (sharing)
        m_nZoneKind = kZoneSharing;
}

// Repeats the member initialisers of the header, so a changed default has to be changed in both
// places. ReadOldestSchemas depends on this reset for the members its archives don't hold.
void CGridGenSettings::Init()
{
    m_nMinCellsInChannels = 1;
    m_nMinCellsInSolids = 1;
    m_dMaxStretchRatio = 5.0;
    m_bStretchRatioDefault = 1;
    m_dMaxAspectRatio = 100.0;
    for (TGridAxisDistribution& d : m_distribution)
        d = TGridAxisDistribution();
    m_bDistributionIsotropic = 1;
    for (double& t : m_dAnchorTolerance)
        t = 0.001;
    m_bAnchorToleranceIsotropic = 1;
    m_bDoNotJoinComponents = 0;
    m_nSpareSwitch = 1;
    m_nPreset = 1;
    m_nZoneKind = kZoneOrdinary;
    m_bAutomatic = 1;
}

void CGridGenSettings::SetPreset(int32_t preset)
{
    // Choosing the current preset again keeps axis values that were edited since.
    if (preset == m_nPreset)
        return;
    m_bAutomatic = 1;
    m_nPreset = preset;
    m_bDistributionIsotropic = 1;
    double cellSize = 0.0;
    switch (preset) {
    case 0: cellSize = 0.75; break;
    case 1: cellSize = 0.5; break;
    case 2: cellSize = 0.25; break;
    default: break;
    }
    // The preset's number serves as both cell size and sensitivity: preset 2 gives each axis 1.2,
    // 0.25, 0.25 and 0.0001. Cell counts, ratios and anchor tolerances stay as they were.
    for (TGridAxisDistribution& d : m_distribution)
        d = {1.2, cellSize, cellSize, 0.0001};
}

// Copies member by member, so a new setting reaches the target only if it is added here too.
void CGridGenSettings::CopyValuesFrom(const CGridGenSettings& other)
{
    const int32_t spare = m_nSpareSwitch;
    m_nMinCellsInChannels = other.m_nMinCellsInChannels;
    m_nMinCellsInSolids = other.m_nMinCellsInSolids;
    m_dMaxStretchRatio = other.m_dMaxStretchRatio;
    m_bStretchRatioDefault = other.m_bStretchRatioDefault;
    m_dMaxAspectRatio = other.m_dMaxAspectRatio;
    for (int axis = 0; axis < 3; ++axis) {
        m_distribution[axis] = other.m_distribution[axis];
        m_dAnchorTolerance[axis] = other.m_dAnchorTolerance[axis];
    }
    m_bDistributionIsotropic = other.m_bDistributionIsotropic;
    m_bAnchorToleranceIsotropic = other.m_bAnchorToleranceIsotropic;
    m_bDoNotJoinComponents = other.m_bDoNotJoinComponents;
    m_nPreset = other.m_nPreset;
    m_nZoneKind = other.m_nZoneKind;
    m_bAutomatic = other.m_bAutomatic;
    m_nSpareSwitch = spare;
}

void CGridGenSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_bAutomatic << m_nMinCellsInChannels << m_nMinCellsInSolids << m_dMaxAspectRatio;
        ar << m_bAnchorToleranceIsotropic << m_dAnchorTolerance[0];
        // The switch goes out before the values because the loader needs it to know whether one
        // tolerance or three follow. While it is on, differing values on axes 1 and 2 are not
        // stored.
        if (!m_bAnchorToleranceIsotropic)
            ar << m_dAnchorTolerance[1] << m_dAnchorTolerance[2];
        ar << m_bDoNotJoinComponents;
        ar << m_bDistributionIsotropic;
        WriteDistribution(ar, m_distribution[0]);
        if (!m_bDistributionIsotropic) {
            WriteDistribution(ar, m_distribution[1]);
            WriteDistribution(ar, m_distribution[2]);
        }
        ar << m_nSpareSwitch << m_nPreset << m_nZoneKind;
        ar << m_bStretchRatioDefault << m_dMaxStretchRatio;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    if (schema <= 1) {
        ReadOldestSchemas(ar, schema);
        return;
    }
    ar >> m_bAutomatic >> m_nMinCellsInChannels >> m_nMinCellsInSolids >> m_dMaxAspectRatio;
    ar >> m_bAnchorToleranceIsotropic >> m_dAnchorTolerance[0];
    // An isotropic archive holds axis 0 only, so its value is spread to the other axes and code
    // that reads per axis needs no special case.
    if (m_bAnchorToleranceIsotropic)
        m_dAnchorTolerance[1] = m_dAnchorTolerance[2] = m_dAnchorTolerance[0];
    else
        ar >> m_dAnchorTolerance[1] >> m_dAnchorTolerance[2];
    ar >> m_bDoNotJoinComponents;
    ar >> m_bDistributionIsotropic;
    ReadDistribution(ar, m_distribution[0], true);
    if (m_bDistributionIsotropic) {
        m_distribution[1] = m_distribution[2] = m_distribution[0];
    } else {
        ReadDistribution(ar, m_distribution[1], true);
        ReadDistribution(ar, m_distribution[2], true);
    }
    // The value is dropped, but its eight bytes must be consumed or the fields after it would be
    // read from the wrong place.
    if (schema >= 3 && schema <= 6) {
        double retired = 0.0;
        ar >> retired;
    }
    // Each later field gets its fallback first and is then read if the schema has it. A schema 5
    // archive, for example, supplies the spare switch and the preset, but the zone kind stays
    // ordinary and the stretch ratio becomes 5.
    m_nSpareSwitch = 0;
    if (schema >= 4)
        ar >> m_nSpareSwitch;
    m_nPreset = kPresetCustom;
    if (schema >= 5)
        ar >> m_nPreset;
    m_nZoneKind = kZoneOrdinary;
    if (schema >= 6)
        ar >> m_nZoneKind;
    if (schema >= 8) {
        ar >> m_bStretchRatioDefault >> m_dMaxStretchRatio;
    } else {
        // Older programs had no stretch limit and another aspect-ratio rule.
        m_bStretchRatioDefault = 1;
        m_dMaxStretchRatio = 5.0;
        // Overwrites the aspect ratio read earlier, which still had to be read to reach the fields
        // behind it.
        m_dMaxAspectRatio = 100.0;
    }
}

void CGridGenSettings::ReadOldestSchemas(CArchive& ar, uint32_t schema)
{
    // Comes before any reading, so that with schema 0 the fourth value of each axis is the default
    // 0.0001 and not a leftover.
    Init();
    m_bAutomatic = 0;
    int32_t isotropic = 0;
    ar >> isotropic;
    // These archives hold all three axes even when isotropic, so all are read before axis 0
    // replaces the other two.
    for (TGridAxisDistribution& d : m_distribution)
        ReadDistribution(ar, d, schema >= 1);
    m_bDistributionIsotropic = isotropic != 0 ? 1 : 0;
    if (m_bDistributionIsotropic)
        m_distribution[1] = m_distribution[2] = m_distribution[0];
    m_nSpareSwitch = 0;
    m_nPreset = kPresetCustom;
    m_nZoneKind = kZoneOrdinary;
}

void CGridInsSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nDistribution << m_nLines << m_dRatio;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ar >> m_nDistribution >> m_nLines >> m_dRatio;
}
