// The pages on which a planar flow resistance (a planar porous resistance, a room vent) is given:
// a perforated plate, a grille of slats, a custom filter by its flow and pressure drop, and for
// the porous resistance a filter of the built-in library or raw loss coefficients. Each page
// collects and checks its raw values and writes them, with its type, when the owner applies.
// The twins of the two kinds share their exchange and checks; they differ in the properties
// they write and, for the custom filter, in the curve's title and the vent's check of its
// pressure drops.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/kinds/KindPanelBase.h"
#include "foundation/ui/UnitLabel.h"

#include <functional>

class CCustomFilterValues;
class CGrilleValues;
class CNodeObj;
class CPlateValues;
class CProps_EVT;
class CProps_PPR;

// The percent open field the pages share (held 0-100, stored as a fraction).
inline constexpr int kPercentOpenEdit = 10446;
inline constexpr int kPercentOpenLabel = 10447;

// The custom filters' lines of the flow mode: the mode's two radios (one group), the flow rate with
// its "Curve" box, the velocity and the pressure drop. The porous volume's panel has them too.
struct TFlowModeIds
{
    int flowMode, velocityMode, flowLabel, flow, curve, velocityLabel, velocity, pressureLabel, pressure;
    const char* velocityText;
};
void BuildFlowModeLines(CDlgBuilder& builder, const TFlowModeIds& ids);
// The mode's fields enabled, the other mode's disabled; a curve gives the pressure drop.
void EnableFlowModeLines(CUtilDlgBase& page, const TFlowModeIds& ids, const CDependentPropEdit& flow,
                         bool velocityMode);
// By flow rate: the flow (a curve by its smallest value) above 0 and, with curvePressuresPositive,
// a curve's smallest pressure drop too; the pressure drop above 0 unless a curve gives it. By
// velocity: velocity and pressure drop above 0.
bool ValidateFlowModeLines(CUtilDlgBase& page, const TFlowModeIds& ids, const CDependentPropImpl& flow,
                           bool velocityMode, double velocity, double pressureDrop, bool curvePressuresPositive);

// One field for two values: in the flow mode it shows the flow rate's velocity over the face (the
// flow field's read-only buddy), in the velocity mode the approach velocity the user types. The
// buddy's way back is cut in the velocity mode, so the typed velocity never rewrites the flow
// rate. factor: 1 / face area; velocity: the value shown in the velocity mode (SI).
void ShowVelocityOfMode(CUtilDlgBase& page, CDependentPropEdit& flow, int velocityId, bool velocityMode,
                        double factor, double velocity);
// A click on a mode's radio: leaving the velocity mode keeps the typed velocity for the next
// switch back, and the field shows the new mode's value. False when the mode stays.
bool SwitchFlowMode(CUtilDlgBase& page, const TFlowModeIds& ids, CDependentPropEdit& flow, double factor,
                    int newMode, int& mode, double& velocity);
// The mode, the flow rate, the pressure drop and, read only in the velocity mode (loaded in the
// flow mode, the field would write itself back into the flow rate), the typed velocity.
void ExchangeFlowModeLines(CDataExchange& dx, CUtilDlgBase& page, const TFlowModeIds& ids, CDependentPropEdit& flow,
                           int& mode, double& velocity, double& pressureDrop);

// ---- Perforated plate ----------------------------------------------------------------------------

class CResistancePlatesPage : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 274;
    enum : int { kHoleDiameter = 10718, kHoleDiameterLabel = 10715 };

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Hole diameter above 0, then 0 < percent open < 100.
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;

    double m_dHoleDiameter = 0; // m
    double m_dPercentOpen = 0;

protected:
    // setType: writes the owner's type code of a plate.
    CResistancePlatesPage(CPlateValues* values, std::function<void()> setType);
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CPlateValues* m_pValues;
    std::function<void()> m_setType;
    CUnitLabel m_label;
};

class CPPRPage_Plates : public CResistancePlatesPage
{
public:
    explicit CPPRPage_Plates(CProps_PPR* props);
};

class CEVTPage_Plates : public CResistancePlatesPage
{
public:
    explicit CEVTPage_Plates(CProps_EVT* props);
};

// ---- Grille ---------------------------------------------------------------------------------------

class CResistanceGrillesPage : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 278;
    enum : int {
        kSlatThickness = 10724, kSlatThicknessLabel = 10723, kSlatPitch = 10725, kSlatPitchLabel = 10726,
        kSlatAngle = 10711, kSlatAngleLabel = 10712,
    };
    // The steepest slats the correlation knows: 60 degrees.
    static constexpr double kMaxSlatAngle = 1.0471975511965976;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // 0 <= angle <= 60 degrees, thickness and pitch above 0, then the pitch above the thickness.
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;

    double m_dSlatThickness = 0; // m
    double m_dSlatPitch = 0;     // m
    double m_dSlatAngle = 0;     // rad

protected:
    CResistanceGrillesPage(CGrilleValues* values, std::function<void()> setType);
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CGrilleValues* m_pValues;
    std::function<void()> m_setType;
    CUnitLabel m_labels[3];
};

class CPPRPage_Grilles : public CResistanceGrillesPage
{
public:
    explicit CPPRPage_Grilles(CProps_PPR* props);
};

class CEVTPage_Grilles : public CResistanceGrillesPage
{
public:
    explicit CEVTPage_Grilles(CProps_EVT* props);
};

// ---- Custom filter --------------------------------------------------------------------------------

class CResistanceCustFiltersPage : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 283;
    enum : int {
        kModeFlowRate = 11249, kModeVelocity = 11250, kFlowRate = 10716, kCurve = 11247, kFlowRateLabel = 10719,
        kVelocity = 10711, kVelocityLabel = 10712, kPressureDrop = 10713, kPressureDropLabel = 10714,
    };

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // By flow rate: the flow (a curve by its smallest value) above 0, and the pressure drop above
    // 0 unless a curve gives it; by velocity: velocity and pressure drop above 0. Then the
    // percent open strictly between 0 and 100.
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;
    // The fields of the mode enabled, the other mode's disabled; a curve gives the pressure drop.
    void UpdateModeControls();

    CDependentPropEdit& GetFlowRateEdit() { return m_flowRate; }
    // The face the velocity is taken over, m^2.
    double GetArea() const { return m_dArea; }

    int m_nMode = 0;
    double m_dVelocity = 0;     // m/s
    double m_dPressureDrop = 0; // Pa
    double m_dPercentOpen = 0;

protected:
    // component: whose x times y size the velocity is taken over (null: the active document's
    // current object; neither: a unit area). curvePressuresPositive: a curve's smallest pressure
    // drop must be above 0 too.
    CResistanceCustFiltersPage(CCustomFilterValues* values, std::function<void()> setType, uint32_t curveTitleId,
                               bool curvePressuresPositive, CNodeObj* component);
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnModeClicked();

    CCustomFilterValues* m_pValues;
    std::function<void()> m_setType;
    bool m_bCurvePressuresPositive;
    double m_dArea = 1.0;
    CDependentPropEdit m_flowRate;
    CUnitLabel m_labels[3];
};

class CPPRPage_CustFilters : public CResistanceCustFiltersPage
{
public:
    CPPRPage_CustFilters(CProps_PPR* props, CNodeObj* component);
};

class CEVTPage_CustFilters : public CResistanceCustFiltersPage
{
public:
    CEVTPage_CustFilters(CProps_EVT* props, CNodeObj* component);
};

// ---- Library filter (planar porous resistance) -----------------------------------------------------

class CPPRPage_LibFilters : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 275;
    enum : int { kMaterial = 10721 };

    explicit CPPRPage_LibFilters(CProps_PPR* props);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The row's rated values, thickness and conductivity; a library filter left on its stored row
    // keeps its own thickness and conductivity (a row's values apply when the user picks it, or
    // when the stored ones are not above 0).
    void ApplyToModel() override;

    // The chosen row's medium.
    double GetThickness() const { return m_dThickness; }
    double GetConductivity() const { return m_dConductivity; }
    // Told after the user chose another row.
    std::function<void()> onRowChanged;

    int m_nRow = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void TakeRow(int row);
    void OnRowChanged();

    CProps_PPR* m_pProps;
    double m_dThickness = 0;
    double m_dConductivity = 0;
    int m_nStoredRow = -1; // the row the properties hold when they are a library filter
    bool m_bRowPicked = false;
};

// ---- Loss coefficients (planar porous resistance) ---------------------------------------------------

class CPPRPage_Expert : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 277;
    enum : int { kInertial = 10405, kInertialLabel = 10406, kPermeability = 10424, kPermeabilityLabel = 10425 };

    explicit CPPRPage_Expert(CProps_PPR* props);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Inertial resistance at least 0, permeability above 0, 0 < percent open < 100.
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;

    double m_dInertial = 0;     // 1/m
    double m_dPermeability = 0; // m^2
    double m_dPercentOpen = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CProps_PPR* m_pProps;
    CUnitLabel m_labels[2];
};
