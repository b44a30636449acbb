/*
 * Carries out the legacy conversion's requests on the real objects of a document.
 * CreateDefaultContents has to come first, because it obtains the member pointers that the other
 * calls work through. Until then, or where a member is absent, getters answer null or false and
 * setters do nothing. The side methods share one path, from the face number through GetPackageSide
 * to the enclosure side.
 */
#include "document/LegacyDocumentTarget.h"

#include "document/GlobalSettings.h"
#include "document/SolverSettings.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/looks/FaceNumbering.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"

namespace {

void Append(TIntArray& to, const TIntArray& from)
{
    // Entries already in the solver list stay in front of the added ones, and duplicates are kept.
    for (int32_t i = 0; i < from.GetCount(); ++i)
        to.Add(from[i]);
}

} // namespace

void CLegacyDocumentTarget::CreateDefaultContents()
{
    if (m_createDefaults)
        m_members = m_createDefaults();
}

CGroupObj* CLegacyDocumentTarget::GetPackageInterior()
{
    return m_members.package ? m_members.package->GetInterior() : nullptr;
}

CGroupObj* CLegacyDocumentTarget::GetPackageSide(int face)
{
    CEnclosureObj* enclosure = m_members.package ? m_members.package->GetEnclosure() : nullptr;
    // The range is checked before the face number is split into axis and side, so -1, the answer
    // of a failed side search, gives null here.
    if (!enclosure || face < 0 || face >= kBoxFaceCount)
        return nullptr;
    return enclosure->GetSide(GetFaceAxis(face), GetFaceSide(face));
}

bool CLegacyDocumentTarget::GetPackageSideFrame(int face, NodeFrame& frame)
{
    CGroupObj* side = GetPackageSide(face);
    return side && GetNodeFrameInAncestor(frame, side, m_members.package);
}

void CLegacyDocumentTarget::SetPackageSize(const TPoint3d& size)
{
    // A size that the package does not accept is ignored, and the package keeps the one it has.
    if (m_members.package && m_members.package->IsSizeValid(size.x, size.y, size.z))
        m_members.package->SetSize(size.x, size.y, size.z);
}

CModelProps* CLegacyDocumentTarget::GetSideStoredProps(int face, int32_t kind)
{
    CGroupObj* side = GetPackageSide(face);
    // A side that is not a CESideObj has no stored properties, so the answer is null and the
    // converter skips the values.
    CESideObj* eside = side ? side->AsESideObj() : nullptr;
    return eside ? eside->FindStoredProps(kind) : nullptr;
}

void CLegacyDocumentTarget::SetSideBoundaryKind(int face, int32_t kind)
{
    CGroupObj* side = GetPackageSide(face);
    if (CESideObj* eside = side ? side->AsESideObj() : nullptr)
        eside->SetBoundaryKind(kind);
}

void CLegacyDocumentTarget::SetGlobalSettings(const TLegacyGlobalSettings& settings)
{
    if (m_members.globalSettings)
        ApplyLegacyGlobalSettings(*m_members.globalSettings, settings);
}

void CLegacyDocumentTarget::AppendSolverLists(const TIntArray& first, const TIntArray& second, const TIntArray& third)
{
    if (!m_members.solverSettings)
        return;
    Append(m_members.solverSettings->m_listPlanes[0], first);
    Append(m_members.solverSettings->m_listPlanes[1], second);
    Append(m_members.solverSettings->m_listPlanes[2], third);
}

void CLegacyDocumentTarget::ApplyUserGridLines(const TDoubleArray& x, const TDoubleArray& y, const TDoubleArray& z)
{
    // Without a callback the grid lines are dropped.
    if (m_applyGridLines)
        m_applyGridLines(x, y, z);
}

void ApplyLegacyGlobalSettings(CGlobalSettings& g, const TLegacyGlobalSettings& s)
{
    g.m_nMediumKind = s.fluidIndex;
    g.m_dGasMolarMass = s.molecularMass;
    // Viscosity, and density below, are held twice, as a plain number and as a property. Both
    // copies are set together so that they agree.
    g.m_dViscosityValue = s.dynamicViscosity;
    g.m_viscosity.SetConstant(s.dynamicViscosity);
    g.m_dFluidConductivity = s.fluidConductivity;
    g.m_dDensityValue = s.fluidDensity;
    g.m_density.SetConstant(s.fluidDensity);
    // The legacy record has one heat capacity for either medium, so the gas and liquid fields both
    // receive it.
    g.m_dGasHeatCapacity = s.heatCapacity;
    g.m_dLiquidHeatCapacity = s.heatCapacity;
    g.m_gravity = {s.gravity[0], s.gravity[1], s.gravity[2]};
    g.m_dRefTemperature = s.ambientTemperature;
    g.m_dRefPressure = s.ambientPressure;
    g.m_nTurbulenceModel = s.modelChoice;
    g.m_bTurbulent = s.modelChoiceWasSet ? 1 : 0;
    // Called last, when the fields above already hold their new values.
    g.UpdateSolarDirection();
}
