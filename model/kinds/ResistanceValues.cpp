/*
 * Keeps the user's resistance inputs in range and feeds them to the correlations. Setters pass
 * through the shared range checks, and the GetResistance methods add what a group does not hold:
 * the fluid's viscosity from the document, or the width from the component. Each Read method
 * mirrors its Write method field by field without range checks, so values from a file are first
 * tested when a resistance is computed. Groups stored in two parts must be read back in the order
 * their owner wrote them.
 */
#include "model/kinds/ResistanceValues.h"

#include "model/services/DocFacade.h"
#include "model/kinds/FilterLibrary.h"
#include "model/tree/NodeObj.h"
#include "model/kinds/ResistanceCorrelations.h"
#include "platform/Archive.h"

// ---- CPlateValues ----------------------------------------------------------------------------

bool CPlateValues::SetApproachVelocity(double value)
{
    return fx::SetPositive(m_dApproachVelocity, value);
}

bool CPlateValues::SetHoleDiameter(double value)
{
    return fx::SetPositive(m_dHoleDiameter, value);
}

bool CPlateValues::SetOpenRatio(double value)
{
    return fx::SetOpenRatio(m_dOpenRatio, value);
}

bool CPlateValues::GetResistance(const CDocFacade* doc, double thickness, double& coefficient) const
{
    // A null document and one without settings both end as an empty optional, and coefficient is
    // then left as it was.
    const std::optional<TDocGlobalValues> settings = doc ? doc->GetGlobalValues() : std::nullopt;
    if (!settings)
        return false;
    // Filled by position with five doubles, so a swapped pair would still compile; the order must
    // follow TPlateGeometry.
    const fx::TPlateGeometry plate{m_dOpenRatio, m_dApproachVelocity, m_dHoleDiameter, thickness,
                                   settings->kinematicViscosity};
    return fx::PerforatedPlateResistance(plate, coefficient);
}

void CPlateValues::Write(CArchive& ar) const
{
    ar << m_dApproachVelocity << m_dHoleDiameter << m_dOpenRatio;
}

void CPlateValues::Read(CArchive& ar)
{
    ar >> m_dApproachVelocity >> m_dHoleDiameter >> m_dOpenRatio;
}

// ---- CGrilleValues ---------------------------------------------------------------------------

bool CGrilleValues::SetApproachVelocity(double value)
{
    return fx::SetPositive(m_dApproachVelocity, value);
}

// The two are set together because only the pair can be judged: going from 0.002 / 0.01 to 0.02 /
// 0.05 by thickness first would pass through slats without a gap.
bool CGrilleValues::SetSlats(double thickness, double pitch)
{
    if (!fx::AreValidSlats(thickness, pitch))
        return false;
    m_dSlatThickness = thickness;
    m_dSlatPitch = pitch;
    return true;
}

// 0.8 for the default slats: (0.01 - 0.002) / 0.01.
double CGrilleValues::GetFreeAreaRatio() const
{
    return (m_dSlatPitch - m_dSlatThickness) / m_dSlatPitch;
}

bool CGrilleValues::GetResistance(double thickness, const CNodeObj* component, double& coefficient) const
{
    if (!component)
        return false;
    const fx::TGrilleGeometry grille{thickness, m_dSlatThickness, m_dSlatPitch, m_dSlatAngle, component->GetSize().x};
    fx::TGrilleResistance result;
    // On failure the caller's coefficient stays untouched, since the correlation writes to a local
    // result.
    if (!fx::GrilleResistance(grille, result))
        return false;
    coefficient = result.coefficient;
    return true;
}

bool CGrilleValues::IsAngleFactorClamped() const
{
    bool clamped = false;
    // Only the flag matters here, the factor is dropped. The ratio and angle are those
    // GetResistance works with, so both agree; at angles up to 0 the flag stays false whatever the
    // slats.
    fx::GrilleAngleFactor(GetFreeAreaRatio(), m_dSlatAngle, &clamped);
    return clamped;
}

void CGrilleValues::WriteSlats(CArchive& ar) const
{
    ar << m_dApproachVelocity << m_dSlatThickness << m_dSlatPitch;
}

// Leaves the slat angle as it is; the owner has to restore it separately.
void CGrilleValues::ReadSlats(CArchive& ar)
{
    ar >> m_dApproachVelocity >> m_dSlatThickness >> m_dSlatPitch;
}

// ---- CLibraryFilterValues --------------------------------------------------------------------

bool CLibraryFilterValues::Select(int32_t row)
{
    // The row is looked up before any member changes, so an unknown row keeps the previous
    // selection whole.
    const TLibraryFilter* filter = GetLibraryFilter(row);
    if (!filter)
        return false;
    m_nIndex = row;
    m_dRatedVelocity = filter->velocity;
    m_dRatedPressureDrop = filter->pressureDrop;
    m_dOpenRatio = filter->freeAreaRatio;
    return true;
}

void CLibraryFilterValues::WriteIndex(CArchive& ar) const
{
    ar << m_nIndex;
}

// Restores the index alone and does not consult the table; the rated values come from ReadRated,
// as they were saved.
void CLibraryFilterValues::ReadIndex(CArchive& ar)
{
    ar >> m_nIndex;
}

void CLibraryFilterValues::WriteRated(CArchive& ar) const
{
    ar << m_dRatedVelocity << m_dRatedPressureDrop << m_dOpenRatio;
}

void CLibraryFilterValues::ReadRated(CArchive& ar)
{
    ar >> m_dRatedVelocity >> m_dRatedPressureDrop >> m_dOpenRatio;
}

// ---- CCustomFilterValues ---------------------------------------------------------------------

bool CCustomFilterValues::SetApproachVelocity(double value)
{
    return fx::SetPositive(m_dApproachVelocity, value);
}

bool CCustomFilterValues::SetOpenRatio(double value)
{
    return fx::SetOpenRatio(m_dOpenRatio, value);
}

void CCustomFilterValues::WriteModeAndFlowRate(CArchive& ar) const
{
    ar << m_nMode;
    WriteDependentProp(ar, m_flowRate);
}

void CCustomFilterValues::ReadModeAndFlowRate(CArchive& ar)
{
    // The mode is taken as stored, even when it is neither of the EMode values.
    ar >> m_nMode;
    ReadDependentProp(ar, m_flowRate);
}

void CCustomFilterValues::WritePoint(CArchive& ar) const
{
    ar << m_dApproachVelocity << m_dPressureDrop << m_dOpenRatio;
}

void CCustomFilterValues::ReadPoint(CArchive& ar)
{
    ar >> m_dApproachVelocity >> m_dPressureDrop >> m_dOpenRatio;
}

// Written out by hand, so a new member must be added here too, unlike in the groups with a
// defaulted comparison. Doubles are compared exactly.
bool CCustomFilterValues::IsEqual(const CCustomFilterValues& other) const
{
    return m_nMode == other.m_nMode && m_flowRate.Compare(other.m_flowRate) &&
           m_dApproachVelocity == other.m_dApproachVelocity && m_dPressureDrop == other.m_dPressureDrop &&
           m_dOpenRatio == other.m_dOpenRatio;
}
