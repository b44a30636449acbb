/*
 * Edits the liquid data of a cooling pipe on a working copy held in the dialog's members.
 * OnInitDialog fills the members from the model, DoDataExchange moves them to and from the fields,
 * Validate tests them and ApplyToModel stores them, so each step relies on the one before. Flow
 * rate and mean velocity are two views of one quantity, linked by m_dFactor. Only the flow rate is
 * stored, and m_bGuard keeps the two edit handlers from setting each other off.
 */
#include "dialogs/kinds/PropDlgCLP.h"

#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/WindowHost.h"
#include "model/kinds/Props_CTR.h"
#include "model/materials/MaterialObj.h"
#include "model/tree/NodeObj.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

#include <cmath>

namespace {

struct TField
{
    int id, label, quantity;
    const char* text;
};
// One row per field with a unit, in screen order. BuildTemplate walks the whole table, but
// OnInitDialog indexes it up to the size of m_labels, which the header fixes at 7, so adding or
// removing a row means changing that size as well.
constexpr TField kFields[] = {
    {CPropDlgCLP::kFlowRate, CPropDlgCLP::kFlowRateLabel, CUnitsTable::qVolumetricFlowRate, "&Flow Rate (%s)"},
    {CPropDlgCLP::kMeanVelocity, CPropDlgCLP::kMeanVelocityLabel, CUnitsTable::qVelocity, "&Mean Velocity (%s)"},
    {CPropDlgCLP::kDensity, CPropDlgCLP::kDensityLabel, CUnitsTable::qDensity, "&Density (%s)"},
    {CPropDlgCLP::kHeatCapacity, CPropDlgCLP::kHeatCapacityLabel, CUnitsTable::qHeatCapacity, "&Heat Capacity (%s)"},
    {CPropDlgCLP::kConductivity, CPropDlgCLP::kConductivityLabel, CUnitsTable::qThermalConductivity,
     "&Thermal Conductivity (%s)"},
    {CPropDlgCLP::kInlet, CPropDlgCLP::kInletLabel, CUnitsTable::qTemperature, "&Inlet Temperature (%s)"},
    {CPropDlgCLP::kOutlet, CPropDlgCLP::kOutletLabel, CUnitsTable::qTemperature, "&Outlet Temperature (%s)"},
};

} // namespace

CPropDlgCLP::CPropDlgCLP(CProps_CLP* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props)
{
    if (component) {
        const TPoint3d size = component->GetSize();
        // Velocity is flow rate times this factor. A section of 0.02 by 0.05 has area 0.001 and
        // factor 1000, so a flow rate of 0.002 shows as velocity 2. The factor is taken once,
        // here. A zero size makes it infinite, which HasVelocity tests for before the factor is
        // used.
        m_dFactor = 1.0 / (size.x * size.y);
    }
    MapNotify(kFlowRate, EN_CHANGE, [this] { OnFlowRateEdited(); });
    MapNotify(kMeanVelocity, EN_CHANGE, [this] { OnVelocityEdited(); });
    MapCommand(kInletGiven, [this] { ApplyGivenRule(); });
    MapCommand(kOutletGiven, [this] { ApplyGivenRule(); });
    MapCommand(kMaterial, [this] { OnMaterial(); });
}

void CPropDlgCLP::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Cooling Pipe"));
    b.BeginGrid(3);
    for (const TField& f : kFields) {
        b.Label(f.label, QString::fromUtf8(f.text));
        b.Edit(f.id);
        // Each row has to fill all three grid cells. The two temperatures put their check box in
        // the third, and the other rows skip it so that the next label starts a new row.
        if (f.id == kInlet)
            b.CheckBox(kInletGiven, QStringLiteral("Given"));
        else if (f.id == kOutlet)
            b.CheckBox(kOutletGiven, QStringLiteral("Given"));
        else
            b.Skip();
    }
    b.EndGrid();
    BuildMaterialRow(b);
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgCLP::HasVelocity() const
{
    return std::isfinite(m_dFactor);
}

bool CPropDlgCLP::OnInitDialog()
{
    if (!m_pProps)
        return false;
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(this, kFields[i].label, kFields[i].quantity, m_pUnitsTable, this);
    const CProps_CLP& p = *m_pProps;
    m_dFlowRate = p.GetFlowRate();
    m_dDensity = p.GetDensity();
    m_dHeatCapacity = p.GetHeatCapacity();
    m_dConductivity = p.GetConductivity();
    m_dInletTemperature = p.GetInletTemperature();
    m_dOutletTemperature = p.GetOutletTemperature();
    m_nInletGiven = p.IsInletGiven() ? 1 : 0;
    m_nOutletGiven = p.IsOutletGiven() ? 1 : 0;
    SetKindCaption();
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    // A cross-section without area has no mean velocity: the field stays empty and read-only.
    if (auto* velocity = GetDlgItemAs<QLineEdit>(kMeanVelocity); velocity && !HasVelocity())
        velocity->setReadOnly(true);
    return true;
}

// Renews only the unit texts. The values themselves were read from m_pProps in OnInitDialog.
void CPropDlgCLP::LoadFromModel()
{
    RefreshUnitTexts();
}

void CPropDlgCLP::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    // Filling the fields would otherwise count as typing and start the edit handlers halfway
    // through the exchange. The earlier state is put back rather than plain false, so an exchange
    // run while the guard is already up does not lower it, and the catch block does the same when
    // a field throws.
    const bool guard = m_bGuard;
    m_bGuard = true;
    try {
        DDX_Check(dx, kInletGiven, m_nInletGiven);
        DDX_Check(dx, kOutletGiven, m_nOutletGiven);
        DDX_UnitValue(dx, kFlowRate, m_dFlowRate, u, CUnitsTable::qVolumetricFlowRate);
        // The velocity goes only outwards, worked out from the flow rate just exchanged. On saving
        // it is not read at all, because the flow rate field already carries the same information.
        if (!dx.m_bSaveAndValidate) {
            if (HasVelocity())
                SetDlgItemUnitValue(this, kMeanVelocity, m_dFlowRate * m_dFactor, u, CUnitsTable::qVelocity);
            else
                SetDlgItemText(kMeanVelocity, QString());
        }
        DDX_UnitValue(dx, kDensity, m_dDensity, u, CUnitsTable::qDensity);
        DDX_UnitValue(dx, kHeatCapacity, m_dHeatCapacity, u, CUnitsTable::qHeatCapacity);
        DDX_UnitValue(dx, kConductivity, m_dConductivity, u, CUnitsTable::qThermalConductivity);
        DDX_UnitValue(dx, kInlet, m_dInletTemperature, u, CUnitsTable::qTemperature);
        DDX_UnitValue(dx, kOutlet, m_dOutletTemperature, u, CUnitsTable::qTemperature);
    } catch (...) {
        m_bGuard = guard;
        throw;
    }
    m_bGuard = guard;
}

// Keeps the velocity in step while the flow rate is being typed. Text that does not yet read as a
// number leaves the velocity as it was, and m_dFlowRate itself waits for the next exchange.
void CPropDlgCLP::OnFlowRateEdited()
{
    double rate = 0;
    if (m_bGuard || !HasVelocity() ||
        !GetDlgItemUnitValue(this, kFlowRate, &rate, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate))
        return;
    // Setting the velocity field can raise its own change notice. Without the guard
    // OnVelocityEdited would then rewrite the flow rate under the user's cursor.
    m_bGuard = true;
    SetDlgItemUnitValue(this, kMeanVelocity, rate * m_dFactor, m_pUnitsTable, CUnitsTable::qVelocity);
    m_bGuard = false;
}

void CPropDlgCLP::OnVelocityEdited()
{
    double velocity = 0;
    if (m_bGuard || !HasVelocity() ||
        !GetDlgItemUnitValue(this, kMeanVelocity, &velocity, m_pUnitsTable, CUnitsTable::qVelocity))
        return;
    m_bGuard = true;
    // The inverse of the step in OnFlowRateEdited: with a factor of 1000, a typed velocity of 2
    // gives a flow rate of 0.002. The division is sound because HasVelocity has already ruled out
    // an infinite factor.
    m_dFlowRate = velocity / m_dFactor;
    SetDlgItemUnitValue(this, kFlowRate, m_dFlowRate, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate);
    m_bGuard = false;
}

// A temperature can be typed only while its Given box is ticked. The state is read from the
// buttons, not from m_nInletGiven and m_nOutletGiven, which change only with an exchange.
void CPropDlgCLP::ApplyGivenRule()
{
    const bool inlet = IsDlgButtonChecked(this, kInletGiven);
    const bool outlet = IsDlgButtonChecked(this, kOutletGiven);
    EnableDlgItem(this, kInlet, inlet);
    EnableDlgItem(this, kInletLabel, inlet);
    EnableDlgItem(this, kOutlet, outlet);
    EnableDlgItem(this, kOutletLabel, outlet);
}

bool CPropDlgCLP::Validate()
{
    // The chain stops at the first value refused, so one field at a time is reported. A flow rate
    // of 0 passes, while the other five values must be above 0.
    const CUnitsTable* u = m_pUnitsTable;
    // The checks run in the order of the listed fields from the flow rate, temperatures whether
    // given or not.
    return ValidateGreaterOrEqual(m_dFlowRate, 0.0, u, CUnitsTable::qVolumetricFlowRate, this, kFlowRate) &&
           ValidateGreater(m_dHeatCapacity, 0.0, u, CUnitsTable::qHeatCapacity, this, kHeatCapacity) &&
           ValidateGreater(m_dDensity, 0.0, u, CUnitsTable::qDensity, this, kDensity) &&
           ValidateGreater(m_dConductivity, 0.0, u, CUnitsTable::qThermalConductivity, this, kConductivity) &&
           ValidateGreater(m_dInletTemperature, 0.0, u, CUnitsTable::qTemperature, this, kInlet) &&
           ValidateGreater(m_dOutletTemperature, 0.0, u, CUnitsTable::qTemperature, this, kOutlet);
}

// Checks nothing itself, so the members must already have been exchanged and validated. The mean
// velocity has no setter here, as it follows from the flow rate.
void CPropDlgCLP::ApplyToModel()
{
    CProps_CLP& p = *m_pProps;
    p.SetFlowRate(m_dFlowRate);
    p.SetDensity(m_dDensity);
    p.SetHeatCapacity(m_dHeatCapacity);
    p.SetConductivity(m_dConductivity);
    p.SetInletTemperature(m_dInletTemperature);
    p.SetOutletTemperature(m_dOutletTemperature);
    p.SetInletGiven(m_nInletGiven != 0);
    p.SetOutletGiven(m_nOutletGiven != 0);
}

void CPropDlgCLP::OnMaterial()
{
    if (!UpdateData(true) || !Validate())
        return;
    // The probe carries the values now in the dialog, so the selection can start from the liquid
    // they describe. That is why the fields are read and validated first.
    CMaterialLiquid probe;
    probe.Init(nullptr, m_dConductivity, m_dDensity, m_dHeatCapacity, kMaterialUnset, kMaterialUnset);
    static const CRuntimeClass* const kLiquids[] = {CMaterialLiquid::GetThisClass(), nullptr};
    const CMaterialObj* chosen = GetWindowHost().SelectMaterial(this, kLiquids, &probe, kLiquidMask);
    (void)UpdateData(true);
    if (!chosen)
        return;
    GetMaterialPropDouble(chosen, kMatPropConductivity, m_dConductivity);
    GetMaterialPropDouble(chosen, kMatPropDensity, m_dDensity);
    GetMaterialPropDouble(chosen, kMatPropHeatCapacity, m_dHeatCapacity);
    // Shows the three new properties. The same exchange also rewrites the flow rate and the
    // velocity, neither of which depends on the material.
    UpdateData(false);
}
