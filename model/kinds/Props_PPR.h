// CProps_PPR, the properties of a planar porous resistance (kind 4): a thin resistance across a
// face (a filter, a perforated plate, a grille, or porous coefficients given directly) that
// conducts heat across its thickness and may release power through its heat-source part. The
// values of every resistance type are kept, so the user can switch types without losing input.
#pragma once

#include "model/kinds/DependentProp.h"
#include "model/kinds/KindProps.h"
#include "model/kinds/ResistanceValues.h"

#include <cstdint>

class CProps_HSx;

class CProps_PPR : public TKindProps<CProps_PPR, kKindPPR, EKindDialog::kOnePage>
{
    FX_DECLARE_SERIAL(CProps_PPR)

public:
    static constexpr uint32_t kSchema = 9;

    // Stored codes of the resistance type.
    enum EResistanceType : int32_t {
        kLibraryFilter = 0,
        kCustomFilter = 1,
        kPerforatedPlate = 2,
        kGrille = 3,
        kCustom = 4, // inertial resistance and permeability given directly
    };

    CProps_PPR();
    // Every value; the heat-source part copied into a fresh one.
    CProps_PPR(const CProps_PPR& other);
    ~CProps_PPR() override;

    void Serialize(CArchive& ar) override;

    // The variant goes to the heat-source part.
    void SetDefaults(int32_t variant) override;

    bool SupportsRadiation() const override;
    void DisableRadiation() override;
    // Factor 1: this object (false). Otherwise a clone whose heat-source part is scaled (true).
    bool CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle) override;
    // Always the heat-source part.
    bool GetHeatSourcePart(fx::RefPtr<CModelProps>& handle) override;
    int32_t GetTablePointCount() const override;

    // 7 (power, through the heat-source part) is offered; Get also answers 10-12 (the
    // conductivity), which cannot be set.
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;

    // ---- What the solver input, the report and the model check ask ---------------------------
    // A grille's open fraction (pitch - slat) / pitch; false for other types or without a document.
    bool GetFreeAreaRatio(const CDocFacade* doc, double& ratio) const;
    // A grille's inertial resistance (1/m); component is the one the solver element stands for,
    // whose size along its local x axis is the width across the slats. False for other types,
    // without a document or a component, or for geometry outside the correlation.
    bool GetGrilleResistance(const CDocFacade* doc, double& coefficient, const CNodeObj* component) const;
    // A perforated plate's inertial resistance (1/m) at the document's fluid viscosity; false for
    // other types, without a document or its settings, or for values outside the correlation.
    bool GetPlateResistance(const CDocFacade* doc, double& coefficient) const;
    // The grille's slats lie outside the angle-factor table, so its edge value is used: the model
    // check and the dialog say so.
    bool IsGrilleAngleFactorClamped() const { return m_grille.IsAngleFactorClamped(); }

    // ---- Values ------------------------------------------------------------------------------
    int32_t GetResistanceType() const { return m_nResistanceType; }
    void SetResistanceType(int32_t type) { m_nResistanceType = type; }
    // m; the correlations divide by it, so it must be positive (false otherwise, unchanged).
    double GetThickness() const { return m_dThickness; }
    bool SetThickness(double value);
    double GetConductivity() const { return m_dConductivity; }
    void SetConductivity(double value) { m_dConductivity = value; }
    double GetEmissivity() const { return m_dEmissivity; }
    void SetEmissivity(double value) { m_dEmissivity = value; }
    bool IsEmissivityEnabled() const { return m_nEmissivityEnabled != 0; }
    void SetEmissivityEnabled(bool on) { m_nEmissivityEnabled = on ? 1 : 0; }
    double GetSolarAbsorptivity() const { return m_dSolarAbsorptivity; }
    void SetSolarAbsorptivity(double value) { m_dSolarAbsorptivity = value; }
    // Marks the resistance as an air filter for the solver.
    bool IsAirFilter() const { return m_nAirFilter != 0; }
    void SetAirFilter(bool on) { m_nAirFilter = on ? 1 : 0; }
    // The open ratio of files before schema 4, still stored.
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
    // The values of the other types.
    CPlateValues& GetPlate() { return m_plate; }
    const CPlateValues& GetPlate() const { return m_plate; }
    CGrilleValues& GetGrille() { return m_grille; }
    const CGrilleValues& GetGrille() const { return m_grille; }
    const CLibraryFilterValues& GetLibraryFilter() const { return m_libraryFilter; }
    CCustomFilterValues& GetCustomFilter() { return m_customFilter; }
    const CCustomFilterValues& GetCustomFilter() const { return m_customFilter; }
    // The row's rated values, and its thickness and conductivity as the resistance's own; false
    // for a row outside the table.
    bool SelectLibraryFilter(int32_t row);
    // The power released in the resistance; always present.
    CProps_HSx& GetHeatSource() const { return *m_pHeatSource; }

private:
    friend KindBase;
    void CopyValues(const CProps_PPR& other);
    // Every stored value, the heat-source parts included.
    bool EqualValues(const CProps_PPR& other) const;

    int32_t m_nResistanceType = kLibraryFilter;
    double m_dThickness = 0.0;             // m
    double m_dConductivity = 0.0;          // W/(m K)
    double m_dEmissivity = 0.0;
    int32_t m_nEmissivityEnabled = 1;
    double m_dSolarAbsorptivity = 0.0;
    int32_t m_nAirFilter = 0;
    double m_dLegacyOpenRatio = 0.0;
    double m_dInertialResistance = 0.0;    // 1/m
    double m_dPermeability = 0.0;          // m²
    double m_dCustomOpenRatio = 0.0;
    CPlateValues m_plate;
    CLibraryFilterValues m_libraryFilter;
    CCustomFilterValues m_customFilter;
    CGrilleValues m_grille;
    fx::RefPtr<CProps_HSx> m_pHeatSource;

    // Values handed out as they are stored: TKindProps makes their accessors.
    // The heat-source part's power.
    static constexpr auto kPowerPart = &CProps_PPR::m_pHeatSource;
    static constexpr auto kThicknessValue = &CProps_PPR::m_dThickness;
    // While radiation is on: one value for both sides.
    static constexpr auto kEmissivityValue = &CProps_PPR::m_dEmissivity;
    static constexpr auto kEmissivitySwitch = &CProps_PPR::m_nEmissivityEnabled;
    // The one isotropic conductivity, whichever is asked.
    static constexpr auto kConductivityValue = &CProps_PPR::m_dConductivity;
    static constexpr auto kSolarAbsorptivityValue = &CProps_PPR::m_dSolarAbsorptivity;
};
