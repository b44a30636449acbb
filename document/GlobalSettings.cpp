/*
 * Holds the project-wide physical settings: the medium, the reference state, gravity, flow,
 * radiation and the sun. New settings take their defaults from the profile and then derive the air
 * properties and the sun's direction from them, while loaded settings keep the stored properties
 * and derive only the direction. Serialize reads files of every schema up to the current one,
 * filling in what older files lack. The getters give the fluid's values for the chosen medium at
 * the reference temperature, and WriteReport writes out the settings that apply.
 */
#include "document/GlobalSettings.h"

#include "document/ConstantValue.h"
#include "document/DocServices.h"
#include "document/HumidAir.h"
#include "document/ReportWriter.h"
#include "document/SolverSettings.h"
#include "foundation/ArchiveHelpers.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/kinds/PieceLinearFunc.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL(CGlobalSettings, CObject, VERSIONABLE_SCHEMA | CGlobalSettings::kSchema)

namespace {

// Gravity below this on every axis counts as none: the density then needs no temperature curve.
constexpr double kNoGravity = 0.001;
// The density curve's temperatures: 273.15 K to 373.15 K in steps of 1 K.
constexpr int32_t kDensityCurvePoints = 101;
constexpr double kDensityCurveStart = 273.15;

// The constant, or the value of a curve's first point.
double ConstantOrFirstPoint(const CDependentPropImpl& value)
{
    const CPieceLinearFunc* curve = value.GetCurve();
    // A curve counts only if the property is in function mode and has at least one point;
    // otherwise the plain constant is used, so a missing or empty curve does no harm.
    if (value.IsFunction() && curve && curve->GetCount() > 0)
        return curve->GetPoint(0).y;
    return value.GetValue();
}

} // namespace

// Sets neither a document nor the profile's defaults. SetDefaults uses such an object as its
// blank, and loading takes the document from the archive.
CGlobalSettings::CGlobalSettings() = default;

CGlobalSettings::CGlobalSettings(CObject* document) : m_pDocument(document)
{
    // Must come first: the two updates below work from the pressure, temperature, humidity,
    // gravity and solar values that it sets.
    SetDefaults();
    UpdateGasProperties();
    UpdateSolarDirection();
}

void CGlobalSettings::SetDefaults()
{
    // The whole object is overwritten next, so the document pointer is put aside and restored. The
    // profile is reached through it just below.
    CObject* const document = m_pDocument;
    *this = CGlobalSettings();
    m_pDocument = document;

    const TAppDefaultValues& defaults = ServicesOf(document).Profile().GetDefaultValues();
    m_dRefTemperature = defaults.ambientTemperature;
    m_dRefPressure = defaults.ambientPressure;
    // With regime 0 the flow is off but the turbulent flag stays on, so switching the flow on
    // later gives a turbulent one. Regime 1 is laminar flow, and any other value means turbulent
    // flow.
    switch (defaults.flowRegime) {
    case 0:
        m_bFlow = 0;
        m_bTurbulent = 1;
        break;
    case 1:
        m_bFlow = 1;
        m_bTurbulent = 0;
        break;
    default:
        m_bFlow = 1;
        m_bTurbulent = 1;
        break;
    }
    // Mode 0 turns radiation off, 1 turns it on with the fast model and 2 with the advanced one.
    // The fast model is also set while radiation is off, ready for when it is switched on.
    m_bRadiation = defaults.radiationMode == 0 ? 0 : 1;
    m_nRadiationModel = defaults.radiationMode == 2 ? kRadiationAdvanced : kRadiationFast;
}

void CGlobalSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // This order is the file format, and the reading half below must follow it item by item.
        // The sun's direction is not written because it can be derived from the rest.
        ar << m_nMediumKind << m_dGasMolarMass << m_dGasHeatCapacity << m_dGasEpsilonK << m_dGasSigma
           << m_bMonatomicGas << m_dRelativeHumidity << m_dViscosityValue << m_dFluidConductivity << m_dDensityValue
           << m_dLiquidHeatCapacity << m_dSpareReal;
        WritePoint3d(ar, m_gravity);
        ar << m_dRefTemperature << m_dRefPressure << m_bHeatTransfer << m_bRadiation << m_nRadiationModel
           << m_dInteriorPatchSize << m_dEnclosurePatchSize << m_dRadiationDamping << m_bFlow << m_bTurbulent
           << m_nTurbulenceModel << m_dTurbulentPrandtl << m_dTurbulenceLevel << m_dTurbulenceLevelDiff
           << m_dConstantC << m_dUnderrelaxation << m_dMinComponentSize << m_bPressureFromAltitude << m_dAltitude;
        WriteDependentProp(ar, m_viscosity);
        WriteDependentProp(ar, m_density);
        ar << m_bSolar << m_dSunElevation << m_dSunAzimuth << m_dSolarHeatFlux;
        WritePoint3d(ar, m_north);
        ar << m_nCoarseGridVersion << m_nSpareInt << m_dSAInnerIterations << m_dSATimeScale;
        return;
    }

    m_pDocument = ar.m_pDocument;
    // Each block below that tests the schema reads a field added at that schema, or else gives it
    // a value for older files. A new field needs the same: a higher kSchema, a read at the place
    // where it is written, and a fallback.
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ar >> m_nMediumKind;
    ReadGasBlock(ar, schema);
    ReadPoint3d(ar, m_gravity);
    ar >> m_dRefTemperature >> m_dRefPressure >> m_bHeatTransfer >> m_bRadiation;
    if (schema >= 3) {
        ar >> m_nRadiationModel >> m_dInteriorPatchSize >> m_dEnclosurePatchSize >> m_dRadiationDamping;
    } else {
        m_nRadiationModel = kRadiationFast;
        m_dInteriorPatchSize = 0.1;
        m_dEnclosurePatchSize = 0.3;
        m_dRadiationDamping = 1.0;
    }
    // Files from before the flag are taken as having flow switched on.
    if (schema >= 2)
        ar >> m_bFlow;
    else
        m_bFlow = 1;
    ar >> m_bTurbulent >> m_nTurbulenceModel >> m_dTurbulentPrandtl >> m_dTurbulenceLevel >>
        m_dTurbulenceLevelDiff >> m_dConstantC >> m_dUnderrelaxation;
    // The level the solver starts from is not the user's to keep between sessions.
    m_dTurbulenceLevel = 0.0015;
    if (schema >= 5)
        ar >> m_dMinComponentSize;
    else
        m_dMinComponentSize = 0.01;
    if (schema >= 6) {
        ar >> m_bPressureFromAltitude >> m_dAltitude;
    } else {
        m_bPressureFromAltitude = 0;
        m_dAltitude = 0.0;
    }
    if (schema >= 7) {
        ReadDependentProp(ar, m_viscosity);
        ReadDependentProp(ar, m_density);
    } else {
        // These older files hold only plain numbers, which ReadGasBlock has already read, so they
        // become constant properties here. Moving this above that call would use values not yet
        // loaded.
        SetConstantOnly(m_viscosity, m_dViscosityValue);
        SetConstantOnly(m_density, m_dDensityValue);
    }
    if (schema >= 8) {
        ar >> m_bSolar >> m_dSunElevation >> m_dSunAzimuth >> m_dSolarHeatFlux;
    } else {
        // The sun is off for older files, but its other values are still filled in: switching it
        // on starts from an elevation of 45 degrees, which is pi / 4 in radians.
        m_bSolar = 0;
        m_dSunElevation = std::numbers::pi / 4;
        m_dSunAzimuth = 0.0;
        m_dSolarHeatFlux = 1100.0;
    }
    if (schema >= 9)
        ReadPoint3d(ar, m_north);
    else
        m_north = {-1.0, 0.0, 0.0};
    if (schema >= 10)
        ar >> m_nCoarseGridVersion;
    else
        m_nCoarseGridVersion = 1;
    if (schema >= 11)
        ar >> m_nSpareInt;
    else
        m_nSpareInt = 0;
    if (schema >= 12)
        ar >> m_dSAInnerIterations;
    else
        m_dSAInnerIterations = 0.1;
    if (schema >= 13)
        ar >> m_dSATimeScale;
    else
        m_dSATimeScale = 0.3;
    // Needs gravity, north and the solar fields, so it comes after the last of them. The gas
    // properties are not recomputed, which keeps the viscosity and density that were stored.
    UpdateSolarDirection();
}

// The gas and liquid values behind the medium kind. The first files kept a shorter block in
// another order, with one heat capacity for both media.
void CGlobalSettings::ReadGasBlock(CArchive& ar, uint32_t schema)
{
    if (schema == 0) {
        ar >> m_dGasMolarMass >> m_dViscosityValue >> m_dFluidConductivity >> m_dGasHeatCapacity >> m_dDensityValue >>
            m_dSpareReal;
        // The single heat capacity of these files serves both media, so the gas value just read is
        // copied to the liquid.
        m_dLiquidHeatCapacity = m_dGasHeatCapacity;
        m_dGasEpsilonK = 78.6;
        m_dGasSigma = 3.711;
        m_bMonatomicGas = 0;
        m_dRelativeHumidity = 0.0;
        return;
    }
    ar >> m_dGasMolarMass >> m_dGasHeatCapacity >> m_dGasEpsilonK >> m_dGasSigma >> m_bMonatomicGas;
    // The humidity sits in the middle of the block, between the monatomic flag and the viscosity,
    // so the reading has to be split here.
    if (schema >= 4)
        ar >> m_dRelativeHumidity;
    else
        m_dRelativeHumidity = 0.0;
    ar >> m_dViscosityValue >> m_dFluidConductivity >> m_dDensityValue >> m_dLiquidHeatCapacity >> m_dSpareReal;
}

void CGlobalSettings::UpdatePressureFromAltitude()
{
    // Changes only the reference pressure. The air's density and viscosity follow when
    // UpdateGasProperties is next called.
    m_dRefPressure = PressureAtAltitude(m_dAltitude, m_dRefPressure);
}

void CGlobalSettings::UpdateGasProperties()
{
    double density = 0.0;
    double viscosity = 0.0;
    double conductivity = 0.0;
    ComputeHumidAirProperties(m_dRefPressure, m_dRefTemperature, m_dRelativeHumidity, density, viscosity,
                              conductivity);
    // The viscosity is kept twice, as a plain number and as a constant property, and both must be
    // given the same value.
    m_dViscosityValue = viscosity;
    SetConstantOnly(m_viscosity, viscosity);
    m_dFluidConductivity = conductivity;

    // All three components must be tiny for a constant density. Gravity of 9.81 along a single
    // axis is enough to need the curve, since buoyancy comes from density changing with
    // temperature.
    if (std::abs(m_gravity.x) < kNoGravity && std::abs(m_gravity.y) < kNoGravity && std::abs(m_gravity.z) < kNoGravity) {
        SetConstantOnly(m_density, density);
        return;
    }
    TPoint2d points[kDensityCurvePoints];
    for (int32_t i = 0; i < kDensityCurvePoints; ++i) {
        // Only the temperature varies along the curve; pressure and humidity stay at their
        // reference values. Index 0 gives 273.15 K and index 100 gives 373.15 K.
        const double temperature = kDensityCurveStart + i;
        double unusedViscosity = 0.0;
        double unusedConductivity = 0.0;
        ComputeHumidAirProperties(m_dRefPressure, temperature, m_dRelativeHumidity, points[i].y, unusedViscosity,
                                  unusedConductivity);
        points[i].x = temperature;
    }
    m_density.SetFunction(fx::MakeRef<CPieceLinearFunc>(points, kDensityCurvePoints).Get());
}

void CGlobalSettings::UpdateSolarDirection()
{
    // Cleared first, so each early return below leaves a zero vector, which stands for no sun.
    m_solarDirection = {};
    if (!m_bSolar)
        return;
    const double gravityLength = m_gravity.Length();
    const double northLength = m_north.Length();
    // A vector of no length can't be scaled to a unit vector, and the divisions below would fail
    // on it.
    if (gravityLength <= 1e-15 || northLength <= 1e-15)
        return;
    const TPoint3d down = m_gravity * (1.0 / gravityLength);
    // Takes out the part of north that lies along gravity, leaving a horizontal direction. With
    // down at (0, 0, -1) and north at (-1, 0, 0.5) the dot product is -0.5, so (0, 0, 0.5) is
    // subtracted and (-1, 0, 0) remains.
    TPoint3d north = m_north - down * DotProduct(m_north, down);
    const double horizontalLength = north.Length();
    // North along gravity (within rounding) names no horizontal direction.
    if (horizontalLength <= 1e-12 * northLength)
        return;
    north = north * (1.0 / horizontalLength);
    const TPoint3d up = down * -1.0;
    // The cross product of down and north is east, so the azimuth, in radians, turns from north
    // towards east. With down at (0, 0, -1) and north at (-1, 0, 0), an azimuth of pi / 2 gives
    // (0, 1, 0). Both vectors are perpendicular and of unit length, so the bearing is too.
    const TPoint3d bearing =
        north * std::cos(m_dSunAzimuth) + CrossProduct(down, north) * std::sin(m_dSunAzimuth);
    double horizontal = std::cos(m_dSunElevation);
    // The sun at the zenith points exactly up, not up plus a rounding error of the bearing.
    if (std::abs(horizontal) < 1e-15)
        horizontal = 0.0;
    // Points from the model towards the sun and has unit length: elevation 0 gives the bearing
    // itself, and 45 degrees gives about 0.707 of the bearing and of up.
    m_solarDirection = bearing * horizontal + up * std::sin(m_dSunElevation);
}

double CGlobalSettings::GetFluidDensity() const
{
    const double temperature = m_dRefTemperature;
    switch (m_nMediumKind) {
    case kMediumGas:
        // The ideal gas law with the gas constant in J/(kmol K), so the molar mass is in kg/kmol.
        // At 101325 Pa, 28.97 kg/kmol and 293 K it gives about 1.205 kg/m3. The density curve in
        // m_density is not used for a gas here.
        return m_dRefPressure * m_dGasMolarMass / temperature / 8314.34;
    case kMediumLiquid:
        return GetLiquidDensity();
    case kMediumWater:
        // At 293 K the bracket is 0.984 + 0.00966, which gives about 1002 kg/m3.
        return 995.7 / (0.984 + 4.83e-4 * (temperature - 273.0));
    default:
        return 1.0;
    }
}

double CGlobalSettings::GetKinematicViscosity() const
{
    const double temperature = m_dRefTemperature;
    const double t = temperature - 273.0;
    switch (m_nMediumKind) {
    case kMediumGas:
        // The dynamic viscosity follows a power law in temperature and is divided by the density
        // to become kinematic. At 273 K the power is 1, so a density of 1.293 gives about 1.33e-5
        // m2/s.
        return 1.717e-5 * std::pow(temperature / 273.0, 0.683) / GetFluidDensity();
    case kMediumLiquid:
        // The divisor can't be exactly zero, because GetLiquidDensity replaces a zero density with
        // 1000.
        return GetLiquidViscosity() / GetLiquidDensity();
    case kMediumWater:
        // This formula is already kinematic, so no density is involved. At 293 K, t is 20 and the
        // divisor about 1.762, which gives about 1.01e-6 m2/s.
        return 1.78e-6 / (1.0 + 0.0337 * t + 2.21e-4 * t * t);
    default:
        return 1.0;
    }
}

double CGlobalSettings::GetFluidConductivity() const
{
    const double temperature = m_dRefTemperature;
    switch (m_nMediumKind) {
    case kMediumGas:
        return 0.0244 * std::pow(temperature / 273.0, 0.82);
    case kMediumLiquid:
        // Only a liquid uses the stored conductivity. The value that UpdateGasProperties puts in
        // the same field does not reach the gas case above, which has its own formula.
        return m_dFluidConductivity;
    case kMediumWater:
        return 0.553 * (1.0 + 0.003 * (temperature - 273.0));
    case kMediumVacuum:
        return 0.001;
    default:
        return 0.0;
    }
}

double CGlobalSettings::GetLiquidViscosity() const
{
    // For a curve this is the value at its first point, not at the reference temperature.
    return ConstantOrFirstPoint(m_viscosity);
}

double CGlobalSettings::GetLiquidDensity() const
{
    const double density = ConstantOrFirstPoint(m_density);
    // A zero density is taken as not given and replaced by that of water, which also protects the
    // division in GetKinematicViscosity.
    return density == 0.0 ? 1000.0 : density;
}

namespace {

// The model's largest extent: the largest dimension of the package, 1 without a package.
double ModelExtent(CObject& document)
{
    // A document of another class gives null here and is treated like one without a package. The
    // extent of 1 then leaves sizes that are multiplied by it unchanged.
    const auto* doc = dynamic_cast<CDocFacade*>(&document);
    const CGroupObj* package = doc ? doc->GetPackageRoot() : nullptr;
    if (!package)
        return 1.0;
    const TPoint3d size = package->GetSize();
    return std::max({size.x, size.y, size.z});
}

} // namespace

void CGlobalSettings::WriteReport(CReportWriter* writer, CObject* document, int32_t section,
                                  const CSolverSettings* solverSettings) const
{
    if (!writer || !document)
        return;
    if (section == -1) {
        // Relies on the section constants from environment to heat transfer being consecutive
        // integers, written in that order.
        for (int32_t each = kReportEnvironment; each <= kReportHeatTransfer; ++each)
            WriteReportSection(*writer, *document, each, solverSettings);
        return;
    }
    WriteReportSection(*writer, *document, section, solverSettings);
}

void CGlobalSettings::WriteReportSection(CReportWriter& writer, CObject& document, int32_t section,
                                         const CSolverSettings* solverSettings) const
{
    // Begins the property and hands back the writer, so that the value is written in the same
    // statement. Each use has to be followed by one write call.
    const auto property = [&](int32_t id) -> CReportWriter& {
        writer.BeginProperty(id);
        return writer;
    };
    switch (section) {
    case kReportEnvironment:
        writer.BeginGroup(kGroupEnvironment);
        property(154).WriteDouble(m_dRefTemperature);
        property(153).WriteDouble(m_dRefPressure);
        if (m_bPressureFromAltitude)
            property(246).WriteDouble(m_dAltitude);
        property(116).WriteVector(m_gravity);
        writer.EndGroup();
        return;
    case kReportMedium:
        writer.BeginGroup(kGroupMedium);
        property(138).WriteEnum(m_nMediumKind);
        // Only a gas and a liquid have values of their own to list. For the other media the report
        // gives just the kind.
        if (m_nMediumKind == kMediumGas) {
            property(139).WriteDouble(m_dGasMolarMass);
            property(118).WriteDouble(m_dGasHeatCapacity);
            property(94).WriteDouble(m_dGasEpsilonK);
            property(95).WriteDouble(m_dGasSigma);
            property(140).WriteBool(m_bMonatomicGas != 0);
            property(155).WriteDouble(m_dRelativeHumidity);
        } else if (m_nMediumKind == kMediumLiquid) {
            ReportDependentProp(m_viscosity, writer, 102, kTableViscosity, false, 0.0);
            property(162).WriteDouble(m_dFluidConductivity);
            ReportDependentProp(m_density, writer, 101, kTableDensity, false, 0.0);
            property(118).WriteDouble(m_dLiquidHeatCapacity);
        }
        writer.EndGroup();
        return;
    case kReportFlow:
        writer.BeginGroup(kGroupFlow);
        property(107).WriteBool(m_bFlow != 0);
        if (m_bFlow) {
            // Written as an enumeration, not as a yes or no, because the flag chooses between
            // laminar and turbulent flow.
            property(114).WriteEnum(m_bTurbulent);
            if (m_bTurbulent) {
                property(169).WriteEnum(m_nTurbulenceModel);
                property(150).WriteDouble(m_dTurbulentPrandtl);
                // The differential model has a level of its own, while the algebraic and the two
                // eddy models share m_dTurbulenceLevel. Only the level that the chosen model uses
                // is reported.
                switch (m_nTurbulenceModel) {
                case kTurbAlgebraic:
                    property(167).WriteDouble(m_dTurbulenceLevel);
                    property(98).WriteDouble(m_dConstantC);
                    break;
                case kTurbDifferential:
                    property(168).WriteDouble(m_dTurbulenceLevelDiff);
                    break;
                case kTurbEddyNoWallFunctions:
                case kTurbEddyWallFunctions:
                    property(167).WriteDouble(m_dTurbulenceLevel);
                    property(170).WriteDouble(m_dUnderrelaxation);
                    break;
                default:
                    break;
                }
            }
        }
        writer.EndGroup();
        return;
    case kReportHeatTransfer:
        writer.BeginGroup(kGroupHeatTransfer);
        property(108).WriteBool(m_bHeatTransfer != 0);
        if (m_bHeatTransfer) {
            property(109).WriteBool(m_bRadiation != 0);
            if (m_bRadiation) {
                property(152).WriteEnum(m_nRadiationModel);
                if (m_nRadiationModel == kRadiationAdvanced) {
                    const double extent = ModelExtent(document);
                    // Patch sizes are kept as fractions of the model's largest dimension and
                    // reported as lengths: 0.1 in a package 0.4 long gives 0.04.
                    property(136).WriteDouble(m_dInteriorPatchSize * extent);
                    property(135).WriteDouble(m_dEnclosurePatchSize * extent);
                    // Kept as a fraction and reported as a percentage, so 0.01 is written as 1.
                    property(210).WriteDouble(m_dMinComponentSize * 100.0);
                }
            }
            // Depends only on heat transfer being on, so the sun is reported even when radiation
            // is off.
            property(110).WriteBool(m_bSolar != 0);
        }
        writer.EndGroup();
        return;
    case kReportRunKind:
        // This section opens no group of its own, so it needs an element that is already open.
        // Without one, or without solver settings, nothing is written.
        if (writer.HasOpenElement() && solverSettings)
            property(161).WriteEnum(solverSettings->m_nRunKind);
        return;
    default:
        return;
    }
}
