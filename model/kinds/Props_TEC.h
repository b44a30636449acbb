// CProps_TEC (kind 20): a Peltier module of thermoelectric couples between a cold and a hot plate,
// driven by a cold-side temperature, a current or a voltage. The couples' material is described by
// three curves over temperature (bismuth-telluride-like by default); the solver computes the
// module from them. The cold side lies on the component's own y axis.
#pragma once

#include "model/kinds/DependentProp.h"
#include "model/kinds/KindProps.h"

#include <cstdint>

class CProps_TEC : public TKindProps<CProps_TEC, kKindTEC, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_TEC)

public:
    static constexpr uint32_t kSchema = 2;

    // Stored codes of the operating mode.
    enum EOperatingMode : int32_t {
        kModeColdSideTemperature = 0,
        kModeCurrent = 1,
        kModeVoltage = 2,
    };
    // Objective-function quantities the module offers.
    static constexpr int32_t kObjFuncColdSide = 7;
    static constexpr int32_t kObjFuncHotSide = 8;

    CProps_TEC();
    CProps_TEC(const CProps_TEC& other) = default;
    ~CProps_TEC() override;

    void Serialize(CArchive& ar) override;

    // The default curves are new objects, in function mode; emissivity and solar absorptivity
    // from the profile.
    void SetDefaults(int32_t variant) override;

    // A handle on a copy of the couple conductivity's constant, made at each call: writing through
    // it changes the copy only.
    bool GetConductivityProp(fx::RefPtr<IScalarProp>& handle, bool smallest) override;
    // The couple conductivity's constant is exactly 0, whatever the curve.
    bool IsNonConducting() const override;
    // A plain clone: the module's values do not depend on its placement.
    bool CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle) override;
    // The most points of the three curves.
    int32_t GetTablePointCount() const override;

    // 63 the cold-side temperature and 64 the current; setting one also selects its mode.
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;
    bool HasObjFunc(int32_t type) const override;

    int32_t GetOperatingMode() const { return m_nMode; }
    void SetOperatingMode(int32_t mode) { m_nMode = mode; }
    int32_t GetCouples() const { return m_nCouples; }
    void SetCouples(int32_t couples) { m_nCouples = couples; }
    double GetMaxCurrent() const { return m_dMaxCurrent; }
    void SetMaxCurrent(double value) { m_dMaxCurrent = value; }
    // The geometry factor of the couples, m.
    double GetGFactor() const { return m_dGFactor; }
    void SetGFactor(double value) { m_dGFactor = value; }
    CDependentPropImpl& GetElectricalResistivity() { return m_resistivity; }
    const CDependentPropImpl& GetElectricalResistivity() const { return m_resistivity; }
    CDependentPropImpl& GetSeebeckCoefficient() { return m_seebeck; }
    const CDependentPropImpl& GetSeebeckCoefficient() const { return m_seebeck; }
    CDependentPropImpl& GetCoupleConductivity() { return m_conductivity; }
    const CDependentPropImpl& GetCoupleConductivity() const { return m_conductivity; }
    double GetDensity() const { return m_dDensity; }
    void SetDensity(double value) { m_dDensity = value; }
    double GetSpecificHeat() const { return m_dSpecificHeat; }
    void SetSpecificHeat(double value) { m_dSpecificHeat = value; }
    double GetColdSideTemperature() const { return m_dColdSideTemperature; }
    void SetColdSideTemperature(double value) { m_dColdSideTemperature = value; }
    double GetCurrent() const { return m_dCurrent; }
    void SetCurrent(double value) { m_dCurrent = value; }
    double GetVoltage() const { return m_dVoltage; }
    void SetVoltage(double value) { m_dVoltage = value; }
    double GetEmissivity() const { return m_dEmissivity; }
    void SetEmissivity(double value) { m_dEmissivity = value; }
    // Stored as a double; 0 switches radiation off.
    bool IsEmissivityEnabled() const { return m_dEmissivityEnabled != 0.0; }
    void SetEmissivityEnabled(bool on) { m_dEmissivityEnabled = on ? 1.0 : 0.0; }
    double GetSolarAbsorptivity() const { return m_dSolarAbsorptivity; }
    void SetSolarAbsorptivity(double value) { m_dSolarAbsorptivity = value; }

private:
    friend KindBase;
    void CopyValues(const CProps_TEC& other);
    bool EqualValues(const CProps_TEC& other) const;

    int32_t m_nMode = 0;
    int32_t m_nCouples = 0;
    double m_dMaxCurrent = 0.0;          // A
    double m_dGFactor = 0.0;             // m
    CDependentPropImpl m_resistivity;    // ohm m over K
    CDependentPropImpl m_seebeck;        // V/K over K
    CDependentPropImpl m_conductivity;   // W/(m K) over K
    double m_dDensity = 0.0;             // kg/m^3
    double m_dSpecificHeat = 0.0;        // J/(kg K)
    double m_dColdSideTemperature = 0.0; // K, mode 0
    double m_dCurrent = 0.0;             // A, mode 1
    double m_dVoltage = 0.0;             // V, mode 2
    double m_dEmissivity = 0.0;
    double m_dEmissivityEnabled = 0.0;
    double m_dSolarAbsorptivity = 0.0;
    // What the conductivity handle points at: the constant as it was when the handle was made.
    double m_dConductivityCopy = 0.0;

    // Values handed out as they are stored: TKindProps makes their accessors.
    static constexpr auto kEmissivityValue = &CProps_TEC::m_dEmissivity;
    static constexpr auto kEmissivitySwitch = &CProps_TEC::m_dEmissivityEnabled;
    static constexpr auto kDensityValue = &CProps_TEC::m_dDensity;
    static constexpr auto kSpecificHeatValue = &CProps_TEC::m_dSpecificHeat;
    static constexpr auto kSolarAbsorptivityValue = &CProps_TEC::m_dSolarAbsorptivity;
};
