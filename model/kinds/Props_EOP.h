// CProps_EOP, the properties of an open side of the room or enclosure (kind 10): outside air of a
// given gauge pressure and temperature may enter through it; radiation leaves it towards the
// sky or the surroundings.
#pragma once

#include "model/kinds/DependentProp.h"
#include "model/kinds/KindProps.h"

#include <cstdint>

class CProps_EOP : public TKindProps<CProps_EOP, kKindEOP, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_EOP)

public:
    static constexpr uint32_t kSchema = 5;

    CProps_EOP();
    // Every value but the reserved integer, which starts at 0.
    CProps_EOP(const CProps_EOP& other);
    ~CProps_EOP() override;

    void Serialize(CArchive& ar) override;

    // Gauge pressure and air temperature from the application profile.
    void SetDefaults(int32_t variant) override;

    int32_t GetTablePointCount() const override;

    // 72 (ambient temperature) is offered; 71 (absolute pressure) is answered by Get only.
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;

    // Pa above the ambient pressure; its curve is over time.
    CDependentPropImpl& GetGaugePressure() { return m_gaugePressure; }
    const CDependentPropImpl& GetGaugePressure() const { return m_gaugePressure; }
    // K, of the air that enters; its curve is over time.
    CDependentPropImpl& GetAmbientTemperature() { return m_ambientTemperature; }
    const CDependentPropImpl& GetAmbientTemperature() const { return m_ambientTemperature; }
    int32_t GetReserved() const { return m_nReserved; }
    // m²/s; used unless the global settings select the intensity form.
    double GetTurbulenceViscosity() const { return m_dTurbulenceViscosity; }
    void SetTurbulenceViscosity(double value) { m_dTurbulenceViscosity = value; }
    // 0 to 1.
    double GetTurbulenceIntensity() const { return m_dTurbulenceIntensity; }
    void SetTurbulenceIntensity(double value) { m_dTurbulenceIntensity = value; }
    // What the solver input states for the opening (not the handed-out emissivity).
    double GetOpeningEmissivity() const { return m_dOpeningEmissivity; }
    void SetOpeningEmissivity(double value) { m_dOpeningEmissivity = value; }
    // K; used only while the sky is not ignored.
    double GetSkyTemperature() const { return m_dSkyTemperature; }
    void SetSkyTemperature(double value) { m_dSkyTemperature = value; }
    bool IsSkyIgnored() const { return m_nIgnoreSky != 0; }
    void SetSkyIgnored(bool on) { m_nIgnoreSky = on ? 1 : 0; }

private:
    friend KindBase;
    // Every value but the reserved integer, from another open side.
    void CopyValues(const CProps_EOP& other);
    // Every stored value but the reserved integer.
    bool EqualValues(const CProps_EOP& other) const;

    CDependentPropImpl m_gaugePressure;      // Pa
    CDependentPropImpl m_ambientTemperature; // K
    int32_t m_nReserved = 0;
    double m_dTurbulenceViscosity = 0.0;     // m²/s
    double m_dTurbulenceIntensity = 0.0;
    double m_dOpeningEmissivity = 0.0;
    double m_dSkyTemperature = 0.0;          // K
    int32_t m_nIgnoreSky = 1;

    // Values handed out as they are stored: TKindProps makes their accessors.
    // Reads 1.0 on both sides whatever is set: the opening radiates as a black body.
    static constexpr double kFixedEmissivity = 1.0;
    // The temperature of the air that enters.
    static constexpr auto kInflowTemperatureValue = &CProps_EOP::m_ambientTemperature;
};
