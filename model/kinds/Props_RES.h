// Compact thermal models of electronic packages: CProps_RES, the resistor model (kind 21), a
// block whose junction reaches its board side, its case and its sides through thermal
// resistances; CProps_RNT, the resistor network (kind 24), thermal resistances between numbered
// nodes with one power input, as the network package layout builds it.
#pragma once

#include "model/kinds/DependentProp.h"
#include "model/kinds/DependentPropObj.h"
#include "model/kinds/KindProps.h"

#include <cstdint>
#include <utility>
#include <vector>

class CProps_HSx;

class CProps_RES : public TKindProps<CProps_RES, kKindRES, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_RES)

public:
    static constexpr uint32_t kSchema = 9;
    // The generation of every current resistor; 0-2 occur in old files.
    static constexpr int32_t kCurrentGeneration = 3;
    // Component types (report texts "0-Resistor" … "3-Resistor").
    enum EComponentType : int32_t {
        kType0Resistor = 0,
        kType1Resistor = 1,
        kType2Resistor = 2,
        kType2RPlus = 3,
        kType14R = 4,
        kType3Resistor = 5,
    };
    // The junction-to-side resistance of a resistor that has no side path.
    static constexpr double kNoPathResistance = 1e10;

    CProps_RES();
    CProps_RES(const CProps_RES& other);
    ~CProps_RES() override;

    void Serialize(CArchive& ar) override;

    void SetDefaults(int32_t variant) override;
    void ApplyAmbient(CDocFacade* doc) override;

    bool GetHeatSourcePart(fx::RefPtr<CModelProps>& handle) override;
    // The resistor is written to the solver as part of its package, not by itself.
    void WriteSolverInput(const TSolverInputArgs& args) const override;

    // 7 (power, through the heat-source part), 69 (junction-board) and 70 (junction-case); the
    // resistances refuse values that are not positive.
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;

    int32_t GetModelGeneration() const { return m_nGeneration; }
    void SetModelGeneration(int32_t generation) { m_nGeneration = generation; }
    int32_t GetComponentType() const { return m_nComponentType; }
    void SetComponentType(int32_t type) { m_nComponentType = type; }
    // The conductivity from which generation-0 resistances are derived.
    double GetBodyConductivity() const { return m_dBodyConductivity; }
    void SetBodyConductivity(double value) { m_dBodyConductivity = value; }
    double GetJunctionCaseResistance() const { return m_dJunctionCase; }
    void SetJunctionCaseResistance(double value) { m_dJunctionCase = value; }
    double GetJunctionBoardResistance() const { return m_dJunctionBoard; }
    void SetJunctionBoardResistance(double value) { m_dJunctionBoard = value; }
    double GetJunctionSideResistance() const { return m_dJunctionSide; }
    void SetJunctionSideResistance(double value) { m_dJunctionSide = value; }
    double GetEmissivity() const { return m_dEmissivity; }
    void SetEmissivity(double value) { m_dEmissivity = value; }
    double GetInitialTemperature() const { return m_dInitialTemperature; }
    void SetInitialTemperature(double value) { m_dInitialTemperature = value; }
    double GetDensity() const { return m_dDensity; }
    void SetDensity(double value) { m_dDensity = value; }
    double GetSpecificHeat() const { return m_dSpecificHeat; }
    void SetSpecificHeat(double value) { m_dSpecificHeat = value; }
    double GetSolarAbsorptivity() const { return m_dSolarAbsorptivity; }
    void SetSolarAbsorptivity(double value) { m_dSolarAbsorptivity = value; }
    double GetMaxTemperature() const { return m_dMaxTemperature; }
    void SetMaxTemperature(double value) { m_dMaxTemperature = value; }
    CProps_HSx& GetHeatSource() { return *m_pHeatSource; }
    const CProps_HSx& GetHeatSource() const { return *m_pHeatSource; }

private:
    friend KindBase;
    void CopyValues(const CProps_RES& other);
    // Every stored value, the heat-source parts included.
    bool EqualValues(const CProps_RES& other) const;

    // Generations 1 and 2 of old files become the current one; 0 waits for the load-time updater,
    // which needs the component's size.
    void ConvertGeneration();

    int32_t m_nGeneration = kCurrentGeneration;
    int32_t m_nComponentType = kType3Resistor;
    double m_dBodyConductivity = 0.0; // W/(m K)
    double m_dJunctionCase = 0.0;     // K/W
    double m_dJunctionBoard = 0.0;    // K/W
    double m_dJunctionSide = 0.0;     // K/W
    double m_dEmissivity = 0.0;
    double m_dInitialTemperature = 0.0; // K
    double m_dDensity = 0.0;            // kg/m^3
    double m_dSpecificHeat = 0.0;       // J/(kg K)
    double m_dSolarAbsorptivity = 0.0;
    double m_dMaxTemperature = 0.0; // K
    fx::RefPtr<CProps_HSx> m_pHeatSource;

    // Values handed out as they are stored: TKindProps makes their accessors.
    // Always the heat-source part's power.
    static constexpr auto kPowerPart = &CProps_RES::m_pHeatSource;
    static constexpr auto kEmissivityValue = &CProps_RES::m_dEmissivity;
    static constexpr auto kInitialTemperatureValue = &CProps_RES::m_dInitialTemperature;
    static constexpr auto kDensityValue = &CProps_RES::m_dDensity;
    static constexpr auto kSpecificHeatValue = &CProps_RES::m_dSpecificHeat;
    static constexpr auto kSolarAbsorptivityValue = &CProps_RES::m_dSolarAbsorptivity;
};

// One resistor of a network: between node a and node b (numbered by the network layout).
struct TResistorLink
{
    int32_t nodeA = 0;
    int32_t nodeB = 0;
    double resistance = 0.0; // K/W

    friend bool operator==(const TResistorLink&, const TResistorLink&) = default;
};

class CProps_RNT : public TKindProps<CProps_RNT, kKindRNT, EKindDialog::kAsBase>
{
    FX_DECLARE_SERIAL(CProps_RNT)

public:
    static constexpr uint32_t kSchema = 2;

    CProps_RNT();
    CProps_RNT(const CProps_RNT& other);
    ~CProps_RNT() override;

    void Serialize(CArchive& ar) override;

    void SetDefaults(int32_t variant) override;
    // The network has no dialog: false, and the last page is left as it was.
    bool EditModalAtPage(CNodeObj* component, CDocFacade* doc, int32_t firstPage, int32_t& lastPage,
                         QWidget* parent) override;

    CDependentPropImpl& GetPower() { return m_power; }
    const CDependentPropImpl& GetPower() const { return m_power; }
    CDependentPropObjImpl& GetTemperaturePower() { return m_temperaturePower; }
    const CDependentPropObjImpl& GetTemperaturePower() const { return m_temperaturePower; }
    // Chosen by the network's package layout.
    bool GetPowerFlag() const { return m_bPowerFlag; }
    void SetPowerFlag(bool on) { m_bPowerFlag = on; }
    const std::vector<TResistorLink>& GetLinks() const { return m_links; }
    // The layout replaces the links as a whole when it rebuilds the package.
    void SetLinks(std::vector<TResistorLink> links) { m_links = std::move(links); }

private:
    friend KindBase;
    void CopyValues(const CProps_RNT& other);
    // Every stored value: both powers, the flag and the links.
    bool EqualValues(const CProps_RNT& other) const;

    CDependentPropImpl m_power;               // W; curve over time
    CDependentPropObjImpl m_temperaturePower; // W; curve over a temperature difference
    bool m_bPowerFlag = false;
    std::vector<TResistorLink> m_links;

    // Values handed out as they are stored: TKindProps makes their accessors.
    static constexpr auto kPowerValue = &CProps_RNT::m_power;
};
