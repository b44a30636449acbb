/*
 * Edits a cold plate's resistivity, flow and coolant on members that ApplyToModel writes back. The
 * coolant choice governs two other values: for anything but the custom coolant, density and heat
 * capacity come from CProps_CPL::GetCoolantProps and their fields are closed. That lookup is
 * repeated on opening, on each change of coolant and on storing, so the numbers shown and stored
 * stay tied to the choice.
 */
#include "dialogs/kinds/PropDlgCPL.h"

#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_CTR.h"

#include <QtWidgets/QComboBox>

CPropDlgCPL::CPropDlgCPL(CProps_CPL* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props)
{
    MapNotify(kCoolant, CBN_SELCHANGE, [this] { OnCoolantChanged(); });
}

void CPropDlgCPL::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Cold Plate"));
    b.BeginGrid(2);
    b.Label(kResistivityLabel, QStringLiteral("&Thermal Resistivity (%s)"));
    b.Edit(kResistivity);
    b.Label(kInletTemperatureLabel, QStringLiteral("&Inlet Temperature (%s)"));
    b.Edit(kInletTemperature);
    b.Label(kFlowRateLabel, QStringLiteral("&Flow Rate (%s)"));
    b.Edit(kFlowRate);
    b.Label(IDC_STATIC, QStringLiteral("&Pipe Material"));
    // The position in this list is itself the coolant number: DDX_CBIndex and OnCoolantChanged put
    // the index straight into m_nCoolant. The order must therefore match the kCoolant constants of
    // CProps_CPL, and a new entry needs its constant too.
    b.DropList(kCoolant)->addItems({QStringLiteral("Water"), QStringLiteral("Glycol"), QStringLiteral("Custom")});
    b.Label(kDensityLabel, QStringLiteral("&Density (%s)"));
    b.Edit(kDensity);
    b.Label(kHeatCapacityLabel, QStringLiteral("&Heat Capacity (%s)"));
    b.Edit(kHeatCapacity);
    b.EndGrid();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgCPL::OnInitDialog()
{
    if (!m_pProps)
        return false;
    SetKindCaption();
    // One pair per entry of m_labels, whose size of 5 drives the loop below, so the two must
    // change together.
    const std::pair<int, int> labels[] = {{kResistivityLabel, CUnitsTable::qResistivity},
                                          {kInletTemperatureLabel, CUnitsTable::qTemperature},
                                          {kFlowRateLabel, CUnitsTable::qVolumetricFlowRate},
                                          {kDensityLabel, CUnitsTable::qDensity},
                                          {kHeatCapacityLabel, CUnitsTable::qHeatCapacity}};
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(this, labels[i].first, labels[i].second, m_pUnitsTable, this);
    const CProps_CPL& p = *m_pProps;
    // A stored coolant outside the list opens on the first entry, and OK stores what was shown.
    m_nCoolant = p.GetCoolant();
    // The range is settled before GetCoolantProps is asked below, so the lookup and the list both
    // see a number that has an entry.
    if (m_nCoolant < CProps_CPL::kCoolantWater || m_nCoolant > CProps_CPL::kCoolantCustom)
        m_nCoolant = CProps_CPL::kCoolantWater;
    m_dResistivity = p.GetThermalResistivity();
    m_dInletTemperature = p.GetInletTemperature();
    m_dFlowRate = p.GetFlowRate();
    m_dDensity = p.GetCoolantDensity();
    m_dHeatCapacity = p.GetCoolantHeatCapacity();
    CProps_CPL::GetCoolantProps(m_nCoolant, m_dDensity, m_dHeatCapacity);
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    // Comes after the base class has set up the dialog, because the rule writes to fields and
    // enables or greys them.
    ApplyCoolantRule();
    return true;
}

// The values were taken in OnInitDialog, so only the unit texts need renewing here.
void CPropDlgCPL::LoadFromModel()
{
    RefreshUnitTexts();
}

void CPropDlgCPL::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    DDX_CBIndex(dx, kCoolant, m_nCoolant);
    DDX_UnitValue(dx, kResistivity, m_dResistivity, u, CUnitsTable::qResistivity);
    DDX_UnitValue(dx, kInletTemperature, m_dInletTemperature, u, CUnitsTable::qTemperature);
    DDX_UnitValue(dx, kFlowRate, m_dFlowRate, u, CUnitsTable::qVolumetricFlowRate);
    DDX_UnitValue(dx, kDensity, m_dDensity, u, CUnitsTable::qDensity);
    DDX_UnitValue(dx, kHeatCapacity, m_dHeatCapacity, u, CUnitsTable::qHeatCapacity);
}

// Reads just the list's index instead of running a full exchange, so half-typed text in another
// field does not get in the way of changing the coolant. An index of -1, a list with nothing
// selected, keeps the previous coolant.
void CPropDlgCPL::OnCoolantChanged()
{
    if (auto* combo = GetDlgItemAs<QComboBox>(kCoolant); combo && combo->currentIndex() >= 0)
        m_nCoolant = combo->currentIndex();
    ApplyCoolantRule();
}

void CPropDlgCPL::ApplyCoolantRule()
{
    const bool custom = m_nCoolant == CProps_CPL::kCoolantCustom;
    // Going from water to custom skips this block, so water's density and heat capacity stay in
    // the fields as a starting point for editing. Going back to water overwrites whatever was
    // entered.
    if (!custom) {
        CProps_CPL::GetCoolantProps(m_nCoolant, m_dDensity, m_dHeatCapacity);
        SetDlgItemUnitValue(this, kDensity, m_dDensity, m_pUnitsTable, CUnitsTable::qDensity);
        SetDlgItemUnitValue(this, kHeatCapacity, m_dHeatCapacity, m_pUnitsTable, CUnitsTable::qHeatCapacity);
    }
    // Labels are switched along with their fields, so the pair looks open or closed as one.
    for (int id : {kDensity, kDensityLabel, kHeatCapacity, kHeatCapacityLabel})
        EnableDlgItem(this, id, custom);
}

// Stops at the first value refused. All five must be above 0, including a flow rate of 0 being
// turned down, and density and heat capacity are tested even when their fields are closed.
bool CPropDlgCPL::Validate()
{
    const CUnitsTable* u = m_pUnitsTable;
    return ValidateGreater(m_dResistivity, 0.0, u, CUnitsTable::qResistivity, this, kResistivity) &&
           ValidateGreater(m_dDensity, 0.0, u, CUnitsTable::qDensity, this, kDensity) &&
           ValidateGreater(m_dHeatCapacity, 0.0, u, CUnitsTable::qHeatCapacity, this, kHeatCapacity) &&
           ValidateGreater(m_dFlowRate, 0.0, u, CUnitsTable::qVolumetricFlowRate, this, kFlowRate) &&
           ValidateGreater(m_dInletTemperature, 0.0, u, CUnitsTable::qTemperature, this, kInletTemperature);
}

void CPropDlgCPL::ApplyToModel()
{
    CProps_CPL& p = *m_pProps;
    p.SetCoolant(m_nCoolant);
    // The last exchange read density and heat capacity back from the field text, which may be
    // rounded for display. Asking again before the setters below stores a known coolant's own
    // figures.
    CProps_CPL::GetCoolantProps(m_nCoolant, m_dDensity, m_dHeatCapacity);
    p.SetThermalResistivity(m_dResistivity);
    p.SetFlowRate(m_dFlowRate);
    p.SetCoolantDensity(m_dDensity);
    p.SetCoolantHeatCapacity(m_dHeatCapacity);
    p.SetInletTemperature(m_dInletTemperature);
}
