// CProps_PVR, the properties of a porous volume resistance (kind 1): a volume that resists the
// flow (a library filter, a custom filter, or porous coefficients given directly) and conducts
// heat like a solid block, with a heat-source part for conjugate heat transfer. Layouts of
// finned heat sinks also stand for their fins with it.
#pragma once

#include "model/kinds/ConductivityVector.h"
#include "model/kinds/DependentProp.h"
#include "model/kinds/KindProps.h"
#include "model/kinds/ResistanceValues.h"

#include <cstdint>

class CProps_HSx;

class CProps_PVR : public TKindProps<CProps_PVR, kKindPVR, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_PVR)

public:
    static constexpr uint32_t kSchema = 9;

    // Stored codes of the resistance type.
    enum EResistanceType : int32_t {
        kLibraryFilter = 0,
        kCustomFilter = 1,
        kCustom = 2, // inertial resistance and permeability given directly
    };

    CProps_PVR();
    // Every stored value; the heat-source part copied into a fresh one.
    CProps_PVR(const CProps_PVR& other);
    ~CProps_PVR() override;

    void Serialize(CArchive& ar) override;

    // Values from the application's defaults for new components; the variant goes to the
    // heat-source part.
    void SetDefaults(int32_t variant) override;
    // The initial temperature becomes the document's ambient temperature.
    void ApplyAmbient(CDocFacade* doc) override;

    bool IsNonConducting() const override;
    bool SupportsRadiation() const override;
    void DisableRadiation() override;
    // The effective density: the density times the custom open ratio, recomputed at each call.
    bool GetDensityProp(fx::RefPtr<IScalarProp>& handle) override;
    // A clone whose conductivity is in the parent's axes and whose heat-source part is scaled by
    // factor; always true.
    bool CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle) override;
    // Conjugate heat transfer only.
    bool GetHeatSourcePart(fx::RefPtr<CModelProps>& handle) override;
    int32_t GetTablePointCount() const override;

    // 7 (power, through the heat-source part) is offered; Get also answers 10-12 (the
    // conductivity components), which cannot be set.
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;

    // ---- Values ------------------------------------------------------------------------------
    int32_t GetThermalModel() const { return m_nThermalModel; }
    void SetThermalModel(int32_t model) { m_nThermalModel = model; }
    int32_t GetResistanceType() const { return m_nResistanceType; }
    void SetResistanceType(int32_t type) { m_nResistanceType = type; }
    // Thermal model 0: the temperature held, with its curve over time.
    CDependentPropImpl& GetSpecifiedTemperature() { return m_specifiedTemperature; }
    const CDependentPropImpl& GetSpecifiedTemperature() const { return m_specifiedTemperature; }
    const fx::TConductivity& GetConductivity() const { return m_k; }
    void SetConductivity(double kx, double ky, double kz);
    // The conductivity over temperature.
    CDependentPropImpl& GetTemperatureConductivity() { return m_temperatureConductivity; }
    const CDependentPropImpl& GetTemperatureConductivity() const { return m_temperatureConductivity; }
    double GetInitialTemperature() const { return m_dInitialTemperature; }
    void SetInitialTemperature(double value) { m_dInitialTemperature = value; }
    double GetDensity() const { return m_dDensity; }
    void SetDensity(double value) { m_dDensity = value; }
    double GetSpecificHeat() const { return m_dSpecificHeat; }
    void SetSpecificHeat(double value) { m_dSpecificHeat = value; }
    double GetEmissivity() const { return m_dEmissivity; }
    void SetEmissivity(double value) { m_dEmissivity = value; }
    bool IsEmissivityEnabled() const { return m_nEmissivityEnabled != 0; }
    void SetEmissivityEnabled(bool on) { m_nEmissivityEnabled = on ? 1 : 0; }
    double GetSolarAbsorptivity() const { return m_dSolarAbsorptivity; }
    void SetSolarAbsorptivity(double value) { m_dSolarAbsorptivity = value; }
    // The open ratio of files before schema 3, still stored.
    double GetLegacyOpenRatio() const { return m_dLegacyOpenRatio; }
    void SetLegacyOpenRatio(double value) { m_dLegacyOpenRatio = value; }

    // Custom: inertial resistance (1/m), permeability (m²; 1e20 means no viscous part) and the
    // open ratio, which must lie in (0, 1] (false otherwise, unchanged).
    double GetInertialResistance() const { return m_dInertialResistance; }
    void SetInertialResistance(double value) { m_dInertialResistance = value; }
    double GetPermeability() const { return m_dPermeability; }
    void SetPermeability(double value) { m_dPermeability = value; }
    double GetCustomOpenRatio() const { return m_dCustomOpenRatio; }
    bool SetCustomOpenRatio(double value);
    // Library filter: the chosen row with its rated values, and the main flow along the
    // component's own axis 0 (x), 1 (y) or 2 (z); other axes are refused.
    const CLibraryFilterValues& GetLibraryFilter() const { return m_libraryFilter; }
    // The row's rated values, its conductivity in every direction, and the density and specific
    // heat of filter media; false for a row outside the table.
    bool SelectLibraryFilter(int32_t row);
    int32_t GetLibraryFlowDirection() const { return m_nLibraryFlowDirection; }
    bool SetLibraryFlowDirection(int32_t axis);
    // Custom filter: its measured point, and the axis of its main flow (0-2, others refused).
    CCustomFilterValues& GetCustomFilter() { return m_customFilter; }
    const CCustomFilterValues& GetCustomFilter() const { return m_customFilter; }
    int32_t GetCustomFilterFlowDirection() const { return m_nCustomFilterFlowDirection; }
    bool SetCustomFilterFlowDirection(int32_t axis);
    // The finned heat sink this volume stands for: pin counts, sizes and offsets (m) across and
    // along; filled by the layouts that generate it.
    bool IsHeatSinkModel() const { return m_nHeatSinkModel != 0; }
    void SetHeatSinkModel(bool on) { m_nHeatSinkModel = on ? 1 : 0; }
    bool IsFinKind() const { return m_nFinKind != 0; }
    void SetFinKind(bool on) { m_nFinKind = on ? 1 : 0; }
    void SetPins(int32_t across, int32_t along, double sizeAcross, double sizeAlong, double offsetAcross,
                 double offsetAlong);
    int32_t GetPinsAcross() const { return m_nPinsAcross; }
    int32_t GetPinsAlong() const { return m_nPinsAlong; }
    double GetPinSizeAcross() const { return m_dPinSizeAcross; }
    double GetPinSizeAlong() const { return m_dPinSizeAlong; }
    double GetPinOffsetAcross() const { return m_dPinOffsetAcross; }
    double GetPinOffsetAlong() const { return m_dPinOffsetAlong; }
    // Always present; used with conjugate heat transfer.
    CProps_HSx& GetHeatSource() const { return *m_pHeatSource; }

private:
    friend KindBase;
    void CopyValues(const CProps_PVR& other);
    // CopyValues less the heat-source part's.
    void CopyOwnValues(const CProps_PVR& other);
    // A copy that takes the given heat-source part instead of a copy of the other's.
    CProps_PVR(const CProps_PVR& other, fx::RefPtr<CProps_HSx> heatSource);
    // Every stored value, the heat-source parts included.
    bool EqualValues(const CProps_PVR& other) const;

    int32_t m_nThermalModel = kThermalConjugate;
    int32_t m_nResistanceType = kCustom;
    CDependentPropImpl m_specifiedTemperature;    // K
    fx::TConductivity m_k = {};                   // W/(m K), own axes
    CDependentPropImpl m_temperatureConductivity; // W/(m K) over K
    double m_dInitialTemperature = 0.0;           // K
    double m_dDensity = 0.0;                      // kg/m³
    double m_dSpecificHeat = 0.0;                 // J/(kg K)
    double m_dEmissivity = 0.0;
    int32_t m_nEmissivityEnabled = 1;
    double m_dSolarAbsorptivity = 0.0;
    double m_dLegacyOpenRatio = 0.0;
    double m_dInertialResistance = 0.0;           // 1/m
    double m_dPermeability = 0.0;                 // m²
    double m_dCustomOpenRatio = 0.0;
    CLibraryFilterValues m_libraryFilter;
    int32_t m_nLibraryFlowDirection = 0;
    CCustomFilterValues m_customFilter;
    int32_t m_nCustomFilterFlowDirection = 0;
    double m_dEffectiveDensity = 0.0;             // kg/m³; filled by GetDensityProp, not stored
    int32_t m_nHeatSinkModel = 0;
    int32_t m_nFinKind = 0;
    int32_t m_nPinsAcross = 0;
    int32_t m_nPinsAlong = 0;
    double m_dPinSizeAcross = 0.0;                // m
    double m_dPinSizeAlong = 0.0;                 // m
    double m_dPinOffsetAcross = 0.0;              // m
    double m_dPinOffsetAlong = 0.0;               // m
    fx::RefPtr<CProps_HSx> m_pHeatSource;

    // Values handed out as they are stored: TKindProps makes their accessors.
    // Conjugate heat transfer only: the heat-source part's power.
    static constexpr auto kPowerPart = &CProps_PVR::m_pHeatSource;
    // While radiation is on: one value for every face.
    static constexpr auto kEmissivityValue = &CProps_PVR::m_dEmissivity;
    static constexpr auto kEmissivitySwitch = &CProps_PVR::m_nEmissivityEnabled;
    static constexpr auto kInitialTemperatureValue = &CProps_PVR::m_dInitialTemperature;
    // The largest component, or the smallest non-zero one (as for a solid block).
    static constexpr auto kConductivityValue = &CProps_PVR::m_k;
    static constexpr auto kSpecificHeatValue = &CProps_PVR::m_dSpecificHeat;
    static constexpr auto kSolarAbsorptivityValue = &CProps_PVR::m_dSolarAbsorptivity;
    bool PowerInUse() const { return m_nThermalModel == kThermalConjugate; }
};
