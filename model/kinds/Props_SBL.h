// CProps_SBL, the properties of a solid block (kind 0): a conducting body that holds a specified
// temperature, conducts with an optional heat source inside (its heat-source part), or acts as a
// liquid-cooled cold plate. CProps_NUL, the properties of an empty component (kind 25): only a
// heat load that rack and cooling-unit layouts give it.
#pragma once

#include "model/kinds/ConductivityVector.h"
#include "model/kinds/DependentProp.h"
#include "model/kinds/KindProps.h"

#include <QtCore/QString>

#include <cstdint>

class CMaterialsContainer;
class CProps_HSx;

class CProps_SBL : public TKindProps<CProps_SBL, kKindSBL, EKindDialog::kPages>
{
    FX_DECLARE_SERIAL_FOR_LOADING(CProps_SBL)

public:
    static constexpr uint32_t kSchema = 12;

    CProps_SBL();
    // Only what an archive does not read: the current schema reads its heat-source part, and an
    // older one is given the default part before its inline values are read.
    explicit CProps_SBL(fx::TForLoading);
    // Every value copied; the heat-source part into a fresh heat source 3D.
    CProps_SBL(const CProps_SBL& other);
    ~CProps_SBL() override;

    void Serialize(CArchive& ar) override;

    // Values from the application's defaults for new components; the variant goes to the
    // heat-source part.
    void SetDefaults(int32_t variant) override;
    // The initial temperature becomes the document's ambient temperature.
    void ApplyAmbient(CDocFacade* doc) override;

    bool IsNonConducting() const override;
    bool SupportsRadiation() const override;
    void DisableRadiation() override;
    // A clone whose conductivity is in the parent's axes and whose heat-source part is scaled by
    // factor; always true.
    bool CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle) override;
    // Conjugate heat transfer only.
    bool GetHeatSourcePart(fx::RefPtr<CModelProps>& handle) override;
    int32_t GetTablePointCount() const override;

    // 7 (power, through the heat-source part) and the conductivity 10-12.
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;

    // The board items that a layered board makes: conductivity 2, density 1900, specific heat 2500.
    void SetBoardCylinderValues();
    // The block's material in reports: empty for a temperature-dependent conductivity or a thermal
    // model other than conjugate heat transfer; else the nearest material's name, from the
    // built-in list or the open materials library (null: none open).
    QString GetMaterialName(const CMaterialsContainer* openLibrary) const;

    int32_t GetThermalModel() const { return m_nThermalModel; }
    void SetThermalModel(int32_t model) { m_nThermalModel = model; }
    // Thermal model 0: the temperature held, with its curve over time.
    CDependentPropImpl& GetSpecifiedTemperature() { return m_specifiedTemperature; }
    const CDependentPropImpl& GetSpecifiedTemperature() const { return m_specifiedTemperature; }
    const fx::TConductivity& GetConductivity() const { return m_k; }
    void SetConductivity(double kx, double ky, double kz);
    // The conductivity over temperature; its constant follows conductivity x.
    CDependentPropImpl& GetTemperatureConductivity() { return m_temperatureConductivity; }
    const CDependentPropImpl& GetTemperatureConductivity() const { return m_temperatureConductivity; }
    double GetInitialTemperature() const { return m_dInitialTemperature; }
    void SetInitialTemperature(double value) { m_dInitialTemperature = value; }
    double GetDensity() const { return m_dDensity; }
    void SetDensity(double value) { m_dDensity = value; }
    double GetSpecificHeat() const { return m_dSpecificHeat; }
    void SetSpecificHeat(double value) { m_dSpecificHeat = value; }
    // Cold plate: liquid inlet temperature (K), block-to-liquid resistance (K/W), flow (m^3/s).
    double GetInletTemperature() const { return m_dInletTemperature; }
    void SetInletTemperature(double value) { m_dInletTemperature = value; }
    double GetThermalResistance() const { return m_dThermalResistance; }
    void SetThermalResistance(double value) { m_dThermalResistance = value; }
    double GetLiquidFlowRate() const { return m_dLiquidFlowRate; }
    void SetLiquidFlowRate(double value) { m_dLiquidFlowRate = value; }
    double GetEmissivity() const { return m_dEmissivity; }
    void SetEmissivity(double value) { m_dEmissivity = value; }
    bool IsEmissivityEnabled() const { return m_nEmissivityEnabled != 0; }
    void SetEmissivityEnabled(bool on) { m_nEmissivityEnabled = on ? 1 : 0; }
    // Compact resistor data handed to the solver; type -1 means none.
    int32_t GetResistorType() const { return m_nResistorType; }
    void SetResistorType(int32_t type) { m_nResistorType = type; }
    int32_t GetResistorOrientation() const { return m_nResistorOrientation; }
    void SetResistorOrientation(int32_t orientation) { m_nResistorOrientation = orientation; }
    double GetJunctionBoardResistance() const { return m_dJunctionBoardResistance; }
    void SetJunctionBoardResistance(double value) { m_dJunctionBoardResistance = value; }
    double GetJunctionCaseResistance() const { return m_dJunctionCaseResistance; }
    void SetJunctionCaseResistance(double value) { m_dJunctionCaseResistance = value; }
    double GetThirdJunctionResistance() const { return m_dThirdJunctionResistance; }
    void SetThirdJunctionResistance(double value) { m_dThirdJunctionResistance = value; }
    double GetSolarAbsorptivity() const { return m_dSolarAbsorptivity; }
    void SetSolarAbsorptivity(double value) { m_dSolarAbsorptivity = value; }
    double GetMaxTemperature() const { return m_dMaxTemperature; }
    void SetMaxTemperature(double value) { m_dMaxTemperature = value; }
    // Always present; used with conjugate heat transfer.
    CProps_HSx& GetHeatSource() { return *m_pHeatSource; }
    const CProps_HSx& GetHeatSource() const { return *m_pHeatSource; }

private:
    friend KindBase;
    // SetDefaults less the heat-source part's.
    void SetOwnDefaults();
    void CopyValues(const CProps_SBL& other);
    // CopyValues less the heat-source part's.
    void CopyOwnValues(const CProps_SBL& other);
    // A copy that takes the given heat-source part instead of a copy of the other's.
    CProps_SBL(const CProps_SBL& other, fx::RefPtr<CProps_HSx> heatSource);
    // Every stored value, the heat-source parts included.
    bool EqualValues(const CProps_SBL& other) const;
    static constexpr bool kStoredValuesCompared = true;

    int32_t m_nThermalModel = kThermalConjugate;
    CDependentPropImpl m_specifiedTemperature;    // K
    fx::TConductivity m_k = {};                   // W/(m K), own axes
    CDependentPropImpl m_temperatureConductivity; // W/(m K) over K
    double m_dInitialTemperature = 0.0;           // K
    double m_dDensity = 0.0;                      // kg/m^3
    double m_dSpecificHeat = 0.0;                 // J/(kg K)
    double m_dInletTemperature = 0.0;             // K
    double m_dThermalResistance = 0.0;            // K/W
    double m_dLiquidFlowRate = 0.0;               // m^3/s
    double m_dEmissivity = 0.0;
    int32_t m_nEmissivityEnabled = 1;
    int32_t m_nResistorType = -1;
    int32_t m_nResistorOrientation = 0;
    double m_dJunctionBoardResistance = 0.0;      // K/W
    double m_dJunctionCaseResistance = 0.0;       // K/W
    double m_dThirdJunctionResistance = 0.0;      // K/W
    double m_dSolarAbsorptivity = 0.0;
    double m_dMaxTemperature = 0.0;               // K
    fx::RefPtr<CProps_HSx> m_pHeatSource;

    // Values handed out as they are stored: TKindProps makes their accessors.
    // Conjugate heat transfer only: the heat-source part's power.
    static constexpr auto kPowerPart = &CProps_SBL::m_pHeatSource;
    // While radiation is on: one value for every face.
    static constexpr auto kEmissivityValue = &CProps_SBL::m_dEmissivity;
    static constexpr auto kEmissivitySwitch = &CProps_SBL::m_nEmissivityEnabled;
    static constexpr auto kInitialTemperatureValue = &CProps_SBL::m_dInitialTemperature;
    static constexpr auto kConductivityValue = &CProps_SBL::m_k;
    static constexpr auto kDensityValue = &CProps_SBL::m_dDensity;
    static constexpr auto kSpecificHeatValue = &CProps_SBL::m_dSpecificHeat;
    static constexpr auto kSolarAbsorptivityValue = &CProps_SBL::m_dSolarAbsorptivity;
    bool PowerInUse() const { return m_nThermalModel == kThermalConjugate; }
};

class CProps_NUL : public TKindProps<CProps_NUL, kKindNUL, EKindDialog::kAsBase>
{
    FX_DECLARE_SERIAL(CProps_NUL)

public:
    static constexpr uint32_t kSchema = 2;

    CProps_NUL();
    CProps_NUL(const CProps_NUL& other);
    ~CProps_NUL() override;

    void Serialize(CArchive& ar) override;

    // An empty component reaches neither the report nor the solver.
    void WriteReport(const TReportArgs& args) const override;
    void WriteSolverInput(const TSolverInputArgs& args) const override;

    // The power becomes the constant value.
    void SetPower(double value);
    CDependentPropImpl& GetPower() { return m_power; }
    const CDependentPropImpl& GetPower() const { return m_power; }

private:
    friend KindBase;
    void CopyValues(const CProps_NUL& other);

    CDependentPropImpl m_power; // W
    // Schema 1 stored a node after the base part. It stays referenced here, never used, so that
    // later references of the same archive to it still find it.
    fx::RefPtr<CNodeObj> m_pLegacyNode;

    // Values handed out as they are stored: TKindProps makes their accessors.
    static constexpr auto kPowerValue = &CProps_NUL::m_power;
};
