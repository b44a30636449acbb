// CProps_EWP, the properties of a wall patch on a side of the room or enclosure (kind 7): a
// thermal boundary condition of one of four types (temperature, heat flux, heat transfer to
// the outside, power).
#pragma once

#include "model/kinds/DependentProp.h"
#include "model/kinds/KindProps.h"

#include <cstdint>

class CProps_EWP : public TKindProps<CProps_EWP, kKindEWP, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_EWP)

public:
    static constexpr uint32_t kSchema = 4;

    // Stored codes of the patch type.
    enum EPatchType : int32_t {
        kSpecifiedTemperature = 0,
        kSpecifiedHeatFlux = 1,
        kHeatTransferCoefficient = 2, // to the outside at the ambient temperature
        kSpecifiedPower = 3,
    };

    CProps_EWP();
    CProps_EWP(const CProps_EWP& other);
    ~CProps_EWP() override;

    void Serialize(CArchive& ar) override;

    // The defaults without a document: the ambient temperature from the profile.
    void SetDefaults(int32_t variant) override;
    // With a document that has global settings, the ambient temperature is the document's.
    void SetDefaults(int32_t variant, const CDocFacade* doc);

    // Type 2: the ambient temperature (first brought to the document's while it follows it);
    // type 0: the specified temperature; otherwise none.
    bool GetInflowTemperatureProp(fx::RefPtr<IDependentProp>& handle) override;
    // Every type but 0.
    bool GetSolarAbsorptivityProp(fx::RefPtr<IScalarProp>& handle) override;
    // A power patch placed with a factor other than 1 gets a clone with its power scaled (true);
    // otherwise this object is handed out (false).
    bool CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle) override;
    int32_t GetTablePointCount() const override;

    // 73-76 and 72, each offered for the type that uses it (72 only while the patch keeps its
    // own ambient temperature); Get and Set serve them whatever the type.
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;

    // Type 2 following the ambient: the ambient temperature becomes the active document's.
    void ApplyAmbientTemperature();

    int32_t GetPatchType() const { return m_nPatchType; }
    void SetPatchType(int32_t type) { m_nPatchType = type; }
    // K; curve over time.
    CDependentPropImpl& GetSpecifiedTemperature() { return m_specifiedTemperature; }
    const CDependentPropImpl& GetSpecifiedTemperature() const { return m_specifiedTemperature; }
    // W/m².
    CDependentPropImpl& GetHeatFlux() { return m_heatFlux; }
    const CDependentPropImpl& GetHeatFlux() const { return m_heatFlux; }
    // W.
    CDependentPropImpl& GetPower() { return m_power; }
    const CDependentPropImpl& GetPower() const { return m_power; }
    // K, of the outside for the heat transfer coefficient.
    CDependentPropImpl& GetAmbientTemperature() { return m_ambientTemperature; }
    const CDependentPropImpl& GetAmbientTemperature() const { return m_ambientTemperature; }
    bool FollowsAmbient() const { return m_nFollowsAmbient != 0; }
    void SetFollowsAmbient(bool on) { m_nFollowsAmbient = on ? 1 : 0; }
    // W/(m² K).
    double GetHeatTransferCoefficient() const { return m_dHeatTransferCoefficient; }
    void SetHeatTransferCoefficient(double value) { m_dHeatTransferCoefficient = value; }
    double GetEmissivity() const { return m_dEmissivity; }
    void SetEmissivity(double value) { m_dEmissivity = value; }
    double GetSolarAbsorptivity() const { return m_dSolarAbsorptivity; }
    void SetSolarAbsorptivity(double value) { m_dSolarAbsorptivity = value; }

private:
    friend KindBase;
    void CopyValues(const CProps_EWP& other);
    // Every stored value.
    bool EqualValues(const CProps_EWP& other) const;

    CDependentPropImpl* ParamValue(int32_t type);

    int32_t m_nPatchType = kHeatTransferCoefficient;
    CDependentPropImpl m_specifiedTemperature; // K
    CDependentPropImpl m_heatFlux;             // W/m²
    CDependentPropImpl m_power;                // W
    CDependentPropImpl m_ambientTemperature;   // K
    int32_t m_nFollowsAmbient = 1;
    double m_dHeatTransferCoefficient = 0.0;   // W/(m² K)
    double m_dEmissivity = 0.0;
    double m_dSolarAbsorptivity = 0.0;

    // Values handed out as they are stored: TKindProps makes their accessors.
    // Type 3 only.
    static constexpr auto kPowerValue = &CProps_EWP::m_power;
    bool PowerInUse() const { return m_nPatchType == kSpecifiedPower; }
    static constexpr auto kEmissivityValue = &CProps_EWP::m_dEmissivity;
};
