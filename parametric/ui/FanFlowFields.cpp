/*
 * Keeps a working copy of a fan's flow, turbulence and power settings and drives the controls that
 * show them inside a host dialog. The host constructs it, calls Init before its base opens the
 * dialog and AfterInit once it is open, then passes exchanges, clicks and outlet changes on to it.
 * Flow rate and velocity are tied together by the outlet area: one divided by the area gives the
 * factor for the velocity shown, and area times a typed velocity gives the flow rate. Mode, failed
 * state and the document's switches meet in UpdateControls.
 */
#include "parametric/ui/FanFlowFields.h"

#include "dialogs/kinds/KindPropDlgBase.h"
#include "dialogs/kinds/PropDlgFANx.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_FANx.h"
#include "platform/StringIds.h"

#include <QtWidgets/QAbstractButton>

#include <cmath>

namespace {

// Below it an outlet has no area to divide by.
constexpr double kSmallestArea = 2.2250738585072014e-308;

} // namespace

// The dialog is handed pointers to both edits for routing commands, so this object has to stay in
// place for as long as the dialog may route to them.
CFanFlowFields::CFanFlowFields(CUtilDlgBase* dialog) : m_pDialog(dialog)
{
    m_flowEdit.Bind(dialog, kFlowRate, kFlowCurve, dialog->GetUnitsTable(), CUnitsTable::qVolumetricFlowRate, true);
    m_powerEdit.Bind(dialog, kPower, kPowerTransient, dialog->GetUnitsTable(), CUnitsTable::qPower, true);
    dialog->AddCmdTarget(&m_flowEdit);
    dialog->AddCmdTarget(&m_powerEdit);
}

// Each %s is a place for a unit; Init attaches a unit label to these texts. The power edit and its
// Transient box share one row, so together they take a single place in the grid.
void CFanFlowFields::BuildLines(CDlgBuilder& b)
{
    b.CheckBox(kFailed, QStringLiteral("Failed Fan"));
    CPropDlgFANx::BuildFlowLines(b);
    b.Label(kTurbulenceLabel, QStringLiteral("T&urbulence Level (%s)"));
    b.Edit(kTurbulence);
    b.Label(kPowerLabel, QStringLiteral("&Power (%s)"));
    b.BeginRow();
    b.Edit(kPower);
    b.CheckBox(kPowerTransient, QStringLiteral("Transient"));
    b.EndRow();
}

void CFanFlowFields::Init(const CProps_FAN& fan, const CFernixDoc* doc, double outletArea,
                          const QString& velocityLabel, IUnitLabelListener* listener)
{
    const CGlobalSettings* g = doc ? doc->GetGlobalSettings() : nullptr;
    const TKindDlgSwitches switches = ReadKindDlgSwitches(doc);
    m_bIntensity = g && g->m_nTurbulenceModel == CGlobalSettings::kTurbDifferential;
    m_bHeatTransfer = switches.heatTransfer;
    // The turbulence field applies only if the flow is turbulent and the model is not the
    // algebraic one. Which quantity it holds is a separate choice, made by m_bIntensity.
    m_bTurbulence = g && g->m_bTurbulent != 0 && g->m_nTurbulenceModel != CGlobalSettings::kTurbAlgebraic;
    m_bTransient = switches.transient;
    m_bSolar = switches.solar;

    // The initializers follow the member order of TValues: failed, mode, velocity, turbulence. The
    // last one is either an intensity or a viscosity, and Exchange, Validate and Apply branch on
    // the same flag to treat it alike.
    m_values = {fan.IsFailed() ? 1 : 0, fan.GetFlowSpec() == CProps_FANx::kVelocity ? 1 : 0, fan.GetVelocity(),
                m_bIntensity ? fan.GetTurbulenceIntensity() : fan.GetTurbulenceViscosity()};
    CPropDlgFANx::EnableFanCurve(m_flowEdit);
    // The buddy field shows the flow rate times this factor. An outlet of 0.01 gives a factor of
    // 100, so a flow rate of 0.02 shows a velocity of 2; an outlet without area gives the factor
    // 0.
    m_flowEdit.BindBuddy(kComputedVelocity, IDS_COLUMN_VELOCITY, CUnitsTable::qVelocity,
                         std::abs(outletArea) > kSmallestArea ? 1 / outletArea : 0, true);
    m_flowEdit.SetAltitudeOptions(true, fan.GetDensityRatio(), fan.IsDensityCorrected());
    // Power can be a table over time only in a transient document; otherwise it stays a single
    // value.
    if (m_bTransient)
        m_powerEdit.EnableTable(IDS_TRANSIENT_POWER, IDS_COLUMN_POWER, IDS_TIME, CUnitsTable::qTime, false);
    m_flowEdit.GetPlainValue().Assign(fan.GetFlowRate());
    m_powerEdit.GetPlainValue().Assign(fan.GetPower());
    m_flowEdit.BuildCommandMap();
    m_powerEdit.BuildCommandMap();
    m_powerEdit.Enable(m_bHeatTransfer, false);

    // The entries line up with m_labels, whose size bounds the loop below, so both must keep four.
    // An intensity has no unit quantity and passes -1, matching the plain number exchange it gets
    // in Exchange.
    const std::pair<int, int> labels[] = {
        {kTurbulenceLabel, m_bIntensity ? -1 : CUnitsTable::qViscosityKinematic},
        {kFlowRateLabel, CUnitsTable::qVolumetricFlowRate},
        {kComputedVelocityLabel, CUnitsTable::qVelocity},
        {kPowerLabel, CUnitsTable::qPower},
    };
    // The shared flow lines name the computed velocity as a fan's; the owner names its own.
    m_pDialog->SetDlgItemText(kComputedVelocityLabel, velocityLabel);
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(m_pDialog, labels[i].first, labels[i].second, m_pDialog->GetUnitsTable(), listener);
}

void CFanFlowFields::AfterInit()
{
    EnableDlgItem(m_pDialog, kComputedVelocity, false);
    UpdateControls();
}

void CFanFlowFields::RefreshLabels()
{
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
}

// The velocity is exchanged before the flow edit. On a load this can fire the velocity field's
// change handler while the flow rate is not yet shown, which is why the owner sets the loading
// flag around this call.
void CFanFlowFields::Exchange(CDataExchange& dx)
{
    CUnitsTable* units = m_pDialog->GetUnitsTable();
    DDX_Check(dx, kFailed, m_values.failed);
    DDX_Radio(dx, kFlowRateMode, m_values.mode);
    DDX_UnitValue(dx, kVelocity, m_values.velocity, units, CUnitsTable::qVelocity);
    DDX_DependentProp(dx, m_flowEdit);
    DDX_DependentProp(dx, m_powerEdit);
    if (m_bIntensity)
        DDX_Number(dx, kTurbulence, m_values.turbulence);
    else
        DDX_UnitValue(dx, kTurbulence, m_values.turbulence, units, CUnitsTable::qViscosityKinematic);
}

bool CFanFlowFields::Validate() const
{
    CUnitsTable* units = m_pDialog->GetUnitsTable();
    // A turbulence value that does not apply to the document is not checked, since its field is
    // disabled and the user could not correct it.
    if (m_bTurbulence) {
        const bool ok = m_bIntensity ? CheckValueInHalfOpenRange(m_values.turbulence, 0.0, 1.0, nullptr,
                                                                 CUnitsTable::qDimensionless, m_pDialog, kTurbulence)
                                     : ValidateGreaterOrEqual(m_values.turbulence, 0.0, units,
                                                              CUnitsTable::qViscosityKinematic, m_pDialog, kTurbulence);
        if (!ok)
            return false;
    }
    // A transient power is checked at its smallest value.
    return ValidateGreaterOrEqual(m_powerEdit.GetCurrent().GetMinValue(), 0.0, units, CUnitsTable::qPower, m_pDialog,
                                  kPower);
}

// Flow rate and velocity are both written whatever the mode, and the flow spec records which one
// counts. Of the two turbulence properties only the one in use is written, so the other keeps its
// value in the fan.
void CFanFlowFields::Apply(CProps_FAN& fan) const
{
    fan.SetFailed(m_values.failed != 0);
    fan.SetFlowSpec(m_values.mode == 1 ? CProps_FANx::kVelocity : CProps_FANx::kFlowRate);
    fan.SetVelocity(m_values.velocity);
    if (m_bIntensity)
        fan.SetTurbulenceIntensity(m_values.turbulence);
    else
        fan.SetTurbulenceViscosity(m_values.turbulence);
    fan.GetFlowRate().Assign(m_flowEdit.GetCurrent());
    fan.GetPower().Assign(m_powerEdit.GetCurrent());
    fan.SetDensityCorrected(m_flowEdit.IsAdjusted());
}

// Only the kept values change here, not the radios or fields, so the owner has to show them
// afterwards. The mode goes back to 0 because the values taken are a flow rate or curve.
void CFanFlowFields::TakeFlowOf(const CProps_FAN& fan)
{
    m_flowEdit.GetPlainValue().Assign(fan.GetFlowRate());
    m_powerEdit.GetPlainValue().Assign(fan.GetPower());
    m_values.mode = 0;
}

void CFanFlowFields::SetOutletArea(double area)
{
    // An outlet without an area shows no velocity rather than a stale one.
    m_flowEdit.SetBuddyFactor(std::abs(area) > kSmallestArea ? 1 / area : 0);
}

void CFanFlowFields::OnOutletChanged(double area)
{
    // During a load the velocity field may already hold its new text while the flow rate is still
    // the old one, so nothing is computed from them.
    if (m_bLoading)
        return;
    SetOutletArea(area);
    double velocity = 0;
    // In flow rate mode the new factor is all that is needed. In velocity mode the flow rate is
    // recomputed: an area of 0.02 and a typed velocity of 3 give 0.06. A velocity that cannot be
    // read leaves the flow rate as it is.
    if (m_values.mode != 1 || !GetDlgItemUnitValue(m_pDialog, kVelocity, &velocity, m_pDialog->GetUnitsTable(),
                                                   CUnitsTable::qVelocity, false))
        return;
    SetDlgItemUnitValue(m_pDialog, kFlowRate, area * velocity, m_pDialog->GetUnitsTable(),
                        CUnitsTable::qVolumetricFlowRate);
}

bool CFanFlowFields::OnModeClicked()
{
    if (m_bLoading)
        return false;
    auto* velocity = m_pDialog->GetDlgItemAs<QAbstractButton>(kVelocityMode);
    const int mode = velocity && velocity->isChecked() ? 1 : 0;
    // Both radios can lead here, and a click on the one already chosen must not count as a switch,
    // because the owner reacts to true by overwriting the velocity.
    if (mode == m_values.mode)
        return false;
    m_values.mode = mode;
    UpdateControls();
    return true;
}

void CFanFlowFields::OnFailedClicked()
{
    auto* box = m_pDialog->GetDlgItemAs<QAbstractButton>(kFailed);
    m_values.failed = box && box->isChecked() ? 1 : 0;
    UpdateControls();
}

// Works from m_values and the switches, not from the radios or the failed box, so callers update
// those values first. A failed fan has its inputs disabled, but the mode still decides which of
// the two velocity fields is visible.
void CFanFlowFields::UpdateControls()
{
    CUtilDlgBase* d = m_pDialog;
    const bool failed = m_values.failed != 0;
    const bool rate = m_values.mode == 0;
    EnableDlgItem(d, kFlowRateMode, !failed);
    EnableDlgItem(d, kVelocityMode, !failed);
    ShowDlgItem(d, kComputedVelocity, rate);
    ShowDlgItem(d, kVelocity, !rate);
    EnableDlgItem(d, kVelocity, !rate && !failed);
    EnableDlgItem(d, kFlowRateLabel, rate && !failed);
    EnableDlgItem(d, kComputedVelocityLabel, !failed);
    EnableDlgItem(d, kFlowRate, rate && !failed);
    EnableDlgItem(d, kFlowCurve, rate && !failed);
    m_flowEdit.Enable(rate && !failed, true);
    EnableDlgItem(d, kPowerLabel, m_bHeatTransfer && !failed);
    m_powerEdit.Enable(m_bHeatTransfer && !failed, true);
    EnableDlgItem(d, kTurbulenceLabel, m_bTurbulence && !failed);
    EnableDlgItem(d, kTurbulence, m_bTurbulence && !failed);
}
