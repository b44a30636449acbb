// Five smaller kinds: the contact resistance (CProps_CTR, kind 18), a thin layer whose conductivity
// comes from leads, an interface material, a resistivity or an air gap; the cutout (CProps_CUT,
// kind 12), which removes material and has no values; the heat pipe (CProps_HPP, kind 26), a given
// thermal resistance; the cold plate (CProps_CPL, kind 27), cooled by a liquid; and the cooling
// pipe (CProps_CLP, kind 14), a pipe carrying a liquid between two temperatures.
#pragma once

#include "model/kinds/KindProps.h"

#include <cstdint>

class CDocFacade;
struct TBox3d;

class CProps_CTR : public TKindProps<CProps_CTR, kKindCTR, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_CTR)

public:
    static constexpr uint32_t kSchema = 0;

    // Stored codes of the contact model.
    enum EContactModel : int32_t {
        kContactLeads = 0,       // pins, leads or balls in the fluid
        kContactInterface = 1,   // an interface material
        kContactResistivity = 2, // a given resistivity across the layer
        kContactAirGap = 3,
    };

    CProps_CTR();
    CProps_CTR(const CProps_CTR& other) = default;
    ~CProps_CTR() override;

    void Serialize(CArchive& ar) override;

    // Both conductivities take the profile's default conductivity.
    void SetDefaults(int32_t variant) override;

    // Model 0: the lead conductivity; model 1: the interface conductivity; none otherwise.
    bool GetConductivityProp(fx::RefPtr<IScalarProp>& handle, bool smallest) override;
    bool IsNonConducting() const override;

    // 65 lead area, 66 lead conductivity, 67 resistivity, 68 interface conductivity, whatever the
    // model. The resistivity divides the thickness, so it must be above 0; the others must not be
    // negative.
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;

    // The conductivity of the layer in a solver element (its box, plane axis = the layer's
    // normal, 0-2): leads mixed with the document's fluid by area, the interface conductivity,
    // thickness / resistivity, or the fluid's. The fluid conductivity of the default global
    // settings serves when the document has none.
    double GetEffectiveConductivity(const CDocFacade* doc, const TBox3d& elementBox, int32_t planeAxis) const;

    int32_t GetContactModel() const { return m_nContactModel; }
    void SetContactModel(int32_t model) { m_nContactModel = model; }
    double GetThickness() const { return m_dThickness; }
    void SetThickness(double thickness) { m_dThickness = thickness; }
    // The setters apply the parameters' rules: false, and the value kept, when refused.
    double GetLeadConductivity() const { return m_dLeadConductivity; }
    bool SetLeadConductivity(double value);
    double GetInterfaceConductivity() const { return m_dInterfaceConductivity; }
    bool SetInterfaceConductivity(double value);
    double GetLeadArea() const { return m_dLeadArea; }
    bool SetLeadArea(double area);
    double GetResistivity() const { return m_dResistivity; }
    bool SetResistivity(double value);

private:
    friend KindBase;
    void CopyValues(const CProps_CTR& other);
    bool EqualValues(const CProps_CTR& other) const;

    int32_t m_nContactModel = 0;
    double m_dThickness = 0.0;             // m
    double m_dLeadConductivity = 0.0;      // W/(m K)
    double m_dInterfaceConductivity = 0.0; // W/(m K)
    double m_dLeadArea = 0.0;              // m^2
    double m_dResistivity = 0.0;           // K m^2/W

    // Values handed out as they are stored: TKindProps makes their accessors.
    static constexpr auto kThicknessValue = &CProps_CTR::m_dThickness;
};

class CProps_CUT : public TKindProps<CProps_CUT, kKindCUT, EKindDialog::kAsBase>
{
    FX_DECLARE_SERIAL(CProps_CUT)

public:
    static constexpr uint32_t kSchema = 1;

    CProps_CUT() = default;
    CProps_CUT(const CProps_CUT& other) = default;
    ~CProps_CUT() override;

    // Schema 0 stored nothing, not even the base tag.
    void Serialize(CArchive& ar) override;
};

class CProps_HPP : public TKindProps<CProps_HPP, kKindHPP, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_HPP)

public:
    static constexpr uint32_t kSchema = 0;

    // Stored codes of the pipe material.
    enum EPipeMaterial : int32_t { kPipeCopper = 0, kPipeAluminium = 1, kPipeSteel = 2 };

    CProps_HPP();
    CProps_HPP(const CProps_HPP& other) = default;
    ~CProps_HPP() override;

    void Serialize(CArchive& ar) override;

    void SetDefaults(int32_t variant) override;

    double GetThermalResistance() const { return m_dThermalResistance; }
    void SetThermalResistance(double value) { m_dThermalResistance = value; }
    int32_t GetPipeMaterial() const { return m_nPipeMaterial; }
    void SetPipeMaterial(int32_t material) { m_nPipeMaterial = material; }

private:
    friend KindBase;
    void CopyValues(const CProps_HPP& other);
    bool EqualValues(const CProps_HPP& other) const;

    double m_dThermalResistance = 0.0; // K/W
    int32_t m_nPipeMaterial = 0;
};

class CProps_CPL : public TKindProps<CProps_CPL, kKindCPL, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_CPL)

public:
    static constexpr uint32_t kSchema = 0;

    // Stored codes of the coolant.
    enum ECoolant : int32_t { kCoolantWater = 0, kCoolantGlycol = 1, kCoolantCustom = 2 };

    CProps_CPL();
    CProps_CPL(const CProps_CPL& other) = default;
    ~CProps_CPL() override;

    void Serialize(CArchive& ar) override;

    void SetDefaults(int32_t variant) override;

    // The density and heat capacity of a known coolant; a custom one leaves both as they are.
    static void GetCoolantProps(int32_t coolant, double& density, double& heatCapacity);

    double GetThermalResistivity() const { return m_dThermalResistivity; }
    void SetThermalResistivity(double value) { m_dThermalResistivity = value; }
    double GetCoolantDensity() const { return m_dDensity; }
    void SetCoolantDensity(double value) { m_dDensity = value; }
    double GetCoolantHeatCapacity() const { return m_dHeatCapacity; }
    void SetCoolantHeatCapacity(double value) { m_dHeatCapacity = value; }
    double GetFlowRate() const { return m_dFlowRate; }
    void SetFlowRate(double value) { m_dFlowRate = value; }
    double GetInletTemperature() const { return m_dInletTemperature; }
    void SetInletTemperature(double value) { m_dInletTemperature = value; }
    int32_t GetCoolant() const { return m_nCoolant; }
    void SetCoolant(int32_t coolant) { m_nCoolant = coolant; }

private:
    friend KindBase;
    void CopyValues(const CProps_CPL& other);
    bool EqualValues(const CProps_CPL& other) const;

    double m_dThermalResistivity = 0.0; // K m^2/W
    double m_dDensity = 0.0;            // kg/m^3
    double m_dHeatCapacity = 0.0;       // J/(kg K)
    double m_dFlowRate = 0.0;           // m^3/s
    double m_dInletTemperature = 0.0;   // K
    int32_t m_nCoolant = 0;
};

class CProps_CLP : public TKindProps<CProps_CLP, kKindCLP, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_CLP)

public:
    static constexpr uint32_t kSchema = 1;

    CProps_CLP();
    CProps_CLP(const CProps_CLP& other) = default;
    ~CProps_CLP() override;

    void Serialize(CArchive& ar) override;

    // Density and heat capacity from the profile's defaults.
    void SetDefaults(int32_t variant) override;

    // No parameters are offered, but 10-12 read the conductivity, which the comparison uses.
    bool GetParam(int32_t type, double& value) const override;

    double GetDensity() const { return m_dDensity; }
    void SetDensity(double value) { m_dDensity = value; }
    double GetHeatCapacity() const { return m_dHeatCapacity; }
    void SetHeatCapacity(double value) { m_dHeatCapacity = value; }
    double GetConductivity() const { return m_dConductivity; }
    void SetConductivity(double value) { m_dConductivity = value; }
    double GetFlowRate() const { return m_dFlowRate; }
    void SetFlowRate(double value) { m_dFlowRate = value; }
    double GetInletTemperature() const { return m_dInletTemperature; }
    void SetInletTemperature(double value) { m_dInletTemperature = value; }
    double GetOutletTemperature() const { return m_dOutletTemperature; }
    void SetOutletTemperature(double value) { m_dOutletTemperature = value; }
    bool IsInletGiven() const { return m_nInletGiven != 0; }
    void SetInletGiven(bool on) { m_nInletGiven = on ? 1 : 0; }
    bool IsOutletGiven() const { return m_nOutletGiven != 0; }
    void SetOutletGiven(bool on) { m_nOutletGiven = on ? 1 : 0; }

private:
    friend KindBase;
    void CopyValues(const CProps_CLP& other);
    bool EqualValues(const CProps_CLP& other) const;

    double m_dDensity = 0.0;           // kg/m^3
    double m_dHeatCapacity = 0.0;      // J/(kg K)
    double m_dConductivity = 0.0;      // W/(m K)
    double m_dFlowRate = 0.0;          // m^3/s
    double m_dInletTemperature = 0.0;  // K
    double m_dOutletTemperature = 0.0; // K
    int32_t m_nInletGiven = 0;
    int32_t m_nOutletGiven = 0;

    // Values handed out as they are stored: TKindProps makes their accessors.
    static constexpr auto kConductivityValue = &CProps_CLP::m_dConductivity;
    static constexpr auto kDensityValue = &CProps_CLP::m_dDensity;
    static constexpr auto kSpecificHeatValue = &CProps_CLP::m_dHeatCapacity;
};
