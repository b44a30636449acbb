// The fan kinds: CProps_FANx holds what every fan has (the flow as a rate, a fan curve or a
// velocity; its direction, swirl, turbulence, failed state and the gauges it reads); CProps_FAN
// (kind 5) is a free-standing fan that also dissipates heat, CProps_EFN (kind 9) a ventilation
// duct on a side of the room with the pressure and temperature of the air outside it.
#pragma once

#include "model/kinds/DependentProp.h"
#include "model/kinds/KindProps.h"

#include "foundation/Arrays.h"
#include "foundation/BoxGeometry.h"

#include <cstdint>

class CProps_FANx : public TKindProps<CProps_FANx, kFamilyOfKinds, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_FANx)

public:
    static constexpr uint32_t kSchema = 7;

    // How the flow is given.
    enum EFlowSpec : int32_t {
        kFlowRate = 0, // the flow rate: a constant or the fan curve
        kVelocity = 1,
    };

    CProps_FANx();
    CProps_FANx(const CProps_FANx& other);
    ~CProps_FANx() override;

    void Serialize(CArchive& ar) override;

    void SetDefaults(int32_t variant) override;
    // The flow rate's point count.
    int32_t GetTablePointCount() const override;

    // The ratio of the ambient air's density to that of standard air (101325 Pa, 293.15 K), by
    // which a density-corrected fan curve is corrected; 1 here.
    virtual double GetDensityRatio() const;

    // rad/s about the flow direction; its sign gives the sense of rotation.
    double GetSwirl() const { return m_dSwirl; }
    void SetSwirl(double value) { m_dSwirl = value; }
    // A unit vector in the component's own axes.
    const TPoint3d& GetFlowDirection() const { return m_flowDirection; }
    void SetFlowDirection(const TPoint3d& direction) { m_flowDirection = direction; }
    // m³/s; its curve is the fan curve, flow rate over the static pressure rise (Pa).
    CDependentPropImpl& GetFlowRate() { return m_flowRate; }
    const CDependentPropImpl& GetFlowRate() const { return m_flowRate; }
    // m²/s, used unless the global settings select the intensity form; and that intensity (0-1).
    double GetTurbulenceViscosity() const { return m_dTurbulenceViscosity; }
    void SetTurbulenceViscosity(double value) { m_dTurbulenceViscosity = value; }
    double GetTurbulenceIntensity() const { return m_dTurbulenceIntensity; }
    void SetTurbulenceIntensity(double value) { m_dTurbulenceIntensity = value; }
    bool IsFailed() const { return m_nFailed != 0; }
    void SetFailed(bool on) { m_nFailed = on ? 1 : 0; }
    // m/s, used when the flow is given as a velocity (flow mode 1).
    double GetVelocity() const { return m_dVelocity; }
    void SetVelocity(double value) { m_dVelocity = value; }
    int32_t GetFlowSpec() const { return m_nFlowSpec; }
    void SetFlowSpec(int32_t spec) { m_nFlowSpec = spec; }
    // The fan curve is stated for standard air and corrected by the density ratio.
    bool IsDensityCorrected() const { return m_nDensityCorrected != 0; }
    void SetDensityCorrected(bool on) { m_nDensityCorrected = on ? 1 : 0; }
    // Percent.
    double GetSlipFactor() const { return m_dSlipFactor; }
    void SetSlipFactor(double value) { m_dSlipFactor = value; }
    double GetSolarAbsorptivity() const { return m_dSolarAbsorptivity; }
    void SetSolarAbsorptivity(double value) { m_dSolarAbsorptivity = value; }
    // Names of gauge components in the fan's group.
    TStringArray& GetGaugeNames() { return m_gaugeNames; }
    const TStringArray& GetGaugeNames() const { return m_gaugeNames; }

protected:
    // Parameters 8, 9 and 62, which both kinds offer.
    bool HasFanParam(int32_t type) const;
    bool SetFanParam(int32_t type, double value);
    bool GetFanParam(int32_t type, double& value) const;
    // Steps common to both kinds' placed copies: the swirl's sense and the direction in the
    // parent's axes; the factor by which the curve's pressures scale.
    void OrientForFrame(const NodeFrame& frame);
    double CurvePressureFactor() const;

private:
    friend KindBase;
    // The fan values of another fan of either kind; its gauge names replace these.
    void CopyValues(const CProps_FANx& other);
    // Every fan value; gauge names compare case-sensitively.
    bool EqualValues(const CProps_FANx& other) const;

    double m_dSwirl = 0.0;               // rad/s
    TPoint3d m_flowDirection;            // unit vector, own axes
    CDependentPropImpl m_flowRate;       // m³/s over Pa
    double m_dTurbulenceViscosity = 0.0; // m²/s
    double m_dTurbulenceIntensity = 0.0;
    int32_t m_nFailed = 0;
    double m_dVelocity = 0.0;            // m/s
    int32_t m_nFlowSpec = kFlowRate;
    int32_t m_nDensityCorrected = 0;
    double m_dSlipFactor = 0.0;          // percent
    double m_dSolarAbsorptivity = 0.0;
    TStringArray m_gaugeNames;

    // Values handed out as they are stored: TKindProps makes their accessors.
    static constexpr auto kSolarAbsorptivityValue = &CProps_FANx::m_dSolarAbsorptivity;
};

// A free-standing fan: its power heats the air.
class CProps_FAN : public TKindProps<CProps_FAN, kKindFAN, EKindDialog::kOnePage, CProps_FANx>
{
    FX_DECLARE_SERIAL(CProps_FAN)

public:
    static constexpr uint32_t kSchema = 2;

    CProps_FAN();
    CProps_FAN(const CProps_FAN& other);
    ~CProps_FAN() override;

    void Serialize(CArchive& ar) override;

    void SetDefaults(int32_t variant) override;
    // A clone in the parent's axes; power and flow scaled by factor, the curve's pressures by the
    // density ratio when the curve is density-corrected. Always true.
    bool CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle) override;
    // A heat source 2D of the power; none while the power is a constant 0.
    bool GetHeatSourcePart(fx::RefPtr<CModelProps>& handle) override;
    int32_t GetTablePointCount() const override;
    // From the ambient pressure and temperature of the active document's settings (1 without).
    double GetDensityRatio() const override;

    // 7 (power), 8 (flow rate), 9 (swirl), 62 (velocity).
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;

    // W; its curve is over time.
    CDependentPropImpl& GetPower() { return m_power; }
    const CDependentPropImpl& GetPower() const { return m_power; }

private:
    friend KindBase;
    // The power of another free-standing fan; the fan values come with the family's.
    void CopyValues(const CProps_FAN& other);

    CDependentPropImpl m_power; // W

    // Values handed out as they are stored: TKindProps makes their accessors.
    static constexpr auto kPowerValue = &CProps_FAN::m_power;
};

// A ventilation duct on a side of the room.
class CProps_EFN : public TKindProps<CProps_EFN, kKindEFN, EKindDialog::kOnePage, CProps_FANx>
{
    FX_DECLARE_SERIAL(CProps_EFN)

public:
    static constexpr uint32_t kSchema = 3;

    CProps_EFN();
    // Every value, the reserved integer included.
    CProps_EFN(const CProps_EFN& other);
    ~CProps_EFN() override;

    void Serialize(CArchive& ar) override;

    // The outside air from the application profile.
    void SetDefaults(int32_t variant) override;
    // A clone in the parent's axes; the flow is not scaled, the curve's pressures follow the
    // density ratio when the curve is density-corrected. Always true.
    bool CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle) override;
    int32_t GetTablePointCount() const override;
    // From the ambient pressure of the active document's settings and the duct's own air
    // temperature (1 without settings).
    double GetDensityRatio() const override;

    // 8, 9, 62 and 72 (ambient temperature); Get also answers 71 (absolute pressure).
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;

    // Pa above the ambient pressure; its curve is over time.
    CDependentPropImpl& GetGaugePressure() { return m_gaugePressure; }
    const CDependentPropImpl& GetGaugePressure() const { return m_gaugePressure; }
    // K; its curve is over time.
    CDependentPropImpl& GetAmbientTemperature() { return m_ambientTemperature; }
    const CDependentPropImpl& GetAmbientTemperature() const { return m_ambientTemperature; }
    int32_t GetReserved() const { return m_nReserved; }

private:
    friend KindBase;
    // The outside air's pressure and temperature of another duct.
    void CopyValues(const CProps_EFN& other);
    // The outside air's gauge pressure.
    bool EqualValues(const CProps_EFN& other) const;

    CDependentPropImpl m_gaugePressure;      // Pa
    CDependentPropImpl m_ambientTemperature; // K
    int32_t m_nReserved = 0;

    // Values handed out as they are stored: TKindProps makes their accessors.
    // Reads 1.0 on both sides whatever is set.
    static constexpr double kFixedEmissivity = 1.0;
    // The temperature of the outside air.
    static constexpr auto kInflowTemperatureValue = &CProps_EFN::m_ambientTemperature;
};
