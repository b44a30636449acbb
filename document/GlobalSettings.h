// CGlobalSettings: the physics of a whole project that belongs to no object (reference conditions,
// gravity, the medium and its properties, flow, turbulence, heat transfer, radiation and the sun),
// with the fluid properties derived from them and the archive forms of its fourteen schemas.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/kinds/DependentProp.h"
#include "platform/RuntimeClass.h"

#include <cstdint>
#include <numbers>

class CReportWriter;
class CSolverSettings;

class CGlobalSettings : public CObject
{
    FX_DECLARE_SERIAL(CGlobalSettings)

public:
    static constexpr uint32_t kSchema = 13;

    enum EMedium : int32_t { kMediumGas = 0, kMediumLiquid = 1, kMediumWater = 2, kMediumVacuum = 3 };
    enum ERadiationModel : int32_t { kRadiationFast = 0, kRadiationAdvanced = 1 };
    // Report sections, and the report catalogue's groups and tables they use.
    enum EReportSection : int32_t {
        kReportEnvironment = 0,
        kReportMedium = 1,
        kReportFlow = 2,
        kReportHeatTransfer = 3,
        kReportRunKind = 4,
    };
    static constexpr int32_t kGroupEnvironment = 15;
    static constexpr int32_t kGroupFlow = 24;
    static constexpr int32_t kGroupHeatTransfer = 31;
    static constexpr int32_t kGroupMedium = 32;
    static constexpr int32_t kTableViscosity = 351;
    static constexpr int32_t kTableDensity = 352;
    enum ETurbulenceModel : int32_t {
        kTurbAlgebraic = 0,
        kTurbDifferential = 1,
        kTurbEddyNoWallFunctions = 2,
        kTurbEddyWallFunctions = 3,
        kTurbSpalartAllmarasNoWallFunctions = 4,
        kTurbSpalartAllmarasWallFunctions = 5,
    };

    // For loading: the fixed defaults, no document until Serialize takes it from the archive.
    CGlobalSettings();
    // A new project's settings: the defaults with the application's defaults for new projects,
    // then the gas properties and the sun direction computed from them.
    explicit CGlobalSettings(CObject* document);

    // Every field at its default; the reference conditions, flow and radiation from the
    // application's defaults for new projects.
    void SetDefaults();

    // Schema 13; a newer schema is refused (bad schema). Older schemas get the fixed values of
    // the fields they lack; the turbulence level is reset on every load and the sun direction
    // recomputed.
    void Serialize(CArchive& ar) override;

    // The reference pressure from the altitude (unchanged above 25000 m).
    void UpdatePressureFromAltitude();
    // Viscosity, conductivity and density of humid air at the reference conditions; the density
    // becomes a curve over 273.15-373.15 K when there is gravity, so that buoyancy sees it.
    void UpdateGasProperties();
    // The direction towards the sun, from gravity, north, elevation and azimuth; zero while the
    // sun is off or the direction is undefined.
    void UpdateSolarDirection();
    // Not normalised; zero when there is no sun.
    const TPoint3d& GetSolarDirection() const { return m_solarDirection; }

    // The medium's properties at the reference temperature and pressure.
    double GetKinematicViscosity() const;
    double GetFluidDensity() const;
    double GetFluidConductivity() const;
    // The liquid's viscosity and density: the constants, or a curve's first point.
    double GetLiquidViscosity() const;
    double GetLiquidDensity() const;

    // The report groups of these settings: section 0 environment, 1 medium, 2 flow, 3 heat
    // transfer, -1 all four; 4 the run kind into the writer's open element. Nothing without a
    // writer or a document.
    void WriteReport(CReportWriter* writer, CObject* document, int32_t section,
                     const CSolverSettings* solverSettings) const;

    CObject* GetDocument() const { return m_pDocument; }
    void SetDocument(CObject* document) { m_pDocument = document; }

    int32_t m_nMediumKind = kMediumLiquid;
    double m_dGasMolarMass = 28.96;         // kg/kmol
    double m_dGasHeatCapacity = 1007.0;     // J/(kg K)
    double m_dGasEpsilonK = 78.6;           // characteristic energy / Boltzmann constant, K
    double m_dGasSigma = 3.711;             // collision diameter, angstrom
    int32_t m_bMonatomicGas = 0;
    double m_dRelativeHumidity = 0.0;       // percent
    double m_dViscosityValue = 1.8e-5;      // Pa s, the plain value behind m_viscosity
    double m_dFluidConductivity = 0.0263;   // W/(m K)
    double m_dDensityValue = 1.2;           // kg/m3, the plain value behind m_density
    double m_dLiquidHeatCapacity = 1007.0;  // J/(kg K)
    double m_dSpareReal = 0.00343;          // stored only
    CDependentPropImpl m_viscosity{1.8e-5}; // dynamic viscosity over temperature
    CDependentPropImpl m_density{1.2};      // density over temperature
    TPoint3d m_gravity{0.0, -9.81, 0.0};    // m/s2
    double m_dRefTemperature = 293.15;      // K
    double m_dRefPressure = 101325.0;       // Pa
    int32_t m_bHeatTransfer = 1;
    int32_t m_bRadiation = 1;
    int32_t m_nRadiationModel = kRadiationFast;
    double m_dInteriorPatchSize = 0.1;      // fraction of the model's largest extent
    double m_dEnclosurePatchSize = 0.3;     // fraction of the model's largest extent
    double m_dRadiationDamping = 1.0;
    int32_t m_bFlow = 1;
    int32_t m_bTurbulent = 1;               // 0 laminar, 1 turbulent
    int32_t m_nTurbulenceModel = kTurbAlgebraic;
    double m_dTurbulentPrandtl = 0.9;
    double m_dTurbulenceLevel = 0.0015;     // reset on every load
    double m_dTurbulenceLevelDiff = 0.01;   // of the Differential model
    double m_dConstantC = 0.18;             // Algebraic model
    double m_dUnderrelaxation = 0.3;        // eddy-viscosity models
    double m_dSAInnerIterations = 0.1;
    double m_dSATimeScale = 0.3;
    int32_t m_nCoarseGridVersion = 1;
    int32_t m_nSpareInt = 0;                // stored only
    double m_dMinComponentSize = 0.01;      // fraction of the enclosure size
    int32_t m_bPressureFromAltitude = 0;
    double m_dAltitude = 0.0;               // m
    int32_t m_bSolar = 0;
    double m_dSunElevation = std::numbers::pi / 4; // rad above the horizontal plane
    double m_dSunAzimuth = 0.0;             // rad from north, clockwise seen from above
    double m_dSolarHeatFlux = 1100.0;       // W/m2
    TPoint3d m_north{-1.0, 0.0, 0.0};

private:
    void ReadGasBlock(CArchive& ar, uint32_t schema);
    void WriteReportSection(CReportWriter& writer, CObject& document, int32_t section,
                            const CSolverSettings* solverSettings) const;

    TPoint3d m_solarDirection; // derived, not stored
    CObject* m_pDocument = nullptr; // not owned
};
