/*
 * Holds the choice of how a cooling unit's supply temperature is modelled, together with the
 * numbers that go with it. Load copies a layout into the members, DoDataExchange carries them to
 * and from the controls, and Write copies them into a layout. m_model, m_points and m_thermostat
 * steer both UpdateControls, which enables the fields of the current choice, and Validate, which
 * checks only those fields. The click handler therefore refreshes these three members before it
 * calls UpdateControls.
 */
#include "datacentre/ui/PropPanelCRACTherm.h"

#include "datacentre/CoolMdlLayout.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "platform/StringIds.h"

#include <QtWidgets/QAbstractButton>

CPropPanelCRACTherm::CPropPanelCRACTherm(std::function<bool()> flowCheck) : m_flowCheck(std::move(flowCheck))
{
    // The choices only: a half-typed number elsewhere on the page must not stop the click.
    for (int id : {kConstant, kVariable, kOperatingPoint, kTwoPoints, kThermostat})
        MapCommand(id, [this] {
            const auto checked = [this](int button) { return IsDlgButtonChecked(this, button); };
            // The second button of each pair decides, as in DoDataExchange: with kVariable
            // unchecked the model is 0.
            m_model = checked(kVariable) ? 1 : 0;
            m_points = checked(kTwoPoints) ? 1 : 0;
            m_thermostat = checked(kThermostat) ? 1 : 0;
            UpdateControls();
        });
}

// kVariable and kTwoPoints are added without kFirstInGroup, so each belongs to the group opened
// before it although edit fields stand in between. The %s in a label is the place for the unit's
// name.
void CPropPanelCRACTherm::BuildTemplate(CDlgBuilder& b)
{
    b.Radio(kConstant, QStringLiteral("Constant Supply Temperature"), ERadio::kFirstInGroup);
    b.BeginGrid(2);
    b.Label(kConstSupplyTLabel, QStringLiteral("Tsupply (%s)"));
    b.Edit(kConstSupplyT);
    b.EndGrid();
    b.Radio(kVariable, QStringLiteral("Variable Supply Temperature"));
    b.BeginGrid(2);
    b.CheckBox(kThermostat, QStringLiteral("Thermostatic control"));
    b.Skip();
    b.Label(kThermostatTLabel, QStringLiteral("Thermostatic control T (%s)"));
    b.Edit(kThermostatT);
    b.EndGrid();
    b.Radio(kOperatingPoint, QStringLiteral("Operating Point"), ERadio::kFirstInGroup);
    b.BeginGrid(2);
    b.Label(kReturnTLabel, QStringLiteral("Treturn (%s)"));
    b.Edit(kReturnT);
    b.Label(kSupplyTLabel, QStringLiteral("Tsupply (%s)"));
    b.Edit(kSupplyT);
    b.Label(kSupplyRiseLabel, QStringLiteral("Tsupply Rise per 5 deg Treturn Rise"));
    b.Edit(kSupplyRise);
    b.EndGrid();
    b.Radio(kTwoPoints, QStringLiteral("Two Points"));
    b.BeginGrid(3);
    b.Label(kReturnTsLabel, QStringLiteral("Treturn (%s)"));
    b.Edit(kReturnT1);
    b.Edit(kReturnT2);
    b.Label(kHeatsLabel, QStringLiteral("Sensible Heat (%s)"));
    b.Edit(kHeat1);
    b.Edit(kHeat2);
    b.EndGrid();
}

bool CPropPanelCRACTherm::OnInitDialog()
{
    const std::pair<int, int> labels[] = {
        {kConstSupplyTLabel, CUnitsTable::qTemperature}, {kThermostatTLabel, CUnitsTable::qTemperature},
        {kReturnTLabel, CUnitsTable::qTemperature},      {kSupplyTLabel, CUnitsTable::qTemperature},
        {kReturnTsLabel, CUnitsTable::qTemperature},     {kHeatsLabel, CUnitsTable::qPower},
        {kSupplyRiseLabel, -1},
    };
    // The bound leaves out the last entry: with 7 labels, i runs from 0 to 5, and the
    // kSupplyRiseLabel row, which has no quantity (-1), stays unattached. LoadFromModel tests
    // IsAttached for that reason.
    for (size_t i = 0; i + 1 < m_labels.size(); ++i)
        m_labels[i].Attach(this, labels[i].first, labels[i].second, m_pUnitsTable, GetOwnerListener());
    if (!CParametricPage::OnInitDialog())
        return false;
    // DoDataExchange on this page does not set the enabled state, so it is set here once the base
    // class has succeeded.
    UpdateControls();
    return true;
}

void CPropPanelCRACTherm::LoadFromModel()
{
    for (CUnitLabel& label : m_labels)
        if (label.IsAttached())
            label.UpdateUnitText();
}

void CPropPanelCRACTherm::Load(const CCoolMdlLayout& layout)
{
    // The flags become button indices, 0 for the first button of a pair: ConstantSupply true gives
    // m_model 0, UseOperatingPoint false gives m_points 1. Write turns them back by the same rule.
    m_model = layout.ConstantSupply ? 0 : 1;
    m_points = layout.UseOperatingPoint ? 0 : 1;
    m_thermostat = layout.UseThermostat ? 1 : 0;
    m_constSupplyT = layout.ConstSupplyT;
    m_thermostatT = layout.ThermostatT;
    m_returnT = layout.ReturnT;
    m_supplyT = layout.SupplyT;
    m_supplyRise = layout.SupplyRise;
    m_returnT1 = layout.ReturnT1;
    m_returnT2 = layout.ReturnT2;
    m_heat1 = layout.SensibleHeat1;
    m_heat2 = layout.SensibleHeat2;
}

// The numbers of the choices not in use are written too, so they are still there when the user
// switches back later.
void CPropPanelCRACTherm::Write(CCoolMdlLayout& layout) const
{
    layout.ConstantSupply = m_model == 0;
    layout.ConstSupplyT = m_constSupplyT;
    layout.UseOperatingPoint = m_points == 0;
    layout.SupplyRise = m_supplyRise;
    layout.UseThermostat = m_thermostat != 0;
    layout.ThermostatT = m_thermostatT;
    layout.ReturnT = m_returnT;
    layout.ReturnT1 = m_returnT1;
    layout.SensibleHeat1 = m_heat1;
    layout.SupplyT = m_supplyT;
    layout.ReturnT2 = m_returnT2;
    layout.SensibleHeat2 = m_heat2;
}

void CPropPanelCRACTherm::DoDataExchange(CDataExchange& dx)
{
    // Each choice's second button stands after the first one's fields: the pair is exchanged by
    // its two buttons, not as a radio run.
    const auto choice = [&](int first, int second, int& index) {
        auto* a = GetDlgItemAs<QAbstractButton>(first);
        auto* b = GetDlgItemAs<QAbstractButton>(second);
        if (!a || !b)
            return;
        // When saving, the second button alone sets the index; when showing, only the chosen
        // button is checked and the other is not cleared here.
        if (dx.m_bSaveAndValidate)
            index = b->isChecked() ? 1 : 0;
        else
            (index == 1 ? b : a)->setChecked(true);
    };
    choice(kConstant, kVariable, m_model);
    choice(kOperatingPoint, kTwoPoints, m_points);
    DDX_Check(dx, kThermostat, m_thermostat);
    const std::pair<int, double*> temperatures[] = {{kConstSupplyT, &m_constSupplyT}, {kThermostatT, &m_thermostatT},
                                                    {kReturnT, &m_returnT},           {kSupplyT, &m_supplyT},
                                                    {kReturnT1, &m_returnT1},         {kReturnT2, &m_returnT2}};
    for (const auto& [id, value] : temperatures)
        DDX_UnitValue(dx, id, *value, m_pUnitsTable, CUnitsTable::qTemperature);
    DDX_Number(dx, kSupplyRise, m_supplyRise);
    DDX_UnitValue(dx, kHeat1, m_heat1, m_pUnitsTable, CUnitsTable::qPower);
    DDX_UnitValue(dx, kHeat2, m_heat2, m_pUnitsTable, CUnitsTable::qPower);
}

// Works from the members, not from the buttons, so they must be current. With m_model 1, m_points
// 0 and no thermostat, the operating point's three fields are enabled while the constant,
// thermostat and two-point fields are not. kConstant and kVariable are left alone, so the model
// can be changed at any time.
void CPropPanelCRACTherm::UpdateControls()
{
    const bool variable = m_model == 1;
    for (int id : {kConstSupplyT, kConstSupplyTLabel})
        EnableDlgItem(this, id, !variable);
    for (int id : {kOperatingPoint, kTwoPoints, kThermostat})
        EnableDlgItem(this, id, variable);
    for (int id : {kThermostatT, kThermostatTLabel})
        EnableDlgItem(this, id, variable && m_thermostat);
    for (int id : {kReturnT, kReturnTLabel, kSupplyT, kSupplyTLabel, kSupplyRise, kSupplyRiseLabel})
        EnableDlgItem(this, id, variable && m_points == 0);
    for (int id : {kReturnT1, kReturnT2, kReturnTsLabel, kHeat1, kHeat2, kHeatsLabel})
        EnableDlgItem(this, id, variable && m_points == 1);
}

bool CPropPanelCRACTherm::Validate()
{
    const CUnitsTable* units = m_pUnitsTable;
    constexpr int qT = CUnitsTable::qTemperature;
    // A constant supply uses none of the other fields, so the check ends here and the flow rate is
    // not asked about.
    if (m_model == 0)
        return ValidateGreaterOrEqual(m_constSupplyT, 0, units, qT, this, kConstSupplyT);
    if (m_thermostat && !ValidateGreaterOrEqual(m_thermostatT, 0, units, qT, this, kThermostatT))
        return false;
    if (m_points == 0)
        return ValidateGreaterOrEqual(m_returnT, 0, units, qT, this, kReturnT) &&
               ValidateGreaterOrEqual(m_supplyT, 0, units, qT, this, kSupplyT) &&
               ValidateGreater(m_supplyRise, 0, units, CUnitsTable::qDimensionless, this, kSupplyRise);
    if (!ValidateGreaterOrEqual(m_returnT1, 0, units, qT, this, kReturnT1) ||
        !ValidateGreaterOrEqual(m_returnT2, 0, units, qT, this, kReturnT2) ||
        !ValidateGreater(m_heat1, 0, units, CUnitsTable::qPower, this, kHeat1) ||
        !ValidateGreater(m_heat2, 0, units, CUnitsTable::qPower, this, kHeat2))
        return false;
    // The two points give the supply temperature by dividing by the flow and by their spread.
    if (m_returnT1 == m_returnT2)
        return RefuseField(kReturnT2, IDP_DC_EQUAL_RETURN_TEMPERATURES);
    // Reached only with two points, after their own fields have passed. Without a callback the
    // flow counts as accepted.
    return !m_flowCheck || m_flowCheck();
}
