/*
 * A panel of up to three contact values: area, thermal conductivity and resistivity. The flags
 * given to the constructor decide which fields exist, and every later step tests the same flags
 * before it touches a field's control. Values pass between the members and the controls through
 * DoDataExchange, and Validate then checks the members.
 */
#include "dialogs/kinds/PropPanelCTR.h"

#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringIds.h"

CPropPanelCTR::CPropPanelCTR(bool area, bool conductivity, bool resistivity)
    : m_bArea(area), m_bConductivity(conductivity), m_bResistivity(resistivity)
{
}

void CPropPanelCTR::BuildTemplate(CDlgBuilder& b)
{
    // Each field adds a whole row of label and edit, so one left out leaves no gap in the grid.
    b.BeginGrid(2);
    if (m_bArea) {
        b.Label(kAreaLabel, QStringLiteral("Leads/Pins/&Balls Area (%s)"));
        b.Edit(kArea);
    }
    if (m_bConductivity) {
        b.Label(kConductivityLabel, QStringLiteral("&Thermal Conductivity (%s) "));
        b.Edit(kConductivity);
    }
    if (m_bResistivity) {
        b.Label(kResistivityLabel, QStringLiteral("&Resistivity (%s)"));
        b.Edit(kResistivity);
    }
    b.EndGrid();
}

bool CPropPanelCTR::OnInitDialog()
{
    // Each field has its own fixed slot in m_labels; the slot of an absent field is never
    // attached.
    if (m_bArea)
        m_labels[0].Attach(this, kAreaLabel, CUnitsTable::qArea, m_pUnitsTable, GetOwnerListener());
    if (m_bConductivity)
        m_labels[1].Attach(this, kConductivityLabel, CUnitsTable::qThermalConductivity, m_pUnitsTable,
                           GetOwnerListener());
    if (m_bResistivity)
        m_labels[2].Attach(this, kResistivityLabel, CUnitsTable::qResistivity, m_pUnitsTable, GetOwnerListener());
    return CKindPanelBase::OnInitDialog();
}

void CPropPanelCTR::DoDataExchange(CDataExchange& dx)
{
    if (m_bArea)
        DDX_UnitValue(dx, kArea, m_dArea, m_pUnitsTable, CUnitsTable::qArea, true);
    if (m_bConductivity)
        DDX_UnitValue(dx, kConductivity, m_dConductivity, m_pUnitsTable, CUnitsTable::qThermalConductivity);
    if (m_bResistivity)
        DDX_UnitValue(dx, kResistivity, m_dResistivity, m_pUnitsTable, CUnitsTable::qResistivity);
}

bool CPropPanelCTR::Validate()
{
    // Zero is accepted. The negated comparison also refuses a NaN, which a plain test for less
    // than 0 would let through.
    if (m_bArea && !(m_dArea >= 0.0))
        return RefuseField(kArea, IDP_SPECIFY_NUMBER_NOT_NEGATIVE);
    if (m_bConductivity && !(m_dConductivity >= 0.0))
        return RefuseField(kConductivity, IDP_SPECIFY_NUMBER_NOT_NEGATIVE);
    // The model keeps only a resistivity above 0: any other is refused here rather than dropped.
    if (m_bResistivity)
        return ValidateGreater(m_dResistivity, 0.0, m_pUnitsTable, CUnitsTable::qResistivity, this, kResistivity);
    // Reached only without a resistivity field, once the fields present have passed.
    return true;
}

// Renews the unit texts only; the member values are left as they are.
void CPropPanelCTR::LoadFromModel()
{
    RefreshUnitTexts();
}
