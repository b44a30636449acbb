// Kinds that inject, watch or mark: the flow source (CProps_FSR, kind 16) adds or removes air at a
// temperature and may return the air other components extract; the monitor probe (CProps_MPO,
// kind 17) marks a point the run monitor plots with its own line style; the gauge (CProps_GAU,
// kind 13) is a marker without values that fans name.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/kinds/DependentProp.h"
#include "model/kinds/KindProps.h"
#include "model/tree/NodeId.h"

#include <cstdint>
#include <vector>

class CProps_FSR : public TKindProps<CProps_FSR, kKindFSR, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL_FOR_LOADING(CProps_FSR)

public:
    static constexpr uint32_t kSchema = 4;

    // Stored codes of how the flow is given: as a volume or as a mass flow rate.
    enum EFlowSpec : int32_t {
        kFlowVolumetric = 0,
        kFlowMass = 1,
    };

    CProps_FSR();
    // Every stored schema reads or sets each value: the defaults are left out.
    explicit CProps_FSR(fx::TForLoading) {}
    CProps_FSR(const CProps_FSR& other) = default;
    ~CProps_FSR() override;

    void Serialize(CArchive& ar) override;

    void SetDefaults(int32_t variant) override;
    bool IsSourceOfFlow() const override;

    bool SupportsRadiation() const override;
    void DisableRadiation() override;

    // A clone whose direction is turned into the parent's axes and whose flow rates are scaled.
    bool CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle) override;
    // The larger of the inlet count and the temperature's points.
    int32_t GetTablePointCount() const override;

    int32_t GetFlowSpec() const { return m_nFlowSpec; }
    void SetFlowSpec(int32_t spec) { m_nFlowSpec = spec; }
    double GetMassFlowRate() const { return m_dMassFlowRate; }
    void SetMassFlowRate(double rate) { m_dMassFlowRate = rate; }
    double GetVolumeFlowRate() const { return m_dVolumeFlowRate; }
    void SetVolumeFlowRate(double rate) { m_dVolumeFlowRate = rate; }
    const TPoint3d& GetFlowDirection() const { return m_direction; }
    void SetFlowDirection(const TPoint3d& direction) { m_direction = direction; }
    CDependentPropImpl& GetTemperature() { return m_temperature; }
    const CDependentPropImpl& GetTemperature() const { return m_temperature; }
    double GetTurbulenceViscosity() const { return m_dTurbulenceViscosity; }
    void SetTurbulenceViscosity(double value) { m_dTurbulenceViscosity = value; }
    double GetTurbulenceIntensity() const { return m_dTurbulenceIntensity; }
    void SetTurbulenceIntensity(double value) { m_dTurbulenceIntensity = value; }
    double GetEmissivity() const { return m_dEmissivity; }
    void SetEmissivity(double value) { m_dEmissivity = value; }
    bool IsRadiationOn() const { return m_nRadiationOn != 0; }
    void SetRadiationOn(bool on) { m_nRadiationOn = on ? 1 : 0; }
    double GetSolarAbsorptivity() const { return m_dSolarAbsorptivity; }
    void SetSolarAbsorptivity(double value) { m_dSolarAbsorptivity = value; }

    // Set when a file of schema 0 or 1 gave a volumetric flow: the load-time updater then computes
    // the mass flow from the volumetric flow and the fluid density and clears it.
    bool IsConvertedToMass() const { return m_nConvertedToMass != 0; }
    void SetConvertedToMass(bool on) { m_nConvertedToMass = on ? 1 : 0; }

    // The components whose extracted air this source supplies again, in order.
    const std::vector<TNodeId>& GetInlets() const { return m_inlets; }
    void SetInlets(std::vector<TNodeId> inlets) { m_inlets = std::move(inlets); }

    double GetReturnAirTemperature() const { return m_dReturnAirTemperature; }
    void SetReturnAirTemperature(double value) { m_dReturnAirTemperature = value; }
    double GetSupplyAirTemperature() const { return m_dSupplyAirTemperature; }
    void SetSupplyAirTemperature(double value) { m_dSupplyAirTemperature = value; }
    // Rise of the supply temperature per rise of the return temperature.
    double GetSlope() const { return m_dSlope; }
    void SetSlope(double value) { m_dSlope = value; }
    double GetThermostaticTemperature() const { return m_dThermostaticTemperature; }
    void SetThermostaticTemperature(double value) { m_dThermostaticTemperature = value; }

private:
    friend KindBase;
    void CopyValues(const CProps_FSR& other);
    bool EqualValues(const CProps_FSR& other) const;

    // The defaults are SetDefaults' own.
    int32_t m_nFlowSpec = 0;
    double m_dMassFlowRate = 0.0;          // kg/s; negative extracts air
    double m_dVolumeFlowRate = 0.0;        // m^3/s
    TPoint3d m_direction;                  // unit vector in local axes
    CDependentPropImpl m_temperature;      // K; curve over time
    double m_dTurbulenceViscosity = 0.0;   // m^2/s
    double m_dTurbulenceIntensity = 0.0;   // 0-1
    double m_dEmissivity = 0.0;
    int32_t m_nRadiationOn = 0;
    int32_t m_nConvertedToMass = 0;        // not stored
    double m_dSolarAbsorptivity = 0.0;
    std::vector<TNodeId> m_inlets;
    double m_dReturnAirTemperature = 0.0;  // K
    double m_dSupplyAirTemperature = 0.0;  // K
    double m_dSlope = 0.0;
    double m_dThermostaticTemperature = 0.0; // K

    // Values handed out as they are stored: TKindProps makes their accessors.
    // While radiation is on, both sides are the emissivity.
    static constexpr auto kEmissivityValue = &CProps_FSR::m_dEmissivity;
    static constexpr auto kEmissivitySwitch = &CProps_FSR::m_nRadiationOn;
    static constexpr auto kInflowTemperatureValue = &CProps_FSR::m_temperature;
    static constexpr auto kSolarAbsorptivityValue = &CProps_FSR::m_dSolarAbsorptivity;
};

class CProps_MPO : public TKindProps<CProps_MPO, kKindMPO, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_MPO)

public:
    static constexpr uint32_t kSchema = 0;

    // Bits of the monitored quantities.
    enum EMonitored : int32_t {
        kMonitorTemperature = 1,
        kMonitorPressure = 2,
        kMonitorVelocity = 4,
        kMonitorAll = 7,
    };
    // Stored codes of the line style.
    enum ELineStyle : int32_t {
        kLineSolid = 0,
        kLineDashed = 1,
        kLineDotted = 2,
        kLineDashDotted = 3,
        kLineDashDoubleDotted = 4,
    };

    // One row of the fixed table from which new probes take a line style and colour.
    struct TProbeStyle
    {
        int32_t style;
        uint32_t colour; // 0x00BBGGRR
    };
    static constexpr int32_t kProbeStyleCount = 14;
    static const TProbeStyle& GetProbeStyle(int32_t row);

    CProps_MPO();
    // The run-time slot is not copied: the copy starts with -1.
    CProps_MPO(const CProps_MPO& other);
    ~CProps_MPO() override;

    void Serialize(CArchive& ar) override;

    void SetDefaults(int32_t variant) override;
    // The first style of the table that no probe of the document's package tree uses; a random
    // row when every row is in use.
    void ApplyAmbient(CDocFacade* doc) override;

    uint32_t GetLineColour() const { return static_cast<uint32_t>(m_nLineColour); }
    void SetLineColour(uint32_t colour) { m_nLineColour = static_cast<int32_t>(colour); }
    int32_t GetLineStyle() const { return m_nLineStyle; }
    void SetLineStyle(int32_t style) { m_nLineStyle = style; }
    int32_t GetMonitoredMask() const { return m_nMonitored; }
    void SetMonitoredMask(int32_t mask) { m_nMonitored = mask; }
    // The probe's place in the monitor during a run; neither stored, copied nor compared.
    int32_t GetRunSlot() const { return m_nRunSlot; }
    void SetRunSlot(int32_t slot) { m_nRunSlot = slot; }

private:
    friend KindBase;
    void CopyValues(const CProps_MPO& other);
    bool EqualValues(const CProps_MPO& other) const;

    int32_t m_nLineColour = 0;
    int32_t m_nLineStyle = kLineSolid;
    int32_t m_nMonitored = kMonitorAll;
    int32_t m_nRunSlot = -1;
};

class CProps_GAU : public TKindProps<CProps_GAU, kKindGAU, EKindDialog::kAsBase>
{
    FX_DECLARE_SERIAL(CProps_GAU)

public:
    static constexpr uint32_t kSchema = 1;

    CProps_GAU() = default;
    CProps_GAU(const CProps_GAU& other) = default;
    ~CProps_GAU() override;

    // Schema 0 stored nothing, not even the base tag.
    void Serialize(CArchive& ar) override;
};
