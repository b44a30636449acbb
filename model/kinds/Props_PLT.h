// CProps_PLT, the properties of a plate (kind 3): a thin conducting sheet with a thickness of its
// own, two sides with their own roughness and emissivity, a specified temperature or conjugate
// heat transfer with a surface heat source (its heat-source part), and the cold-plate values of
// older models.
#pragma once

#include "model/kinds/ConductivityVector.h"
#include "model/kinds/DependentProp.h"
#include "model/kinds/KindProps.h"

#include <cstdint>

class CProps_HSx;

class CProps_PLT : public TKindProps<CProps_PLT, kKindPLT, EKindDialog::kPages>
{
    FX_DECLARE_SERIAL(CProps_PLT)

public:
    static constexpr uint32_t kSchema = 7;

    CProps_PLT();
    // Every value copied; the heat-source part into a fresh heat source 2D.
    CProps_PLT(const CProps_PLT& other);
    ~CProps_PLT() override;

    void Serialize(CArchive& ar) override;

    void SetDefaults(int32_t variant) override;

    // No conduction through the thickness (z); the in-plane components do not matter.
    bool IsNonConducting() const override;
    bool SupportsRadiation() const override;
    void DisableRadiation() override;
    // A clone with the conductivity in the parent's axes and the heat-source part scaled; a plate
    // turned over in its parent also swaps its plus and minus sides.
    bool CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle) override;
    bool GetHeatSourcePart(fx::RefPtr<CModelProps>& handle) override;
    int32_t GetTablePointCount() const override;

    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;

    int32_t GetThermalModel() const { return m_nThermalModel; }
    void SetThermalModel(int32_t model) { m_nThermalModel = model; }
    double GetThickness() const { return m_dThickness; }
    void SetThickness(double value) { m_dThickness = value; }
    CDependentPropImpl& GetSpecifiedTemperature() { return m_specifiedTemperature; }
    const CDependentPropImpl& GetSpecifiedTemperature() const { return m_specifiedTemperature; }
    const fx::TConductivity& GetConductivity() const { return m_k; }
    void SetConductivity(double kx, double ky, double kz);
    double GetInletTemperature() const { return m_dInletTemperature; }
    void SetInletTemperature(double value) { m_dInletTemperature = value; }
    double GetThermalResistance() const { return m_dThermalResistance; }
    void SetThermalResistance(double value) { m_dThermalResistance = value; }
    double GetLiquidFlowRate() const { return m_dLiquidFlowRate; }
    void SetLiquidFlowRate(double value) { m_dLiquidFlowRate = value; }
    // side: +1 the side facing the plate's +z, -1 the other.
    double GetRoughness(int side) const { return side > 0 ? m_dRoughnessPlus : m_dRoughnessMinus; }
    void SetRoughness(int side, double value) { (side > 0 ? m_dRoughnessPlus : m_dRoughnessMinus) = value; }
    double GetEmissivity(int side) const { return side > 0 ? m_dEmissivityPlus : m_dEmissivityMinus; }
    void SetEmissivity(int side, double value) { (side > 0 ? m_dEmissivityPlus : m_dEmissivityMinus) = value; }
    bool IsEmissivityEnabled() const { return m_nEmissivityEnabled != 0; }
    void SetEmissivityEnabled(bool on) { m_nEmissivityEnabled = on ? 1 : 0; }
    double GetSolarAbsorptivity() const { return m_dSolarAbsorptivity; }
    void SetSolarAbsorptivity(double value) { m_dSolarAbsorptivity = value; }
    CProps_HSx& GetHeatSource() { return *m_pHeatSource; }
    const CProps_HSx& GetHeatSource() const { return *m_pHeatSource; }

private:
    friend KindBase;
    void CopyValues(const CProps_PLT& other);
    // CopyValues less the heat-source part's.
    void CopyOwnValues(const CProps_PLT& other);
    // A copy that takes the given heat-source part instead of a copy of the other's.
    CProps_PLT(const CProps_PLT& other, fx::RefPtr<CProps_HSx> heatSource);
    // Every stored value, the heat-source parts included.
    bool EqualValues(const CProps_PLT& other) const;

    int32_t m_nThermalModel = kThermalConjugate;
    double m_dThickness = 0.0;                 // m
    CDependentPropImpl m_specifiedTemperature; // K
    fx::TConductivity m_k = {};                // W/(m K); z through the thickness
    double m_dInletTemperature = 0.0;          // K
    double m_dThermalResistance = 0.0;         // K/W
    double m_dLiquidFlowRate = 0.0;            // m^3/s
    double m_dRoughnessPlus = 0.0;             // m
    double m_dRoughnessMinus = 0.0;            // m
    double m_dEmissivityPlus = 0.0;
    double m_dEmissivityMinus = 0.0;
    int32_t m_nEmissivityEnabled = 1;
    double m_dSolarAbsorptivity = 0.0;
    fx::RefPtr<CProps_HSx> m_pHeatSource;

    // Values handed out as they are stored: TKindProps makes their accessors.
    static constexpr auto kPowerPart = &CProps_PLT::m_pHeatSource;
    static constexpr auto kThicknessValue = &CProps_PLT::m_dThickness;
    // While radiation is on: side 0 the minus side, side 1 the plus side.
    static constexpr auto kEmissivityValue = &CProps_PLT::m_dEmissivityMinus;
    static constexpr auto kEmissivityPlusValue = &CProps_PLT::m_dEmissivityPlus;
    static constexpr auto kEmissivitySwitch = &CProps_PLT::m_nEmissivityEnabled;
    static constexpr auto kConductivityValue = &CProps_PLT::m_k;
    static constexpr auto kSolarAbsorptivityValue = &CProps_PLT::m_dSolarAbsorptivity;
    bool PowerInUse() const { return m_nThermalModel == kThermalConjugate; }
};
