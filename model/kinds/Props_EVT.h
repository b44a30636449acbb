// CProps_EVT, the properties of a room vent (kind 8): an opening in a side of the room through
// which outside air passes against a resistance given as a library filter, a custom filter, a
// perforated plate, a grille of slats or raw porous-medium coefficients. The values of every
// type are kept, so the user can switch types without losing input.
#pragma once

#include "model/kinds/DependentProp.h"
#include "model/kinds/KindProps.h"
#include "model/kinds/ResistanceValues.h"

#include <cstdint>

class CProps_EVT : public TKindProps<CProps_EVT, kKindEVT, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_EVT)

public:
    static constexpr uint32_t kSchema = 7;

    // Stored codes of the vent type.
    enum EVentType : int32_t {
        kLibraryFilter = 0,
        kCustomFilter = 1,
        kPerforatedPlate = 2,
        kGrille = 3,
        kCustom = 4, // porous-medium coefficients given directly
    };

    CProps_EVT();
    // Every value but the reserved integer, which starts at 0.
    CProps_EVT(const CProps_EVT& other);
    ~CProps_EVT() override;

    void Serialize(CArchive& ar) override;

    // Gauge pressure and air temperature from the application profile; library row 0.
    void SetDefaults(int32_t variant) override;

    int32_t GetTablePointCount() const override;

    // 72 (ambient temperature) is offered; Get also answers 10-12 (the conductivity) and 71 (the
    // absolute pressure).
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;

    // ---- What the solver input and the report ask -------------------------------------------
    // A grille's open fraction (pitch - slat) / pitch; false for other types or without a document.
    bool GetFreeAreaRatio(const CDocFacade* doc, double& ratio) const;
    // The open fraction of the current type (the grille's from its slats); false without a document.
    bool GetTypeFreeAreaRatio(const CDocFacade* doc, double& ratio) const;
    // A perforated plate's inertial resistance (1/m) at the document's fluid viscosity; false for
    // other types, without a document or its settings, or for values outside the correlation.
    bool GetPerforatedPlateResistance(const CDocFacade* doc, double& factor) const;
    // A grille's inertial resistance (1/m); component is the one the solver element stands for,
    // whose size along its local x axis is the width across the slats. False for other types,
    // without a document or a component, or for geometry outside the correlation.
    bool GetGrilleResistance(const CDocFacade* doc, double& factor, const CNodeObj* component) const;
    // The grille's slats lie outside the angle-factor table, so its edge value is used: the model
    // check and the dialog say so.
    bool IsGrilleAngleFactorClamped() const { return m_grille.IsAngleFactorClamped(); }

    // ---- Values ------------------------------------------------------------------------------
    int32_t GetVentType() const { return m_nVentType; }
    void SetVentType(int32_t type) { m_nVentType = type; }
    // m; the correlations divide by it, so it must be positive (false otherwise, unchanged).
    double GetThickness() const { return m_dThickness; }
    bool SetThickness(double value);
    double GetConductivity() const { return m_dConductivity; }
    void SetConductivity(double value) { m_dConductivity = value; }
    CDependentPropImpl& GetGaugePressure() { return m_gaugePressure; }
    const CDependentPropImpl& GetGaugePressure() const { return m_gaugePressure; }
    CDependentPropImpl& GetAmbientTemperature() { return m_ambientTemperature; }
    const CDependentPropImpl& GetAmbientTemperature() const { return m_ambientTemperature; }
    int32_t GetReserved() const { return m_nReserved; }
    double GetTurbulenceViscosity() const { return m_dTurbulenceViscosity; }
    void SetTurbulenceViscosity(double value) { m_dTurbulenceViscosity = value; }
    double GetTurbulenceIntensity() const { return m_dTurbulenceIntensity; }
    void SetTurbulenceIntensity(double value) { m_dTurbulenceIntensity = value; }
    // The open fraction of files before schema 2, kept as stored.
    double GetLegacyFreeAreaRatio() const { return m_dLegacyFreeAreaRatio; }
    void SetLegacyFreeAreaRatio(double value) { m_dLegacyFreeAreaRatio = value; }
    double GetEmissivity() const { return m_dEmissivity; }
    void SetEmissivity(double value) { m_dEmissivity = value; }
    double GetSolarAbsorptivity() const { return m_dSolarAbsorptivity; }
    void SetSolarAbsorptivity(double value) { m_dSolarAbsorptivity = value; }

    // Custom: inertial resistance (1/m), permeability (m²; 1e20 means no viscous part) and the
    // open ratio, which must lie in (0, 1] (false otherwise, unchanged).
    double GetCustomInertialResistance() const { return m_dCustomInertialResistance; }
    void SetCustomInertialResistance(double value) { m_dCustomInertialResistance = value; }
    double GetCustomPermeability() const { return m_dCustomPermeability; }
    void SetCustomPermeability(double value) { m_dCustomPermeability = value; }
    double GetCustomFreeAreaRatio() const { return m_dCustomFreeAreaRatio; }
    bool SetCustomFreeAreaRatio(double value);
    // The values of the other types.
    CPlateValues& GetPlate() { return m_plate; }
    const CPlateValues& GetPlate() const { return m_plate; }
    CGrilleValues& GetGrille() { return m_grille; }
    const CGrilleValues& GetGrille() const { return m_grille; }
    CLibraryFilterValues& GetLibraryFilter() { return m_libraryFilter; }
    const CLibraryFilterValues& GetLibraryFilter() const { return m_libraryFilter; }
    CCustomFilterValues& GetCustomFilter() { return m_customFilter; }
    const CCustomFilterValues& GetCustomFilter() const { return m_customFilter; }

private:
    friend KindBase;
    // Every value but the reserved integer, from another vent.
    void CopyValues(const CProps_EVT& other);
    // Every stored value but the reserved integer.
    bool EqualValues(const CProps_EVT& other) const;

    int32_t m_nVentType = kGrille;
    double m_dThickness = 0.0;                // m
    double m_dConductivity = 0.0;             // W/(m K)
    CDependentPropImpl m_gaugePressure;       // Pa above the ambient pressure; over time
    CDependentPropImpl m_ambientTemperature;  // K, of the entering air; over time
    int32_t m_nReserved = 0;
    double m_dTurbulenceViscosity = 0.0;      // m²/s
    double m_dTurbulenceIntensity = 0.0;
    double m_dLegacyFreeAreaRatio = 0.0;
    double m_dEmissivity = 0.0;
    double m_dSolarAbsorptivity = 0.0;
    double m_dCustomInertialResistance = 0.0; // 1/m
    double m_dCustomPermeability = 0.0;       // m²
    double m_dCustomFreeAreaRatio = 0.0;
    CPlateValues m_plate;
    CLibraryFilterValues m_libraryFilter;
    CCustomFilterValues m_customFilter;
    CGrilleValues m_grille;

    // Values handed out as they are stored: TKindProps makes their accessors.
    static constexpr auto kThicknessValue = &CProps_EVT::m_dThickness;
    static constexpr auto kEmissivityValue = &CProps_EVT::m_dEmissivity;
    // The temperature of the air that enters.
    static constexpr auto kInflowTemperatureValue = &CProps_EVT::m_ambientTemperature;
    // Whatever the type.
    static constexpr auto kConductivityValue = &CProps_EVT::m_dConductivity;
    static constexpr auto kSolarAbsorptivityValue = &CProps_EVT::m_dSolarAbsorptivity;
};
