/*
 * Edits a rack's general data: name, nameplate, colour, off state, size, permitted inlet
 * temperature and rear door heat exchanger. The name and nameplate go through the owning dialog,
 * while the other values pass from the layout to the members by Load, to and from the controls by
 * DoDataExchange, and back by Write. The rear door box enables its two fields through
 * UpdateControls, on a click as well as when the page is filled. GetTypedHeight gives other code
 * the height before the page has been saved.
 */
#include "datacentre/ui/PropPanelRackGeom.h"

#include "datacentre/RackLayout.h"
#include "datacentre/ui/CoolMdlDlgSupport.h"
#include "datacentre/ui/CoolMdlPagedDlg.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"

#include <utility>

// The page keeps a reference to the dialog and calls it during exchange and validation, so the
// dialog must outlive those calls.
CPropPanelRackGeom::CPropPanelRackGeom(CCoolMdlPagedDlg& owner) : m_owner(owner)
{
    // The check box only: a half-typed number elsewhere must not stop the click.
    MapCommand(kRearDoor, [this] {
        m_hasRearDoor = IsDlgButtonChecked(this, kRearDoor) ? 1 : 0;
        UpdateControls();
    });
}

void CPropPanelRackGeom::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QString());
    b.CheckBox(kTurnedOff, QStringLiteral("Turned off / Failed"));
    b.BeginGrid(2);
    // The colour button is kept in a member because DoDataExchange passes it by pointer, not by
    // id; the template must therefore be built before any exchange.
    m_pColor = dcdlg::BuildNameRows(b, kName, kNameplate, kColor);
    b.EndGrid();
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Dimensions"));
    b.BeginGrid(2);
    dcdlg::BuildSizeRows(b, {kWidthLabel, kWidth, kHeightLabel, kHeight, kDepthLabel, kDepth});
    b.EndGrid();
    b.EndGroup();
    b.BeginGrid(2);
    b.Label(kMaxInletTLabel, QStringLiteral("T Max Inlet (%s)"));
    b.Edit(kMaxInletT);
    b.EndGrid();
    b.BeginGroup(IDC_STATIC, QString());
    b.CheckBox(kRearDoor, QStringLiteral("Rear Door Heat Exchanger Installed"));
    b.BeginGrid(2);
    b.Label(kHeatRemovalLabel, QStringLiteral("Percent Heat Removal"));
    b.Edit(kHeatRemoval);
    b.Label(kThicknessLabel, QStringLiteral("Thickness (%s)"));
    b.Edit(kThickness);
    b.EndGrid();
    b.EndGroup();
}

bool CPropPanelRackGeom::OnInitDialog()
{
    const std::pair<int, int> labels[] = {{kWidthLabel, CUnitsTable::qLength},
                                          {kHeightLabel, CUnitsTable::qLength},
                                          {kDepthLabel, CUnitsTable::qLength},
                                          {kMaxInletTLabel, CUnitsTable::qTemperature},
                                          {kThicknessLabel, CUnitsTable::qLength}};
    // The table needs one row for each element of m_labels, 5 here. The heat removal is a
    // percentage without a unit, so it has no row.
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(this, labels[i].first, labels[i].second, m_pUnitsTable, GetOwnerListener());
    return CParametricPage::OnInitDialog();
}

void CPropPanelRackGeom::LoadFromModel()
{
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
}

// Fills the members only; the controls show the new values after the next DoDataExchange that is
// not a save.
void CPropPanelRackGeom::Load(const CRackLayout& layout)
{
    m_isOff = layout.IsOff ? 1 : 0;
    m_width = layout.Width;
    m_height = layout.Height;
    m_depth = layout.Depth;
    m_maxInletT = layout.MaxInletTemperature;
    m_hasRearDoor = layout.HasRearDoorHeatExchanger ? 1 : 0;
    m_heatRemoval = layout.RearDoorHeatRemoval;
    m_thickness = layout.RearDoorThickness;
    m_color = layout.Color;
}

// The rear door's numbers are written even when its box is clear, so they are kept for when it is
// ticked again.
void CPropPanelRackGeom::Write(CRackLayout& layout) const
{
    layout.IsOff = m_isOff != 0;
    layout.Width = m_width;
    layout.Height = m_height;
    layout.Depth = m_depth;
    layout.MaxInletTemperature = m_maxInletT;
    layout.HasRearDoorHeatExchanger = m_hasRearDoor != 0;
    layout.RearDoorHeatRemoval = m_heatRemoval;
    layout.RearDoorThickness = m_thickness;
    layout.Color = m_color;
}

double CPropPanelRackGeom::GetTypedHeight() const
{
    double height = m_height;
    // Looks for the control first, as the page may not have been created yet. A text that does not
    // read as a number, or a height of 0 or less, falls through to the last stored height.
    if (GetDlgItem(kHeight) && GetDlgItemUnitValue(this, kHeight, &height, m_pUnitsTable, CUnitsTable::qLength) &&
        height > 0)
        return height;
    // Returns the member and not the local, which may by now hold the rejected number: with 2
    // stored and -1 typed, the result is 2.
    return m_height;
}

void CPropPanelRackGeom::DoDataExchange(CDataExchange& dx)
{
    m_owner.ExchangeNameplate(dx, kName, kNameplate);
    DDX_Check(dx, kTurnedOff, m_isOff);
    const CUnitsTable* units = m_pUnitsTable;
    DDX_UnitValue(dx, kWidth, m_width, units, CUnitsTable::qLength);
    DDX_UnitValue(dx, kHeight, m_height, units, CUnitsTable::qLength);
    DDX_UnitValue(dx, kDepth, m_depth, units, CUnitsTable::qLength);
    DDX_UnitValue(dx, kMaxInletT, m_maxInletT, units, CUnitsTable::qTemperature);
    DDX_Check(dx, kRearDoor, m_hasRearDoor);
    DDX_Number(dx, kHeatRemoval, m_heatRemoval);
    DDX_UnitValue(dx, kThickness, m_thickness, units, CUnitsTable::qLength);
    dcdlg::DDX_ColorButton(dx, m_pColor, m_color);
    // The member may have changed with the data shown, so the rear door's fields are enabled or
    // disabled to match.
    if (!dx.m_bSaveAndValidate)
        UpdateControls();
}

// kRearDoor is not among the ids, so the box can still be ticked while its fields are disabled.
void CPropPanelRackGeom::UpdateControls()
{
    for (int id : {kHeatRemoval, kHeatRemovalLabel, kThickness, kThicknessLabel})
        EnableDlgItem(this, id, m_hasRearDoor != 0);
}

bool CPropPanelRackGeom::Validate()
{
    // The name is checked by the dialog, before the numbers, and a refusal there ends the
    // validation.
    if (!m_owner.CheckEditedName(*this, kName))
        return false;
    const CUnitsTable* units = m_pUnitsTable;
    const int length = CUnitsTable::qLength;
    // Absolute zero is the limit, shown in the temperature unit.
    if (!ValidateGreater(m_width, 0, units, length, this, kWidth) ||
        !ValidateGreater(m_height, 0, units, length, this, kHeight) ||
        !ValidateGreater(m_depth, 0, units, length, this, kDepth) ||
        !ValidateGreater(m_maxInletT, 0, units, CUnitsTable::qTemperature, this, kMaxInletT))
        return false;
    // A removal above 100 % would leave negative heat in the room: an outlet colder than its inlet.
    if (m_hasRearDoor &&
        !CheckValueInRange(m_heatRemoval, 0, 100, units, CUnitsTable::qDimensionless, this, kHeatRemoval))
        return false;
    return ValidateGreater(m_thickness, 0, units, length, this, kThickness);
}
