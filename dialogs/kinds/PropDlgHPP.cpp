/*
 * Edits a thermal resistance and a pipe material in members that are filled on opening and written
 * to the model by ApplyToModel. The material travels as the index of the selected list entry, so
 * list order and stored codes have to agree.
 */
#include "dialogs/kinds/PropDlgHPP.h"

#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/kinds/Props_CTR.h"

#include <QtWidgets/QComboBox>

CPropDlgHPP::CPropDlgHPP(CProps_HPP* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props)
{
}

void CPropDlgHPP::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Heat Pipe"));
    b.BeginGrid(2);
    b.Label(kResistanceLabel, QStringLiteral("&Thermal Resistance (%s)"));
    b.Edit(kResistance);
    b.Label(IDC_STATIC, QStringLiteral("&Pipe Material"));
    // DoDataExchange uses the entry's index as the material code itself, so reordering or
    // inserting entries would change the meaning of stored values.
    b.DropList(kPipeMaterial)->addItems({QStringLiteral("Copper"), QStringLiteral("Aluminium"), QStringLiteral("Steel")});
    b.EndGrid();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgHPP::OnInitDialog()
{
    if (!m_pProps)
        return false;
    SetKindCaption();
    m_label.Attach(this, kResistanceLabel, CUnitsTable::qThermalResistance, m_pUnitsTable, this);
    // A stored material outside the list opens on the first entry, and OK stores what was shown.
    m_nMaterial = m_pProps->GetPipeMaterial();
    // The test takes copper as the lowest code and steel as the highest; a material added outside
    // that range would be replaced by copper here.
    if (m_nMaterial < CProps_HPP::kPipeCopper || m_nMaterial > CProps_HPP::kPipeSteel)
        m_nMaterial = CProps_HPP::kPipeCopper;
    m_dResistance = m_pProps->GetThermalResistance();
    return CKindPropDlgBase::OnInitDialog();
}

void CPropDlgHPP::LoadFromModel()
{
    RefreshUnitTexts();
}

void CPropDlgHPP::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, kPipeMaterial, m_nMaterial);
    DDX_UnitValue(dx, kResistance, m_dResistance, m_pUnitsTable, CUnitsTable::qThermalResistance);
}

// The bound is strict: a resistance of exactly 0 is refused, as is a negative one.
bool CPropDlgHPP::Validate()
{
    return ValidateGreater(m_dResistance, 0.0, m_pUnitsTable, CUnitsTable::qThermalResistance, this, kResistance);
}

void CPropDlgHPP::ApplyToModel()
{
    m_pProps->SetPipeMaterial(m_nMaterial);
    m_pProps->SetThermalResistance(m_dResistance);
}
