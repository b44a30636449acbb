/*
 * Runs the dialog for a source that injects or extracts a mass flow. OnInitDialog copies the
 * model's values into members, DoDataExchange moves them between members and controls, Validate
 * checks the members and ApplyToModel writes them to the model. ApplyToModel divides by the length
 * of the direction, so it relies on Validate having refused a zero vector. One turbulence field
 * stands for either an intensity or a viscosity; a flag set on opening makes that choice for the
 * label, the exchange, the check and the write-back.
 */
#include "dialogs/kinds/PropDlgFSR.h"

#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_FSR.h"
#include "foundation/AppFacade.h"
#include "platform/StringIds.h"

#include <cmath>

CPropDlgFSR::CPropDlgFSR(CProps_FSR* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props)
{
    // The change notification also comes when the program itself fills the field, which is why the
    // handler has a guard to test.
    MapNotify(kMassFlow, EN_CHANGE, [this] { OnMassFlowChanged(); });
    MapCommand(kEmissivityEnabledCheck, [this] { ApplyEmissivityRule(*this, GetSwitches(), m_nEmissivityEnabled); });
}

void CPropDlgFSR::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Flow Source"));
    b.BeginGrid(2);
    b.Label(kMassFlowLabel, QStringLiteral("&Mass Flow Rate (%s)"));
    b.Edit(kMassFlow);
    COutsideTemperatureEdit::BuildLine(b);
    b.Label(kTurbulenceLabel, QStringLiteral("&Turbulence Level (%s)"));
    b.Edit(kTurbulence);
    b.EndGrid();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Direction"));
    // Only reserves the space: OnInitDialog creates the direction panel at this id, so both places
    // must use the same one.
    b.Placeholder(kDirectionPlaceholder);
    b.EndGroup();
    b.BeginGrid(2);
    BuildSurfaceLines(b, true);
    b.EndGrid();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgFSR::OnInitDialog()
{
    if (!m_pProps)
        return false;
    const TKindDlgSwitches& s = GetSwitches();
    const CGlobalSettings* g = GetDocument() ? GetDocument()->GetGlobalSettings() : nullptr;
    m_bTurbulent = g && g->m_bTurbulent != 0;
    // Without a document or its settings m_bTurbulent is false, and the && then stops before g is
    // dereferenced.
    m_bTurbulenceAsIntensity = m_bTurbulent && g->m_nTurbulenceModel == CGlobalSettings::kTurbDifferential;
    m_labels[0].Attach(this, kMassFlowLabel, CUnitsTable::qMassFlowRate, m_pUnitsTable, this);
    // An intensity is exchanged as a plain number without unit conversion, so its label gets -1
    // instead of a unit quantity.
    m_labels[1].Attach(this, kTurbulenceLabel, m_bTurbulenceAsIntensity ? -1 : CUnitsTable::qViscosityKinematic,
                       m_pUnitsTable, this);
    // LoadFromModel reads none of these values, so they have to be taken from the model here,
    // before the base class initialises the dialog.
    m_dMassFlowRate = m_pProps->GetMassFlowRate();
    m_nEmissivityEnabled = ShownEmissivityEnabled(s, m_pProps->IsRadiationOn());
    m_dEmissivity = m_pProps->GetEmissivity();
    m_dSolarAbsorptivity = m_pProps->GetSolarAbsorptivity();
    m_temperature.Attach(this, this, m_pProps->GetTemperature(), s.transient);
    m_dTurbulence =
        m_bTurbulenceAsIntensity ? m_pProps->GetTurbulenceIntensity() : m_pProps->GetTurbulenceViscosity();
    const TPoint3d& direction = m_pProps->GetFlowDirection();
    m_direction.m_x = direction.x;
    m_direction.m_y = direction.y;
    m_direction.m_z = direction.z;
    m_direction.CreateAtPlaceholder(CDirectionVectorPanel::kTemplateId, kDirectionPlaceholder, this);
    SetKindCaption();
    RememberRadiation(m_nEmissivityEnabled, m_dEmissivity);
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    ApplyEmissivityRule(*this, s, m_nEmissivityEnabled);
    // Exchanges run under the guard and so never trigger this rule; the call gives the temperature
    // field its first enabled state.
    OnMassFlowChanged();
    EnableDlgItem(this, kTurbulenceLabel, m_bTurbulent);
    EnableDlgItem(this, kTurbulence, m_bTurbulent);
    EnableDlgItem(this, kSolarLabel, s.solar);
    EnableDlgItem(this, kSolarEdit, s.solar);
    return true;
}

// Text that does not read leaves the last good rate in place, and the temperature rule then runs
// on that rate. With heat transfer on, 0.5 and 0 enable the inflow temperature and -0.5 disables
// it.
void CPropDlgFSR::OnMassFlowChanged()
{
    if (m_bGuard)
        return;
    double rate = m_dMassFlowRate;
    if (GetDlgItemUnitValue(this, kMassFlow, &rate, m_pUnitsTable, CUnitsTable::qMassFlowRate))
        m_dMassFlowRate = rate;
    m_temperature.Enable(GetSwitches().heatTransfer && m_dMassFlowRate >= 0.0);
}

// Renews the unit texts and passes the call on to the direction panel. The dialog's own numbers
// are left alone, so this does not undo what they hold.
void CPropDlgFSR::LoadFromModel()
{
    RefreshUnitTexts();
    m_temperature.RefreshUnitText();
    m_direction.LoadFromModel();
}

void CPropDlgFSR::DoDataExchange(CDataExchange& dx)
{
    // Loading the mass flow would run its rule on a half-loaded dialog.
    const bool guard = m_bGuard;
    // The earlier guard value is put back at the end, not simply false, so an exchange started
    // while the guard is already set does not release it. The catch block does the same before
    // rethrowing; otherwise a failed exchange would leave the guard set and later edits of the
    // mass flow would be ignored.
    m_bGuard = true;
    try {
        DDX_Check(dx, kEmissivityEnabledCheck, m_nEmissivityEnabled);
        DDX_ChildDialog(dx, m_direction);
        m_temperature.Exchange(dx);
        if (m_bTurbulenceAsIntensity)
            DDX_Number(dx, kTurbulence, m_dTurbulence);
        else
            DDX_UnitValue(dx, kTurbulence, m_dTurbulence, m_pUnitsTable, CUnitsTable::qViscosityKinematic);
        DDX_UnitValue(dx, kMassFlow, m_dMassFlowRate, m_pUnitsTable, CUnitsTable::qMassFlowRate);
        // Without radiation the member keeps the emissivity read from the model, and ApplyToModel
        // stores that same value again.
        if (GetSwitches().radiation)
            DDX_Number(dx, kEmissivityEdit, m_dEmissivity);
        DDX_Number(dx, kSolarEdit, m_dSolarAbsorptivity);
    } catch (...) {
        m_bGuard = guard;
        throw;
    }
    m_bGuard = guard;
}

// The checks stop at the first failure. The mass flow has none here, because its sign is
// meaningful: a negative rate extracts.
bool CPropDlgFSR::Validate()
{
    const TKindDlgSwitches& s = GetSwitches();
    if (!ValidateEmissivityAndSolar(*this, s, m_nEmissivityEnabled, m_dEmissivity, m_dSolarAbsorptivity))
        return false;
    if (!m_temperature.Validate())
        return false;
    // The turbulence field is greyed when the flow is not turbulent, so a value the user cannot
    // correct must not block OK.
    if (m_bTurbulent && !ValidateTurbulence(m_dTurbulence, m_bTurbulenceAsIntensity, kTurbulence))
        return false;
    // A direction of length 0 has no unit vector: normalising it would store 0/0.
    if (m_direction.m_x == 0.0 && m_direction.m_y == 0.0 && m_direction.m_z == 0.0) {
        AfxMessageBox(IDP_ENTER_NONZERO_DIRECTION, MB_OK | MB_ICONWARNING);
        m_direction.FocusControl(CDirectionVectorPanel::kX, true);
        return false;
    }
    return true;
}

void CPropDlgFSR::ApplyToModel()
{
    CProps_FSR& p = *m_pProps;
    const double x = m_direction.m_x, y = m_direction.m_y, z = m_direction.m_z;
    // Stores the direction with length 1, so only its orientation counts: an entry of (3, 0, 4)
    // has length 5 and is stored as (0.6, 0, 0.8).
    const double length = std::sqrt(x * x + y * y + z * z);
    p.SetFlowDirection(TPoint3d{x / length, y / length, z / length});
    p.SetMassFlowRate(m_dMassFlowRate);
    p.GetTemperature().Assign(m_temperature.GetValue());
    // Has to make the same choice as OnInitDialog. With turbulence off the flag is false, so the
    // viscosity that was read goes back as a viscosity and the stored intensity is not touched.
    if (m_bTurbulenceAsIntensity)
        p.SetTurbulenceIntensity(m_dTurbulence);
    else
        p.SetTurbulenceViscosity(m_dTurbulence);
    // Without advanced radiation the check state only reflects what ShownEmissivityEnabled chose
    // to show, so the model's own flag is left as it was.
    if (GetSwitches().advancedRadiation)
        p.SetRadiationOn(m_nEmissivityEnabled != 0);
    p.SetEmissivity(m_dEmissivity);
    p.SetSolarAbsorptivity(m_dSolarAbsorptivity);
}

// Reports the members, not the controls: an edit that has not been exchanged yet is not in these
// values.
bool CPropDlgFSR::GetRadiationValues(int& emissivityEnabled, double& emissivity) const
{
    emissivityEnabled = m_nEmissivityEnabled;
    emissivity = m_dEmissivity;
    return true;
}
